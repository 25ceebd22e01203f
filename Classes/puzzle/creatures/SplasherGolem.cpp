// The splasher's spray on being hit, and the caster's countdown to its own piece.
#include "puzzle/creatures/SplasherGolem.h"

#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "puzzle/pieces/TetrisPiece.h"

namespace {

// Adds two reactions to the plain golem, both announced by notification: the splasher posts one
// whenever it takes damage, the caster after a countdown of moves. The caster's piece is built and
// stored before its notification goes out, so an observer can fetch it from the sender. Both
// golems share one body and one death animation.
eng::Node* casterDeath() {
    eng::Node* look = SpriteLoader::loadLayout("GolemCasterDeathAnimation.layout");
    return look ? look : eng::Node::create();
}

}  // namespace

eng::Node* showSplasherBody(eng::Node* look) {
    if (eng::Node* body = look->getChildByTag(Golem::BODY_CHILD)) body->setVisible(false);
    if (eng::Node* body = look->getChildByTag(SplasherGolem::SPLASHER_BODY_CHILD)) body->setVisible(true);
    return look;
}

// Also when the hit killed it: the spray still goes out.
void SplasherGolem::takeDamage(int amount) {
    // Golem::takeDamage can end in death and the loss of the last outside reference; this hold
    // keeps the object valid until the notification is done.
    kit::RefHolder<SplasherGolem> alive(this);
    Golem::takeDamage(amount);
    // The capsule is a local, so an observer must not keep its address after the call.
    ZelbarCapsule<SplasherGolem*> capsule(this);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SPAWN_SPLASHER_PROJECTILE, &capsule);
}

eng::Node* SplasherGolem::loadColorSprite(int golemColor) { return showSplasherBody(loadColorLayout(golemColor)); }

eng::Node* SplasherGolem::getDeathAnimation() { return casterDeath(); }

CasterGolem::~CasterGolem() {
    // Gives up the reference that came from new in generateCasterPiece.
    if (casterPiece) casterPiece->release();
}

// Casts in its 3rd, 7th, 11th ... move.
void CasterGolem::updateMovement(ZelbarGridPosition player) {
    moveInRandomDirection(player);
    if (!isCasting) {
        // Counts 3 to 2, 1, 0, casting on the third move. A turn with no open cell still counts,
        // but a frozen or stunned one doesn't, since turnUpdate returns earlier.
        if (--castCountdown == 0) {
            isCasting = true;
            generateCasterPiece();
            eng::NotificationCenter::getInstance()->postNotification(Notifications::CASTER_CASTING, this);
        }
    } else {
        // The move after a cast only resets the countdown, which makes the cycle four moves long
        // instead of three.
        castCountdown = CAST_COUNTDOWN;
        isCasting = false;
    }
}

void CasterGolem::generateCasterPiece() {
    tileType = PuzzleTile::WATER;
    auto* piece = new TetrisPiece(ZelbarEnums::SHAPE_24, PuzzleTile::WATER);
    piece->recreateAsRandom(6, 6, 0.5f, PuzzleTile::WATER);
    piece->drawPiece(0, 0);
    if (piece->getNode()) piece->getNode()->setScale(1.0f);
    // The old piece is released at the next cast, so whoever needs it longer must retain it.
    if (casterPiece) casterPiece->release();
    casterPiece = piece;
}

eng::Node* CasterGolem::loadColorSprite(int golemColor) { return showSplasherBody(loadColorLayout(golemColor)); }

eng::Node* CasterGolem::getDeathAnimation() { return casterDeath(); }
