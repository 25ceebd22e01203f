// The spire screen: entering, the stats, the knowledge buttons, the boxes and the arrows in and
// out, leaving for the haven, and the layout's bindings.
#include "screens/SpireScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/TextureNames.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "screens/HavenScreen.h"
#include "world/RegionAmbience.h"
#include "world/WorldMap.h"

// Static, so it is shared by the class and not tied to one screen. It may be null, and the methods
// that use it check for that.
GameManager* SpireScreen::_manager = nullptr;

namespace {

// Each delayed step of the transitions is scheduled under its own key, so one does not stand for
// another.
constexpr const char* TRANSITION_IN_KEY = "SpireScreen.transitionIn";
constexpr const char* TRANSITION_IN_DONE_KEY = "SpireScreen.transitionInDone";
constexpr const char* TRANSITION_OUT_KEY = "SpireScreen.transitionOut";
// Marks the arrows' endless drift, so that startArrows can find and stop an earlier one.
constexpr int ARROW_TAG = 0x5A;

// The images the spire's layout leaves in the texture cache, let go when it closes. Two names
// came down to us with slips ("spire-arrow.png.png"); the release reads what they meant.
constexpr const char* SPIRE_TEXTURES[] = {
    "spire-research_bg.png",         "spire-knowledge_box.png",     "spire-stats_shadow.png",
    "spire-lamp.png",                "spire-lamp-glow.png",         "spire-endurance_box.png",
    "spire-stats_blue-female.png",   "spire-stats_blue-male.png",   "spire-knowledge_tile-glow.png",
    "spire-knowledge_tile.png",      "spire-endurance_plus_up.png", "spire-endurance_plus_dn.png",
    "spire-arrow.png.png",           "spire-arrow.png",
};

// The button order's places: row 0 columns 0 and 4; rows 1 to 3 columns 0 to 4; row 4 columns
// 1 to 3.
constexpr SpireScreen::GridPlace GRID[SpireScreen::SHAPE_COUNT] = {
    {0, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 2}, {1, 2}, {2, 2},
    {3, 2}, {4, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4},
};

// Accepts a null node, so lookups can be nested, as in partOf(partOf(button, TAP_GROUP),
// SHADOW_LABEL), without a check at each level.
eng::Node* partOf(eng::Node* button, int tag) { return button ? button->getChildByTag(tag) : nullptr; }

// Ignores null, because a part may be absent from the layout.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(eng::LabelTTF* label, int value) {
    if (label) label->setString(std::to_string(value));
}

}  // namespace

SpireScreen::GridPlace SpireScreen::gridPlace(int button) {
    // An index out of range is drawn to the nearest end of the table: -1 gives the place of button
    // 0, column 0 and row 0.
    return GRID[std::clamp(button, 0, SHAPE_COUNT - 1)];
}

// --- the scene ---

eng::Scene* SpireScreen::scene(GameManager* hub) {
    return screenkit::hubScene<SpireScreen>(hub, "SpireScreen", "spire");
}

SpireScreen::SpireScreen() { setTouchMode(TouchMode::OneByOne); }

SpireScreen::~SpireScreen() = default;

// Null when there is no hub; the callers then leave the screen's figures and buttons alone.
Player* SpireScreen::player() const { return _manager ? _manager->getPlayer() : nullptr; }

void SpireScreen::onEnter() {
    eng::Layer::onEnter();
    // Built anew on each entry, and before the cost label and the knowledge buttons, which both
    // read their prices from it.
    _spire = Spire(player(), _manager ? _manager->getHaven() : nullptr);
    _popupGuard.reset(screenkit::PopupGuard::create(this, Notifications::CLOSED_GENERIC_POPUP,
                                                     [this] { onClosedExplanation(); }));
    setTouchEnabled(true);
    fitFrameToScreen();
    refreshStatsBar();
    createKnowledgeBtns();
    refreshEnduranceCost();
    scheduleUpdate();
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::UNDERSCORE, 0);
    // The back button stays hidden until transitionInStep2 slides it in.
    show(_backBtn, false);
    if (_bgSocket) {
        if (eng::Sprite* background = SpriteLoader::loadSprite(BACKGROUND, eng::Vec2(0.5f, 0.5f), eng::Vec2(0, 0)))
            _bgSocket->addChild(background);
    }
    // Comes after the setup, since it hides the boxes and starts the timed steps that reveal what
    // was prepared above.
    transitionIn();
}

void SpireScreen::onExit() {
    eng::Layer::onExit();
    unscheduleUpdate();
    // The delayed transition steps capture this screen, so they must not fire once it has left.
    unscheduleAllTimers();
    stopAllActions();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    _popupGuard.reset();
    releaseTextures();
}

void SpireScreen::fitFrameToScreen() {
    // Only shrinks, never enlarges: a screen half as wide as FRAME_WIDTH gives 0.5, and a wider
    // one gives 1.
    if (eng::Node* frame = getChildByName(FRAME_NODE))
        frame->setScale(std::min(1.0f, getContentSize().width / FRAME_WIDTH));
}

// Keeps the hub running while this scene is on show.
void SpireScreen::update(float dt) {
    if (_manager) _manager->update(dt);
}

void SpireScreen::releaseTextures() const {
    TextureNames::release(std::begin(SPIRE_TEXTURES), std::end(SPIRE_TEXTURES));
}

// --- the stats and the endurance cost ---

void SpireScreen::refreshStatsBar() {
    Player* hero = player();
    if (!hero) return;
    if (_nameLbl) _nameLbl->setString(hero->getName());
    // Both portraits are set each time, so exactly one of those present is visible.
    show(_profilePicBlueMale, hero->getIsMale());
    show(_profilePicBlueFemale, !hero->getIsMale());
    setText(_attributesNumLbl, hero->getAttributePoints());
    setText(_enduranceNumLbl, hero->getEndurance());
    setText(_knowledgeNumLbl, hero->getKnowledge());
}

// Reads the price from _spire, which onEnter must have built first.
void SpireScreen::refreshEnduranceCost() { setText(_enduranceCostLbl, _spire.getCost(Spire::ENDURANCE)); }

// --- the knowledge buttons ---

TetrisPiece* SpireScreen::getPieceOn(int button) const {
    // Gives null for a button without a piece, for an index out of range, and before the buttons
    // are made.
    return button >= 0 && button < int(_pieces.size()) ? _pieces[size_t(button)].get() : nullptr;
}

void SpireScreen::removeKnowledgeBtns() {
    for (eng::Node* button : _knowledgeBtns) button->removeFromParent();
    _knowledgeBtns.clear();
    _pieces.clear();
    // The active button has just been removed, so the pointer is cleared; pressActiveBtn then
    // finds nothing to change.
    _activeBtn = nullptr;
}

void SpireScreen::createKnowledgeBtns() {
    // Read before the old buttons go, so that a rebuild keeps them as visible as they were. On the
    // first build there are none, so the new ones start hidden and onTransitionInComplete shows
    // them.
    const bool wereShown = !_knowledgeBtns.empty() && _knowledgeBtns.front()->isVisible();
    removeKnowledgeBtns();
    Player* hero = player();
    eng::Node* parent = _knowledgeBtnAnchor ? _knowledgeBtnAnchor->getParent() : nullptr;
    if (!hero || !parent) return;
    // Capped at the number of shapes. At the cap no index equals it, so every button shows its
    // piece and none is active.
    const int knowledge = std::min(hero->getKnowledge(), SHAPE_COUNT);
    eng::log("MY KNOWLEDGE: %d", knowledge);
    const eng::Vec2 anchor = _knowledgeBtnAnchor->getPosition();
    // Sized in full at once, so a piece's index is its button's place; the places beyond the
    // player's knowledge stay null.
    _pieces.resize(SHAPE_COUNT);
    for (int j = 0; j < SHAPE_COUNT; ++j) {
        eng::Node* button = SpriteLoader::loadLayout(BUTTON_LAYOUT);
        if (!button) continue;
        const GridPlace place = gridPlace(j);
        // Rows run downwards while y grows upwards, hence the minus sign.
        button->setPosition(anchor + eng::Vec2(place.column * BUTTON_PITCH, -place.row * BUTTON_PITCH));
        button->setScale(BUTTON_SCALE);
        button->setVisible(wereShown);
        // The z order falls as the index rises, so an earlier button is drawn over a later one
        // where they overlap.
        parent->addChild(button, BUTTON_TOP_Z - j);
        _knowledgeBtns.push_back(button);
        // Every button starts without glow, tap group and cost; the active one turns them on again
        // below.
        for (int part : {GLOW, TAP_GROUP, COST_GROUP}) show(partOf(button, part), false);
        if (auto* shadowed = dynamic_cast<eng::LabelTTF*>(partOf(partOf(button, TAP_GROUP), SHADOW_LABEL)))
            shadowed->enableShadow(eng::Size(SHADOW_OFFSET, SHADOW_OFFSET),
                                   std::clamp(SHADOW_OPACITY_ASKED, 0.0f, 1.0f), SHADOW_BLUR);
        // With a knowledge of 3, buttons 0 to 2 show known pieces, button 3 shows the one that can
        // be bought next, and those from 4 on stay without a piece.
        if (j > knowledge) continue;
        auto* piece = kit::createAutoreleased<TetrisPiece>(ZelbarEnums::TETRIS_SHAPES(j), PuzzleTile::WATER);
        piece->drawPiece(0, 0);
        eng::Node* pieceNode = piece->getNode();
        // The piece is centred on the button, whose content size is not affected by BUTTON_SCALE.
        pieceNode->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        pieceNode->setScale(PIECE_SCALE);
        button->addChild(pieceNode);
        // The piece was created autoreleased, so it is held here for getPieceOn to return later.
        _pieces[size_t(j)].reset(piece);
        if (j != knowledge) continue;
        // Set before pressActiveBtn is called below, since that method works on _activeBtn.
        _activeBtn = button;
        piece->setOpacity(ACTIVE_PIECE_OPACITY);
        eng::Node* glow = partOf(button, GLOW);
        eng::Node* tap = partOf(button, TAP_GROUP);
        eng::Node* cost = partOf(button, COST_GROUP);
        show(glow, true);
        show(tap, true);
        pressActiveBtn(false);
        // The piece was added after the tap group and would cover it at an equal z order, so the
        // group is raised one above it.
        if (tap) tap->setLocalZOrder(pieceNode->getLocalZOrder() + 1);
        show(cost, true);
        if (auto* costLabel = dynamic_cast<eng::LabelTTF*>(partOf(cost, COST_LABEL)))
            costLabel->setString(std::to_string(_spire.getCost(Spire::KNOWLEDGE)));
    }
}

// Works on all buttons together, which is why createKnowledgeBtns can judge their state from the
// first one alone.
void SpireScreen::setKnowledgeBtnsVisible(bool visible) {
    for (eng::Node* button : _knowledgeBtns) button->setVisible(visible);
}

// Swaps the two labels of the active button, so one is shown while the other is hidden. With no
// active button, as at full knowledge, nothing happens.
void SpireScreen::pressActiveBtn(bool pressed) {
    eng::Node* tap = partOf(_activeBtn, TAP_GROUP);
    show(partOf(tap, PRESSED_LABEL), pressed);
    show(partOf(tap, NORMAL_LABEL), !pressed);
}

// --- transitions ---

void SpireScreen::transitionIn() {
    // Stays set through both entry steps, until onTransitionInComplete clears it.
    _busy = true;
    // The boxes are hidden during the delay, so they are not seen standing still before their
    // timeline begins.
    for (eng::Node* box : {_statsBox, _arrows, _enduranceBox, _knowledgeBox}) show(box, false);
    screenkit::runOnce(this, TRANSITION_IN_DELAY, TRANSITION_IN_KEY, [this] { transitionInStep2(); });
}

void SpireScreen::transitionInStep2() {
    for (eng::Node* box : {_statsBox, _arrows, _enduranceBox, _knowledgeBox}) show(box, true);
    // The boxes return for the timeline, but the glow and the buttons wait for
    // onTransitionInComplete.
    show(_enduranceBtnGlow, false);
    show(_addEnduranceBtn, false);
    setKnowledgeBtnsVisible(false);
    eng::playTimeline(this, TRANSITION_IN_TIMELINE);
    if (_backBtn) {
        _backBtn->setVisible(true);
        ZelbarUtilities::transitionBackButton(_backBtn, true, BACK_IN_DELAY, BACK_SLIDE_SECONDS);
    }
    // The end is set by this timer and not reported by the timeline, so TRANSITION_SECONDS has to
    // fit the timeline's length.
    screenkit::runOnce(this, TRANSITION_SECONDS, TRANSITION_IN_DONE_KEY, [this] { onTransitionInComplete(); });
}

void SpireScreen::onTransitionInComplete() {
    _busy = false;
    show(_enduranceBtnGlow, true);
    // The glow's pulse is a timeline of the screen's layout; the transitions are over by now.
    eng::playTimeline(this, GLOW_TIMELINE);
    show(_addEnduranceBtn, true);
    setKnowledgeBtnsVisible(true);
    startArrows();
    StateManager* state = StateManager::_instance;
    // The explanation opens last, when the screen is complete and no longer busy, and only while
    // the state says it has not been shown.
    if (state && !state->hasShownSpirePopup) showFirstExplanation();
}

// Child 0 drifts right and back, child 1 down and back, for ever.
void SpireScreen::startArrows() {
    if (!_arrows) return;
    const eng::Vec2 drifts[] = {eng::Vec2(ARROW_DRIFT, 0), eng::Vec2(0, -ARROW_DRIFT)};
    const auto& children = _arrows->getChildren();
    // Stops at the shorter of the two lists, so a layout with one arrow works and children after
    // the second do not move.
    for (size_t i = 0; i < std::size(drifts) && i < children.size(); ++i) {
        eng::Node* arrow = children[i];
        // The moves are relative, so a second drift on top of the first would add to it; the
        // earlier one is stopped first.
        arrow->stopActionByTag(ARROW_TAG);
        // The way back is the exact opposite of the way out, so each round ends where it began and
        // the arrow does not wander off.
        eng::Action* drift = eng::RepeatForever::create(eng::Sequence::create(
            {eng::EaseInOut::create(eng::MoveBy::create(ARROW_OUT_SECONDS, drifts[i]), ARROW_EASE_RATE),
             eng::EaseInOut::create(eng::MoveBy::create(ARROW_BACK_SECONDS, -drifts[i]), ARROW_EASE_RATE)}));
        drift->setTag(ARROW_TAG);
        arrow->runAction(drift);
    }
}

// Hides what onTransitionInComplete had shown, then plays the closing timeline. _busy is not
// cleared afterwards, because the scene is replaced at the end.
void SpireScreen::transitionOut() {
    _busy = true;
    show(_enduranceBtnGlow, false);
    show(_addEnduranceBtn, false);
    setKnowledgeBtnsVisible(false);
    eng::playTimeline(this, TRANSITION_OUT_TIMELINE);
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_SLIDE_SECONDS);
    // As on the way in, the next step follows a timer, so the scene changes only once the closing
    // timeline has had its time.
    screenkit::runOnce(this, TRANSITION_SECONDS, TRANSITION_OUT_KEY, [this] { onTransitionOutComplete(); });
}

void SpireScreen::onTransitionOutComplete() {
    GameManager* hub = _manager;
    ZelbarUtilities::replaceSceneWith(HavenScreen::scene(hub), HAVEN_FADE_SECONDS, false);
    // Starts the ambience of the region the player is in; without a hub or a world map this step
    // is skipped.
    if (hub && hub->getWorldMap()) RegionAmbience::start(hub->getWorldMap()->getCurrentRegion());
}

// --- bindings ---

const layoutbind::Table<SpireScreen> SpireScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(SpireScreen, _nameLbl),
            GF_LAYOUT_MEMBER(SpireScreen, _casteLbl),
            GF_LAYOUT_MEMBER(SpireScreen, _enduranceNumLbl),
            GF_LAYOUT_MEMBER(SpireScreen, _knowledgeNumLbl),
            GF_LAYOUT_MEMBER(SpireScreen, _attributesNumLbl),
            GF_LAYOUT_MEMBER(SpireScreen, _enduranceCostLbl),
            GF_LAYOUT_MEMBER(SpireScreen, _knowledgeBtnAnchor),
            GF_LAYOUT_MEMBER(SpireScreen, _profilePicBlueFemale),
            GF_LAYOUT_MEMBER(SpireScreen, _profilePicBlueMale),
            GF_LAYOUT_MEMBER(SpireScreen, _backBtn),
            GF_LAYOUT_MEMBER(SpireScreen, _enduranceBox),
            GF_LAYOUT_MEMBER(SpireScreen, _arrows),
            GF_LAYOUT_MEMBER(SpireScreen, _knowledgeBox),
            GF_LAYOUT_MEMBER(SpireScreen, _statsBox),
            GF_LAYOUT_MEMBER(SpireScreen, _enduranceBtnGlow),
            GF_LAYOUT_MEMBER(SpireScreen, _addEnduranceBtn),
            GF_LAYOUT_MEMBER(SpireScreen, _bgSocket),
        },
    .controls =
        {
            {"onBackBtnTapped", GF_CONTROL_HANDLER(SpireScreen::onBackBtnTapped)},
            {"onIncreaseEnduranceBtnTapped", GF_CONTROL_HANDLER(SpireScreen::onIncreaseEnduranceBtnTapped)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(SpireScreen);

// Matches the layout's member names against the table above, so a new node needs both a field and
// a line in LAYOUT_BINDINGS.
bool SpireScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

// Buttons are matched by the names in the controls part of the table; renaming a handler in the
// layout means changing its string there too.
eng::ControlHandler SpireScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}
