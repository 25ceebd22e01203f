// Asking the controller to move the player's token to a touched point. The tutorial counts the
// moves made on its boards.
#include "engine/notify/NotificationCenter.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "puzzlescene/input/Draw.h"
#include "puzzlescene/TutorialManager.h"

void Draw::requestPlayerMove(const eng::Vec2& point) {
    eng::Vec2 target = point;
    ZelbarCapsule<eng::Vec2*> capsule(&target);  // lives only during the delivery
    eng::NotificationCenter::getInstance()->postNotification(Notifications::MOVE_PLAYER_TO_TARGET, &capsule);
    if (inTutorial()) ++TutorialManager::numMoves;
}
