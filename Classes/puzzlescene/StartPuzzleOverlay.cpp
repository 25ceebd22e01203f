// The start overlay: content, element symbols, new-kind marks, the endurance count-up with its
// flying pieces, the end tiles and the taps.
#include "puzzlescene/StartPuzzleOverlay.h"

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/items/Item.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "hub/popups/OverlaySupport.h"
#include "hub/PuzzleSidebar.h"
#include "story/StoryDirectorInterface.h"

namespace {

// Each key names one delayed call, so a pending one can be cancelled by name, as revealEndTiles
// and cancelPieceFlight do.
constexpr const char* COUNT_UP_KEY = "StartPuzzleOverlay.countUp";
constexpr const char* END_TILES_KEY = "StartPuzzleOverlay.endTiles";
constexpr const char* REWARD_KEY = "StartPuzzleOverlay.specialReward";
constexpr const char* NEW_KIND_KEY = "StartPuzzleOverlay.newKindMarks";
constexpr const char* PIECE_LANDS_KEY = "StartPuzzleOverlay.pieceLands";
// Frame times add up in floats: 48 frames of 1/60 s count as 0.8 s.
constexpr double CLOCK_TOLERANCE = 1e-4;

// The symbols in the order they are listed, with the tile type each stands for.
struct ElementSymbol {
    PuzzleTile::Type type;
    // A pointer to member lets one static table serve whichever overlay walks it.
    eng::Sprite* StartPuzzleOverlay::*member;
};
// The row order sets the order on screen, since showElementSymbols places the present symbols as
// it meets them.
const ElementSymbol ELEMENT_SYMBOLS[] = {
    {PuzzleTile::WATER, &StartPuzzleOverlay::_elementSymblBlue},
    {PuzzleTile::EARTH, &StartPuzzleOverlay::_elementSymblRed},
    {PuzzleTile::LIGHT, &StartPuzzleOverlay::_elementSymblYellow},
    {PuzzleTile::LIFE, &StartPuzzleOverlay::_elementSymblGreen},
    {PuzzleTile::FIRE, &StartPuzzleOverlay::_elementSymblOrange},
    {PuzzleTile::FOG, &StartPuzzleOverlay::_elementSymblPurple},
    {PuzzleTile::VOID_TILE, &StartPuzzleOverlay::_elementSymblVoid},
};

bool inTutorial() { return StateManager::_instance && StateManager::_instance->inTutorial; }

bool isStoryBoard(AuthoredPuzzle::Type type) {
    return type == AuthoredPuzzle::STORY_BORDER_PATROL || type == AuthoredPuzzle::STORY_RIVER_RESCUE;
}

bool isRuinEscape(PuzzleType::Type kind) {
    return kind == PuzzleType::RUIN_ESCAPE || kind == PuzzleType::GATED_RUIN_ESCAPE;
}

// Kinds whose overlay can never be tapped through.
bool isUntappableKind(PuzzleType::Type kind) {
    return kind == PuzzleType::STORMY_PATHFINDING || kind == PuzzleType::TOWER_VORTEX;
}

// Half the content size is the centre in the node's own space; a node of 100 by 40 gives the point
// 50, 20, which is then converted to world space.
eng::Vec2 centreInWorld(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

const layoutbind::Table<StartPuzzleOverlay> StartPuzzleOverlay::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblOrange),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblBlue),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblRed),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblYellow),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblGreen),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblPurple),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _elementSymblVoid),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _difficultyLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _typeLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _enduranceNumLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _enduranceLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _tapToSkipLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _swipeToContinueLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _newPuzzleIcon),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _descriptionLbl),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _newPuzzleDottedLine),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _enduranceIcon),
            GF_LAYOUT_MEMBER(StartPuzzleOverlay, _specialRewardPopupAnchor),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(StartPuzzleOverlay);

bool StartPuzzleOverlay::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

// Null when the layout cannot be read; PuzzleScreen::launchStartOverlay then begins the puzzle
// without an overlay.
StartPuzzleOverlay* StartPuzzleOverlay::createFromLayout() { return readLayout<StartPuzzleOverlay>(); }

StartPuzzleOverlay::StartPuzzleOverlay() { delayToShowEndTiles = -1; }

StartPuzzleOverlay::~StartPuzzleOverlay() = default;

// Has to be called before the overlay enters the scene, because onEnter builds its content from
// the hub. A null sidebar is allowed: its uses here check for it.
void StartPuzzleOverlay::setup(GameManager* hub, PuzzleSidebar* sidebar) {
    _hub = hub;
    _sidebar.reset(sidebar);
}

// Asks the hub afresh each time and is null without a hub or a current puzzle, so callers have to
// check the result.
Puzzle* StartPuzzleOverlay::puzzle() const { return _hub ? _hub->getCurrentPuzzle() : nullptr; }

PuzzleToolbox* StartPuzzleOverlay::toolbox() const { return _hub ? _hub->getToolbox() : nullptr; }

// Caches kind, board and reward, builds the content, then schedules one of two ways to the end
// tiles. The count-up reaches revealEndTiles after its last number, the plain delay reaches it
// directly.
void StartPuzzleOverlay::onEnter() {
    NarrativeSlide::onEnter();
    Puzzle* current = puzzle();
    if (!current) GF_LOG("The start overlay has no puzzle to show: it shows its end tiles only");
    if (current) {
        _authoredType = current->getAuthoredPuzzleType();
        _kind = current->getPuzzleType();
        _specialReward.reset(current->getSpecialReward());
    }
    // Runs before the scheduling below because it decides _countUpWanted.
    setUpContent();
    overlay::addTapRecognizer(this, [this] { onTap(); });
    scheduleUpdate();
    _slot = 0;
    _pieceIndex = 0;
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(StartPuzzleOverlay::onAllTilesSwitched),
                                                        Notifications::ON_ALL_TILES_SWITCHED);
    eng::playTimeline(this, _specialReward ? INTRO_WITH_REWARD_TIMELINE : INTRO_TIMELINE);
    if (_specialReward) screenkit::runOnce(this, SPECIAL_REWARD_DELAY, REWARD_KEY, [this] { showSpecialReward(); });
    showElementSymbols();
    if (_countUpWanted) {
        screenkit::runOnce(this, COUNTDOWN_DELAY, COUNT_UP_KEY, [this] { startCountUp(); });
    } else {
        screenkit::runOnce(this, END_TILES_DELAY, END_TILES_KEY, [this] { revealEndTiles(); });
    }
    const bool storyEventInProgress = StoryDirectorInterface::_instance && StoryDirectorInterface::_instance->isStoryEventInProgress();
    // Music is changed here only during a story event outside the tutorial; otherwise it waits for
    // the second begin step of the puzzle screen.
    if (storyEventInProgress && !inTutorial()) chooseStoryMusic();
}

void StartPuzzleOverlay::onExit() {
    unscheduleUpdate();
    // The flight's timer and node are dropped by hand before the base class clears the rest.
    cancelPieceFlight();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    NarrativeSlide::onExit();  // timers, actions and children
    // Undoes hideAllPieces even when the overlay leaves in the middle of a count-up.
    if (_hub) _hub->displayAllPieces();
}

// --- content ---

void StartPuzzleOverlay::setUpContent() {
    // A width of 400 at a horizontal scale of 0.5 becomes 200.
    if (_descriptionLbl) _descriptionLbl->setWidth(_descriptionLbl->getWidth() * _descriptionLbl->getScaleX());
    for (eng::LabelTTF* label : {_enduranceLbl, _enduranceNumLbl, _difficultyLbl, _typeLbl, _newPuzzleIcon})
        overlay::addShadow(label);
    overlay::setVisible(_swipeToContinueLbl, false);

    // The same test on kind and tutorial as in setUpEndurance, and the two must stay in step:
    // pieces hidden here come back through the count-up or revealEndTiles.
    const bool enduranceShows = _kind == PuzzleType::PATHFINDING && !inTutorial();
    if (enduranceShows) {
        // The pieces arrive one by one during the count-up.
        for (int slot = 1; slot <= SIDEBAR_PIECE_LABELS && _sidebar; ++slot)
            overlay::setVisible(_sidebar->getPieceLbl(slot), false);
        if (_hub) _hub->hideAllPieces();
    } else if (_hub) {
        // Other kinds have no count-up to bring the pieces in, so they are shown from the start.
        _hub->displayAllPieces();
    }
    setUpTexts();
    setUpEndurance();
    setUpNewKindMarks();
    // Comes after setUpNewKindMarks, which sets _newPuzzleKind. The hint is hidden in these cases
    // because onTap ignores the tap.
    if (_newPuzzleKind || isUntappableKind(_kind)) overlay::setVisible(_tapToSkipLbl, false);
}

void StartPuzzleOverlay::setUpTexts() {
    Puzzle* current = puzzle();
    if (!current) return;
    // An authored board brings its own title and description and shows no difficulty; a random one
    // takes its title from the kind and its description from the puzzle.
    if (_authoredType != AuthoredPuzzle::RANDOM) {
        _title = ZelbarUtilities::getAuthoredPuzzleToString(_authoredType);
        _description = ZelbarUtilities::getAuthoredPuzzleDescriptionToString(_authoredType);
        overlay::setText(_typeLbl, _title);
        overlay::setText(_difficultyLbl, "");
    } else {
        _title = _kind == PuzzleType::STORMY_PATHFINDING ? STORMY_TITLE : ZelbarUtilities::puzzleTypeToString(_kind);
        _description = current->getDescription();
        // The newline adds an empty line under the title, which authored titles do not get.
        overlay::setText(_typeLbl, _title + "\n");
        if (current->doesDifficultyMatterForXp()) {
            PuzzleDifficulty* difficulty = current->getDifficulty();
            overlay::setText(_difficultyLbl, difficulty->toStringSimple());
            if (_difficultyLbl) _difficultyLbl->setColor(difficulty->toColorSimple());
        } else {
            overlay::setText(_difficultyLbl, "");
        }
    }
    overlay::setMarkedUpText(_descriptionLbl, _description);
}

void StartPuzzleOverlay::setUpEndurance() {
    Player* player = _hub ? _hub->getPlayer() : nullptr;
    if (_kind != PuzzleType::PATHFINDING || inTutorial() || !player) {
        for (eng::Node* node : {static_cast<eng::Node*>(_enduranceNumLbl), static_cast<eng::Node*>(_enduranceLbl),
                                static_cast<eng::Node*>(_enduranceIcon)})
            overlay::setVisible(node, false);
        return;
    }
    // Endurance is read once, so a later change to the player does not move the end of the count.
    _enduranceTotal = player->getEndurance();
    _count = 0;
    overlay::setText(_enduranceNumLbl, "0");
    // The only place that asks for the count-up; the early return above leaves the plain delay in
    // onEnter to show the end tiles.
    _countUpWanted = true;
}

void StartPuzzleOverlay::setUpNewKindMarks() {
    StateManager* state = StateManager::_instance;
    const auto kind = static_cast<PuzzleType::Type>(_kind);
    // Asked before the kind is marked as seen; the other way round no kind would ever count as
    // new. Marking happens as the overlay opens, so the marks appear for the first puzzle of a
    // kind only.
    _newPuzzleKind = state && puzzle() && !state->hasSeenPuzzleType(kind);
    if (_newPuzzleKind) state->setPuzzleTypeAsSeen(kind);
    overlay::setVisible(_newPuzzleDottedLine, false);
    overlay::setVisible(_newPuzzleIcon, false);
    if (_newPuzzleKind) screenkit::runOnce(this, NEW_KIND_MARKS_DELAY, NEW_KIND_KEY, [this] { showNewKindMarks(); });
}

void StartPuzzleOverlay::showNewKindMarks() {
    auto pulseForever = [](eng::Node* node) {
        if (!node) return;
        node->setVisible(true);
        // One cycle fades down to the low opacity and back to 255. It has no end of its own and
        // runs until the node's actions are stopped.
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::FadeTo::create(NEW_KIND_FADE_STEP, NEW_KIND_LOW_OPACITY), eng::FadeTo::create(NEW_KIND_FADE_STEP, 255))));
    };
    pulseForever(_newPuzzleDottedLine);
    // A stormy puzzle gets the dotted line but not the icon.
    if (_kind != PuzzleType::STORMY_PATHFINDING) pulseForever(_newPuzzleIcon);
}

// Shows a symbol for each tile type found on the board. Only present symbols are counted, so
// absent ones leave no gap: with water, light and fire the shifts are 0, 1 and 2 spacings, and
// each symbol starts one stagger after the one before.
void StartPuzzleOverlay::showElementSymbols() {
    Puzzle* current = puzzle();
    int listed = 0;
    for (const ElementSymbol& symbol : ELEMENT_SYMBOLS) {
        eng::Sprite* sprite = this->*symbol.member;
        if (!sprite) continue;
        const bool present = current && !Puzzle::getGridPositionsOfType(symbol.type, current->getTiles()).empty();
        sprite->setVisible(present);
        if (!present) continue;
        const float i = static_cast<float>(listed++);
        // Transparent until its own delay has passed, so it does not show at its layout place
        // before it moves.
        sprite->setOpacity(0);
        sprite->runAction(eng::Sequence::create(
            eng::DelayTime::create(SYMBOLS_FIRST_DELAY + SYMBOL_STAGGER * i),
            eng::Spawn::create(eng::EaseInOut::create(eng::MoveBy::create(SYMBOL_MOVE_SECONDS, eng::Vec2(SYMBOL_SPACING * i, 0)),
                                                      SYMBOL_EASE_RATE),
                               eng::FadeIn::create(SYMBOL_MOVE_SECONDS))));
    }
}

void StartPuzzleOverlay::showSpecialReward() {
    AudioStatic::startEvent(AudioManager::FX_EndOverlaySpecialItem);
    ZelbarUtilities::createSpecialRewardPopup(_specialReward.get(), _specialRewardPopupAnchor, false);
}

void StartPuzzleOverlay::chooseStoryMusic() {
    AudioManager* audio = AudioStatic::manager();
    if (!audio) return;
    const int party = _hub ? _hub->getPartyComposition() : 0;
    // During a story event outside the tutorial PuzzleScreen::chooseMusic applies the same rule,
    // so for the same party the music does not switch when the puzzle begins. Without a hub the
    // party is 0, which is not the ruin case.
    const bool calm = isStoryBoard(_authoredType) || (party == 1 && isRuinEscape(_kind));
    if (calm) {
        audio->selectMusic(AudioManager::STANDARD, 1);
    } else {
        audio->selectMusic(AudioManager::ACTION, 0);
    }
}

// --- the endurance count-up ---

void StartPuzzleOverlay::startCountUp() {
    // Clock and last step both start at zero, so the first number comes one interval after the
    // count-up starts.
    _countUpClock = 0;
    _lastStepTime = 0;
    _countUpRunning = true;
}

void StartPuzzleOverlay::update(float dt) {
    if (!_countUpRunning || _countUpFinished) return;
    // The clock also runs while the number label is hidden, so a step that fell due meanwhile is
    // taken on the first frame the label is visible.
    _countUpClock += dt;
    if (_enduranceNumLbl && !_enduranceNumLbl->isVisible()) return;
    // Makes at most one step a frame. The next interval is measured from the frame that made the
    // step, so a long frame delays the count but does not cause a burst.
    if (_countUpClock - _lastStepTime + CLOCK_TOLERANCE < COUNTDOWN_INTERVAL) return;
    countUpStep();
}

void StartPuzzleOverlay::countUpStep() {
    ++_count;
    // With an endurance of 3, steps one to three show 1, 2 and 3, and the fourth ends the count.
    // The last number therefore stands for a full interval; an endurance of 0 ends at the first
    // step.
    if (_count > _enduranceTotal) {
        revealEndTiles();
        return;
    }
    playPieceSound();
    overlay::setText(_enduranceNumLbl, ZelbarUtilities::toString(_count));
    _lastStepTime = _countUpClock;
    flyNextPiece();
}

void StartPuzzleOverlay::playPieceSound() {
    // The first piece starts the sound event; later ones trigger a cue on that same event.
    if (_pieceSounds++ == 0) {
        AudioStatic::startEvent(AudioManager::FX_PieceSaved);
    } else {
        AudioStatic::triggerCue(AudioManager::FX_PieceSaved, 0);
    }
}

void StartPuzzleOverlay::flyNextPiece() {
    PuzzleToolbox* pieces = toolbox();
    if (!pieces || _slot >= pieces->getNumSlots()) return;  // past the last slot the steps only count
    // landPiece already moves on after the last piece of a slot, so this mainly meets slots that
    // were empty from the start. Such a slot uses up a step: the number rises but no piece flies.
    if (_pieceIndex >= pieces->getRemainingAvailableTetrisPiecesInSlot(_slot)) {
        ++_slot;
        _pieceIndex = 0;
        return;
    }
    launchPiece();
}

void StartPuzzleOverlay::launchPiece() {
    PuzzleToolbox* pieces = toolbox();
    cancelPieceFlight();  // a step never overtakes the one before; this is only a safeguard
    auto* piece = new TetrisPiece(pieces->getShapeInSlot(_slot), PuzzleTile::WATER);
    // The holder takes its reference before the one from new is released.
    _flyingPiece.reset(piece);
    piece->release();
    piece->drawPiece(0, 0);
    piece->changePieceColor(pieces->getPieceColor(), false);
    eng::Node* node = piece->getNode();
    // Kept in world space because addPieceEffect converts it itself; the node's position needs its
    // own conversion.
    const eng::Vec2 start = _enduranceNumLbl ? centreInWorld(_enduranceNumLbl) : ZelbarUtilities::centerOfScreen();
    addChild(node);
    node->setPosition(convertToNodeSpace(start));
    addPieceEffect(start);

    eng::Node* slotNode = pieces->getNodeForPieceInSlot(_slot);
    // Without a slot node that has a parent, the target is the start, and the piece lands where it
    // appeared.
    _flightTarget = slotNode && slotNode->getParent() ? ZelbarUtilities::getWorldPositionForNode(slotNode) : start;
    if (slotNode) {
        // Scale and anchor point match the slot's node, so the piece arrives looking like the one
        // shown there on landing.
        node->setScale(slotNode->getScale());
        node->setAnchorPoint(slotNode->getAnchorPoint());
    }
    node->runAction(eng::EaseInOut::create(eng::MoveTo::create(PIECE_FLIGHT_SECONDS, convertToNodeSpace(_flightTarget)),
                                           PIECE_FLIGHT_EASE_RATE));
    // Landing is a timer of the same length as the move, not part of the action, so
    // cancelPieceFlight has to stop both.
    screenkit::runOnce(this, PIECE_FLIGHT_SECONDS, PIECE_LANDS_KEY, [this] { landPiece(); });
}

void StartPuzzleOverlay::landPiece() {
    addPieceEffect(_flightTarget);
    // Here the flight is over; this call removes the flying copy before the slot shows its own
    // piece.
    cancelPieceFlight();
    // The first piece of a slot reveals the slot itself, later ones raise its counter: the second
    // lands with index 1 and shows x2. Slots count from 0 but the sidebar labels from 1, hence the
    // added one.
    if (_pieceIndex == 0) {
        if (_hub) _hub->displayPieceInSlot(_slot);
    } else if (eng::LabelTTF* label = _sidebar ? _sidebar->getPieceLbl(_slot + 1) : nullptr) {
        label->setString(overlay::withNumber("x%d", _pieceIndex + 1));
        label->setVisible(true);
    }
    ++_pieceIndex;
    PuzzleToolbox* pieces = toolbox();
    // With two pieces in a slot, the first landing leaves index 1 and the slot stays; the second
    // makes it 2, so the next step starts at the following slot.
    if (pieces && _pieceIndex >= pieces->getRemainingAvailableTetrisPiecesInSlot(_slot)) {
        ++_slot;
        _pieceIndex = 0;
    }
}

void StartPuzzleOverlay::cancelPieceFlight() {
    // Done before the check for a piece, so a pending landing is dropped in either case.
    unschedule(PIECE_LANDS_KEY);
    if (!_flyingPiece) return;
    if (eng::Node* node = _flyingPiece->getNode()) {
        node->stopAllActions();
        node->removeFromParent();
    }
    // Released last, since the node was reached through the piece.
    _flyingPiece.reset();
}

void StartPuzzleOverlay::addPieceEffect(const eng::Vec2& worldPoint) {
    eng::Node* effect = SpriteLoader::loadLayout(PIECE_EFFECT_LAYOUT);
    if (!effect) return;  // the loader has logged the missing file
    effect->setScale(PIECE_EFFECT_SCALE);
    effect->setPosition(convertToNodeSpace(worldPoint));
    addChild(effect);
    // The effect removes itself after its time, so nothing has to keep track of it.
    effect->runAction(eng::Sequence::create(eng::DelayTime::create(PIECE_EFFECT_SECONDS), eng::RemoveSelf::create()));
}

// --- the end ---

void StartPuzzleOverlay::revealEndTiles() {
    // A tap, the plain delay and the last count step all lead here; the first to arrive wins and
    // the others return.
    if (_endTilesShown) return;
    _endTilesShown = true;
    unschedule(END_TILES_KEY);
    // A tap can come before the count-up has begun; its pending start is cancelled here.
    unschedule(COUNT_UP_KEY);
    cancelPieceFlight();
    overlay::setVisible(_swipeToContinueLbl, true);
    overlay::setVisible(_tapToSkipLbl, false);
    // After a tap at 5 of 12 the label jumps to 12.
    if (_countUpWanted) overlay::setText(_enduranceNumLbl, ZelbarUtilities::toString(_enduranceTotal));
    _countUpRunning = false;
    // Keeps update from stepping again, whatever happens to the running flag.
    _countUpFinished = true;
    // Shows the pieces that had not flown in yet; the sidebar counters are then refreshed to
    // match.
    if (PuzzleToolbox* pieces = toolbox()) pieces->displayAllPieces();
    if (_sidebar) _sidebar->refreshPieceNumGuis(PuzzleSidebar::NO_TAB);
    showEndTiles();
    allowShowingParticles();
}

void StartPuzzleOverlay::onTap() {
    // These overlays still reach the end tiles, but by the delay or the count-up and not by a tap.
    // A puzzle with a turn countdown is treated the same way below.
    if (_endTilesShown || _newPuzzleKind || isUntappableKind(_kind)) return;
    if (Puzzle* current = puzzle(); current && current->hasTurnCountdown()) return;
    revealEndTiles();
}

void StartPuzzleOverlay::onAllTilesSwitched(eng::Ref*) {
    // Must stay the last statement: the puzzle screen answers by removing this overlay and letting
    // go of it, so no member may be used afterwards.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::BEGIN_PUZZLE);
}
