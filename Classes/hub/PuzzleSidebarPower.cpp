// The sidebar's power bar: the toolbox's pieces with their counters, a tapped piece turning,
// the add-piece effects, the infinite-pieces indicator, and the end overlay's two animations.
#include "hub/PuzzleSidebar.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/ParticleSystem.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

namespace {
// Time an add-piece effect stays up before its slot pointer is cleared and the node removes
// itself.
constexpr float EFFECT_SECONDS = 1.5f;
constexpr int PIECE_SLOTS = 4;
constexpr const char* COLLAPSE_KEY = "sidebarXpCollapse";

void styleCounter(eng::LabelTTF* label) {
    label->enableStroke(eng::Color3B(0, 0, 0), 0.25f);
    label->enableShadow(eng::Size(1, -1), 1, 1);
}
}  // namespace

// Gives the NO_TAB page its entry in _barContents. With a power bar, that page is a new child of
// the bar holding the four piece counters; without one, the sidebar itself stands in.
void PuzzleSidebar::buildPowerBar() {
    if (_powerBar) {
        _powerBar->setLocalZOrder(2);
        eng::Node* content = eng::Node::create();
        // The negated position cancels the bar's own offset, so counters moved in here can keep
        // their coordinates. With the bar at (900, 40), content sits at (-900, -40) inside it.
        content->setPosition(-_powerBar->getPositionX(), -_powerBar->getPositionY());
        _powerBar->addChild(content, POWER_CONTENT_Z);
        _barContents[NO_TAB] = content;
        for (eng::LabelTTF* label : {_pieceLbl1, _pieceLbl2, _pieceLbl3, _pieceLbl4}) {
            if (!label || label->getParent() == content) continue;
            // Leaving the parent drops its reference to the label. The extra retain keeps the
            // label alive until addChild holds it again, and the release then balances it.
            label->retain();
            label->removeFromParentAndCleanup(false);
            content->addChild(label, POWER_CONTENT_Z);
            label->release();
        }
    } else {
        _barContents[NO_TAB] = this;
    }
    // The indicator shows only in puzzle mode with a toolbox that reports infinite pieces. It then
    // pulses without end, one second down to opacity 100 and one second back to 255.
    if (_infinityIndicator) {
        const bool infinite = _mode == ZelbarEnums::SIDEBAR_PUZZLE && _toolbox && _toolbox->hasInfinitePieces();
        _infinityIndicator->setVisible(infinite);
        if (infinite)
            _infinityIndicator->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::FadeTo::create(1, 100), eng::FadeTo::create(1, 255))));
    }
    for (int i = 0; i < PIECE_SLOTS; ++i) {
        _pieceEffectMarks[i] = false;
        _pieceEffects[i] = nullptr;
    }
}

// While casting, pieces and piece counters are both hidden. Otherwise the pieces return and the
// counters are worked out again from the toolbox.
void PuzzleSidebar::enablePowerBar() {
    if (!_toolbox) return;
    if (_casting) {
        _toolbox->hideAllPieces();
        for (int slot = 1; slot <= PIECE_SLOTS; ++slot)
            if (eng::LabelTTF* label = getPieceLbl(slot)) label->setVisible(false);
        return;
    }
    _toolbox->displayAllPieces();
    // This does nothing unless _currentTabOpen is already NO_TAB, so a caller closing a tab must
    // set that field first, as openTab does.
    refreshPieceNumGuis(NO_TAB);
}

// Slots count from 1 here but from 0 in the toolbox, so toolbox slot 0 belongs to label 1. A
// number outside 1 to 4 gives null, and callers also check for a label that was never set.
eng::LabelTTF* PuzzleSidebar::getPieceLbl(int slot) {
    eng::LabelTTF* labels[] = {_pieceLbl1, _pieceLbl2, _pieceLbl3, _pieceLbl4};
    return slot >= 1 && slot <= 4 ? labels[slot - 1] : nullptr;
}

// Hides every counter and then shows only those that are needed, so a slot that ran down leaves no
// old number behind. A call for a tab other than the open one changes nothing.
void PuzzleSidebar::refreshPieceNumGuis(int tab) {
    if (tab != _currentTabOpen) return;
    for (int slot = 1; slot <= PIECE_SLOTS; ++slot)
        if (eng::LabelTTF* label = getPieceLbl(slot)) label->setVisible(false);
    for (eng::LabelTTF* label : _countLabels) label->setVisible(false);
    const int slots = _toolbox ? std::min(PIECE_SLOTS, _toolbox->getNumSlots()) : 0;
    for (int slot = 0; slot < slots; ++slot) {
        const int left = _toolbox->getRemainingAvailableTetrisPiecesInSlot(slot);
        eng::LabelTTF* label = getPieceLbl(slot + 1);
        // A single piece needs no number and an empty slot has none to show: 3 left gives "x3",
        // while 1 or 0 leaves the label hidden.
        if (!label || left <= 1) continue;
        label->setString("x" + std::to_string(left));
        label->setVisible(true);
        styleCounter(label);
    }
    // Each item slot's size is its stack count, shown from two upwards. The loop stops at the
    // shorter of the two lists, so slots and labels need not match in number.
    for (size_t k = 0; k < _itemSlots.size() && k < _countLabels.size(); ++k) {
        if (_itemSlots[k].size() < 2) continue;
        _countLabels[k]->setString("x" + std::to_string(_itemSlots[k].size()));
        _countLabels[k]->setVisible(true);
        styleCounter(_countLabels[k]);
    }
}

// Turns the piece under the touch, but only with no tab dragged or open, no cast in progress and a
// toolbox present.
void PuzzleSidebar::tapPiece(eng::Touch* touch) {
    if (_tabDragged != DRAG_NONE || isTabOpen() || _casting || !_toolbox) return;
    eng::Node* boxes[] = {_pieceHitBox1, _pieceHitBox2, _pieceHitBox3, _pieceHitBox4};
    for (int slot = 0; slot < PIECE_SLOTS; ++slot) {
        if (!isOnScreenTouchInside(touch, boxes[slot])) continue;
        if (TetrisPiece* piece = _toolbox->getAvailableVisibleTetrisPieceInSlot(slot)) {
            piece->rotateVisually();
            AudioStatic::startEvent(AudioManager::FX_PuzzlePieceRotate);
        }
        // The first box hit ends the search even if its slot holds no piece, so one tap turns at
        // most one piece.
        return;
    }
}

// Our stand-in layout has no power particle, so a used power shows nothing here.
void PuzzleSidebar::onPowerUsed(eng::Ref*) {}

// Plays the effect over a piece in a zero-based slot. Bailout mode ends even when an open tab or a
// missing toolbox then stops the effect.
void PuzzleSidebar::addPieceEffect(int slot, bool forceHideIcon) {
    if (!_addPieceEffectsAllowed || slot < 0 || slot >= PIECE_SLOTS) return;
    endBailoutMode();
    if (isTabOpen() || !_toolbox) return;
    // The mark outlives the effect, because the timed callback clears only the pointer. A later
    // call for a marked slot therefore starts no second effect; it just hides the icon if the
    // first is still running.
    if (_pieceEffectMarks[slot]) {
        if (_pieceEffects[slot])
            if (eng::Node* icon = _pieceEffects[slot]->getChildByTag(0)) icon->setVisible(false);
    } else if (eng::Node* piece = _toolbox->getNodeForPieceInSlot(slot); piece && piece->getParent()) {
        eng::Node* effect = SpriteLoader::loadLayout("AddPieceEffect.layout");
        if (!effect) return;
        effect->setPosition(piece->getPosition());
        piece->getParent()->addChild(effect, piece->getLocalZOrder() + 1);
        // The pointer is cleared before RemoveSelf drops the node, so _pieceEffects keeps no
        // dangling entry. The comparison leaves the slot alone if it holds a different effect by
        // then.
        effect->runAction(eng::Sequence::create(eng::DelayTime::create(EFFECT_SECONDS), eng::CallFunc::create([this, slot, effect] {
                                                    if (_pieceEffects[slot] == effect) _pieceEffects[slot] = nullptr;
                                                }),
                                                eng::RemoveSelf::create()));
        _pieceEffectMarks[slot] = true;
        _pieceEffects[slot] = effect;
    }
    // Also reaches an effect created just above, so a forced call shows it without its icon from
    // the start.
    if (forceHideIcon && _pieceEffects[slot])
        if (eng::Node* icon = _pieceEffects[slot]->getChildByTag(0)) icon->setVisible(false);
}

// Counts effects still running, not marks, so the result falls back as each timer ends.
int PuzzleSidebar::getAddPieceEffectCount() const {
    int count = 0;
    for (eng::Node* effect : _pieceEffects) count += effect ? 1 : 0;
    return count;
}

void PuzzleSidebar::onTetrisPieceAdded(eng::Ref* slot) {
    // The cast gives null for a null or differently typed payload, and such a notification is
    // ignored.
    if (auto* value = dynamic_cast<eng::Integer*>(slot)) addPieceEffect(value->getValue(), false);
}

void PuzzleSidebar::onTetrisPieceAddedForceRemove(eng::Ref* slot) {
    if (auto* value = dynamic_cast<eng::Integer*>(slot)) addPieceEffect(value->getValue(), true);
}

void PuzzleSidebar::onPiecesSwappedByScroll(eng::Ref* slots) {
    if (_mode != ZelbarEnums::SIDEBAR_PUZZLE) return;
    auto* list = dynamic_cast<ZelbarCapsule<std::vector<int>>*>(slots);
    // Tabs must close first, since addPieceEffect gives up while one is open. They close even if
    // the payload is not a list.
    switchFromTab(_currentTabOpen);
    if (list)
        for (int slot : list->getValue()) addPieceEffect(slot, true);
}

// --- the end overlay's animations ---

void PuzzleSidebar::performXpMultiplierAnimation() {
    if (isTabOpen()) tweenFromTab(_currentTabOpen);
    int present = 0;
    for (int slot = 0; slot < PIECE_SLOTS && _toolbox; ++slot) {
        TetrisPiece* piece = _toolbox->getAvailableVisibleTetrisPieceInSlot(slot);
        if (!piece || !piece->getNode()) continue;
        // Waits are staggered by pieces found, not by slot number, so empty slots leave no pause.
        // Four pieces start at 0.25, 0.35, 0.45 and 0.55 seconds.
        const float wait = 0.25f + 0.1f * float(present);
        // The piece and its counter share the same wait and duration, so they travel together,
        // each keeping its own x.
        for (eng::Node* node : {piece->getNode(), static_cast<eng::Node*>(getPieceLbl(slot + 1))})
            if (node)
                node->runAction(eng::Sequence::create(eng::DelayTime::create(wait),
                                                      eng::MoveTo::create(0.3f, eng::Vec2(node->getPositionX(), 30))));
        ++present;
    }
    if (_itemInfoBox) _itemInfoBox->setVisible(false);
    // The delay grows with the number of pieces: 1.05 seconds for four, and 0.25 for none, so
    // completion is reported even when nothing moved.
    scheduleOnce(static_cast<eng::TimerHandler>(&PuzzleSidebar::onXpCollapseDone), 0.25f + 0.2f * float(present));
}

void PuzzleSidebar::onXpCollapseDone(float) {
    for (int slot = 1; slot <= PIECE_SLOTS; ++slot)
        if (eng::LabelTTF* label = getPieceLbl(slot)) label->setVisible(false);
    if (_toolbox) _toolbox->hideAllPieces();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::XP_MULTIPLIER_ANIMATION_COMPLETE);
}

// Jumps to the animation's end state. Unscheduling the pending callback keeps the completion
// notification from being posted later.
void PuzzleSidebar::wrapUpXpMultiplierAnimation() {
    // This comes before the hiding below, because closing the tab in puzzle mode runs
    // enablePowerBar, which can bring pieces and counters back.
    if (isTabOpen()) switchFromTab(_currentTabOpen);
    if (_toolbox) _toolbox->hideAllPieces();
    for (int slot = 1; slot <= PIECE_SLOTS; ++slot)
        if (eng::LabelTTF* label = getPieceLbl(slot)) label->setVisible(false);
    unschedule(static_cast<eng::TimerHandler>(&PuzzleSidebar::onXpCollapseDone));
}

void PuzzleSidebar::performItemDeliveryToItemsBar() {
    eng::Node* parent = getParent();
    if (parent) {
        // The tab gets the higher order so that it draws over its bar.
        const std::pair<eng::Node*, int> moves[] = {{_itemsTab, 8}, {_itemsBar, 7}};
        for (auto [node, z] : moves) {
            // A node already under the sidebar's parent is skipped, so a repeated call does not
            // move it again.
            if (!node || node->getParent() == parent) continue;
            node->retain();
            // The position has to be converted while the node still has its old parent; through
            // world space it becomes the same spot in the new parent's coordinates.
            const eng::Vec2 place = parent->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
            node->removeFromParentAndCleanup(false);
            node->setPosition(place);
            parent->addChild(node, z);
            node->release();
        }
    }
    for (eng::Node* node : {_itemsBar, _itemsTab})
        if (node) node->setVisible(true);
    eng::playTimeline(this, "ItemDelivery");
}

// Shows both nodes and returns to the default timeline. It does not move them back under their
// former parent.
void PuzzleSidebar::wrapUpItemDeliveryAnimation() {
    for (eng::Node* node : {_itemsBar, _itemsTab})
        if (node) node->setVisible(true);
    eng::playTimeline(this, "Default Timeline");
}
