// The sidebar's reading from its layout, its extents, its piece counters and its stand-in
// reward animation.
#include "hub/PuzzleSidebar.h"

#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "puzzle/toolbox/TetrisToolbox.h"

PuzzleSidebar* PuzzleSidebar::createNew(GameManager* hub) {
    PuzzleSidebar* sidebar = readLayout<PuzzleSidebar>();
    if (!sidebar) return nullptr;
    sidebar->_hub = hub;
    sidebar->setLocalZOrder(Z_ORDER);
    sidebar->setTag(TAG);
    return sidebar;
}

void PuzzleSidebar::initPuzzleScreenMode() {
    auto* tetris = _hub ? dynamic_cast<TetrisToolbox*>(_hub->getToolbox()) : nullptr;
    eng::Node* pieces = tetris ? tetris->getAvailablePiecesParentNode() : nullptr;
    if (!pieces) return;
    pieces->retain();
    pieces->removeFromParentAndCleanup(false);
    addChild(pieces, POWER_CONTENT_Z);
    pieces->release();
}

void PuzzleSidebar::performXpMultiplierAnimation() {
    eng::NotificationCenter::getInstance()->postNotification(Notifications::XP_MULTIPLIER_ANIMATION_COMPLETE);
}

eng::Rect PuzzleSidebar::getExtentsRect() const { return _extents ? _extents->getBoundingBox() : eng::Rect(); }

eng::LabelTTF* PuzzleSidebar::getPieceLbl(int slot) {
    eng::LabelTTF* labels[] = {_pieceLbl1, _pieceLbl2, _pieceLbl3, _pieceLbl4};
    return slot >= 1 && slot <= 4 ? labels[slot - 1] : nullptr;
}

bool PuzzleSidebar::containsScreenPoint(const eng::Vec2& screen) const {
    return getExtentsRect().containsPoint(convertToNodeSpace(screen));
}

const layoutbind::Table<PuzzleSidebar> PuzzleSidebar::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(PuzzleSidebar, _extents),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl1),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl2),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl3),
            GF_LAYOUT_MEMBER(PuzzleSidebar, _pieceLbl4),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(PuzzleSidebar);

bool PuzzleSidebar::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
