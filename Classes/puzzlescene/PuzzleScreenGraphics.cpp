// The puzzle scene's graphics, built when it is shown: the board under the puzzle root, the
// background by the board's colour, the sidebar, the frame by screen shape with the exit
// frames, the storm, the border with its characters, the vignette and the crystal's range frame.
#include <string>

#include "engine/director/Director.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzlescene/PuzzleScreen.h"
#include "hub/popups/OverlaySupport.h"
#include "puzzlescene/PuzzleScreenParts.h"
#include "hub/PuzzleSidebar.h"
#include "puzzlescene/StormGraphics.h"

namespace {

// Indexed by the puzzle's dominant element index, 0 to 5, in the same order as EXIT_TINTS. Entry
// 2, the blue picture, also serves any index outside that range.
constexpr const char* BACKGROUNDS[] = {"red-bg0.png",    "yellow-bg0.png", "blue-bg.png",
                                       "green-bg0.png",  "purple-bg0.png", "orange-bg0.png"};
constexpr const char* TABLET_FRAME_LEFT = "puzz-frame_left_ipad.png";
constexpr const char* TABLET_FRAME_TOP = "puzz-frame_top_ipad.png";
constexpr const char* EXIT_FRAME_LAYOUT = "FrameExit2.layout";
constexpr const char* DRAW_ASSIST_LAYOUT = "DrawAssistTile.layout";
constexpr const char* BORDER_4X3_LAYOUT = "For4x3.layout";
constexpr const char* BORDER_WIDE_LAYOUT = "For16x9.layout";
constexpr const char* BALANCE_CRYSTAL_IMAGE = "puzz_stability_ui.png";
constexpr const char* BORDER_SHOW = "Show";
constexpr const char* BORDER_DEFAULT = "Default";
constexpr const char* RED_COMPANION_NAME = "Hana";
constexpr const char* YELLOW_COMPANION_NAME = "Bukki";
constexpr const char* NAMES_KEY = "PuzzleScreen.borderNames";

// The exit frames' glow, by the board's dominant element.
const eng::Color3B EXIT_TINTS[] = {{255, 153, 154}, {255, 240, 144}, {164, 245, 255},
                                   {105, 250, 144}, {227, 122, 251}, {255, 171, 89}};
// One fade of the exit glow: the time it takes and the opacity it ends on.
struct FadeStep {
    float seconds;
    uint8_t opacity;
};
// One round lasts 1.4 seconds in all. It ends at opacity 225 and the next round starts by fading
// from there to 180, so the loop has no jump.
const FadeStep EXIT_GLOW[] = {{0.2f, 180}, {0.25f, 250}, {0.2f, 200}, {0.15f, 250},
                              {0.25f, 150}, {0.15f, 250}, {0.2f, 225}};

// The border's characters.
enum Character { PLAYER = 0, RED_COMPANION = 1, YELLOW_COMPANION = 2 };
// Positions of the two looks among the children of the player's node in the border layout; a new
// child placed before them there would shift both.
constexpr int PLAYER_FEMALE_LOOK = 0;
constexpr int PLAYER_MALE_LOOK = 1;
const eng::Color3B CHARACTER_LIT{255, 255, 255};
const eng::Color3B CHARACTER_DIM{82, 82, 82};

// Where each character stands on an element page, which of them is lit, their z orders, and
// whose name and caste label show.
struct PagePlacement {
    int page;
    int home[3];  // by character
    int z[3];     // by character
    int lit;      // the character in front
    int casteLabel;
};
// Each home row is a permutation of 0 to 2, so no two characters share a spot, and the lit one
// gets home 0. On the red page {1, 0, 2} sends the player to home 1 and the red companion to home
// 0, while the yellow companion stays at home 2.
const PagePlacement PLACEMENTS[] = {
    {ZelbarEnums::PRIMARY_BLUE, {0, 1, 2}, {2, 1, 0}, PLAYER, 1},
    {ZelbarEnums::PRIMARY_RED, {1, 0, 2}, {2, 2, 0}, RED_COMPANION, 2},
    {ZelbarEnums::PRIMARY_YELLOW, {2, 1, 0}, {2, 1, 2}, YELLOW_COMPANION, 3},
};

// Null for a page without a row; both callers then leave the border as it is.
const PagePlacement* placementFor(int page) {
    for (const PagePlacement& placement : PLACEMENTS)
        if (placement.page == page) return &placement;
    return nullptr;
}

// Builds a new action on each call, so that every glowing part runs its own.
eng::RepeatForever* exitGlow() {
    std::vector<eng::FiniteTimeAction*> steps;
    for (const FadeStep& step : EXIT_GLOW) steps.push_back(eng::FadeTo::create(step.seconds, step.opacity));
    return eng::RepeatForever::create(eng::Sequence::create(steps));
}

}  // namespace

namespace screenparts {

// Searches depth first, a node before its children, and returns the first match, so a name used
// twice yields the earlier node. A null root gives null, which lets callers search without a check
// of their own.
eng::Node* findNamed(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* child : root->getChildren())
        if (eng::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

}  // namespace screenparts

using screenparts::findNamed;

namespace {
// Ranks the pop-ins above the border (6), the left cover (5) and the rotation ring (4), which hang
// under the same root.
constexpr int POPIN_ROOT_Z = 7;
}

// The order of the steps matters. The sidebar comes before the frame, whose exit frames move into
// it, and before the border, which reads its current element. The frame comes before the vignette,
// which takes its z order from the left frame. The puzzle, its type and the manager must be set
// already.
void PuzzleScreen::buildGraphics() {
    _pathToExitShown = false;
    if (!_puzzleRoot) {
        eng::log("PuzzleScreen: the layout has no _puzzleRoot; the board hangs on the scene");
        // Everything below adds children to the root without checking it, so the scene itself
        // stands in.
        _puzzleRoot = this;
    }
    if (eng::Node* board = _puzzle->getBoardNode()) {
        // The board belongs to the puzzle, not to this scene, and may still hang in another tree;
        // a node can have just one parent.
        if (board->getParent()) board->removeFromParent();
        _puzzleRoot->addChild(board);
    }
    // The pop-ins draw over the board.
    if (PuzzlePopInManager* popIns = _puzzle->getPopInManager()) {
        eng::Node* node = popIns->getParentNode();
        if (node->getParent()) node->removeFromParent();
        _puzzleRoot->addChild(node, POPIN_ROOT_Z);
    }
    if (PuzzleToolbox* toolbox = _manager->getToolbox(); toolbox && toolbox->getNode()) {
        eng::Node* node = toolbox->getNode();
        // A toolbox node that already hangs somewhere keeps its place on the screen; one without a
        // parent has no place to keep and is simply added.
        if (node->getParent()) {
            screenkit::reparentKeepingPlace(node, _puzzleRoot, TOOLBOX_Z);
        } else {
            _puzzleRoot->addChild(node, TOOLBOX_Z);
        }
    }
    addBackground();
    addSidebar();
    if (_rotationRing) {
        _rotationRing->setVisible(false);
        _rotationRing->setLocalZOrder(RING_Z);
    }
    addDrawAssistTiles();
    arrangeFrame();
    // The storm hangs on the scene, not on the puzzle root, so STORM_Z normally ranks it against
    // the root as a whole and not against the frames inside it.
    if (_puzzleType == PuzzleType::STORMY_PATHFINDING) {
        _storm.reset(StormGraphics::createNew(_puzzle.get()));
        if (_storm) addChild(_storm.get(), STORM_Z);
    }
    buildBorder();
    arrangeVignette();
    addBalanceCrystalFrame();
}

void PuzzleScreen::addBackground() {
    const int element = _puzzle->getDifficulty()->getMaxElementIndex();
    const char* file = BACKGROUNDS[element >= 0 && element < 6 ? element : 2];
    eng::Sprite* background = SpriteLoader::loadSprite(file, eng::PixelFormat::RGB565, eng::Vec2(0, 0), eng::Vec2());
    // Drops the cache's entry once the sprite is made, so the cache does not go on holding a full
    // background after the scene is gone.
    eng::TextureCache::getInstance()->removeTextureForKey(file);
    if (background && _bgSocket) _bgSocket->addChild(background, 0);
}

void PuzzleScreen::addSidebar() {
    _sidebar.reset(PuzzleSidebar::createNew(_manager));
    if (!_sidebar) {
        // The scene works on without a sidebar: the exit frames stay under the puzzle root and the
        // border starts with NO_ELEMENT_PAGE.
        eng::log("PuzzleScreen: the sidebar could not be read; every touch goes to the board");
        return;
    }
    // On a screen 1136 points wide the position set below is x = 656.
    _puzzleRoot->addChild(_sidebar.get());
    // The drawer's frame is 480 points wide and meets the screen's right edge, as on the map.
    _sidebar->setPositionX(eng::Director::getInstance()->getWinSize().width - SIDEBAR_FRAME_WIDTH);
    _sidebar->initPuzzleScreenMode();
    _sidebar->setLocalZOrder(SIDEBAR_Z);
    _sidebar->refreshPieceNumGuis(ZelbarEnums::NO_TAB);
}

void PuzzleScreen::addDrawAssistTiles() {
    // Goes over the addresses of the two holders so that the loop fills the members themselves. A
    // tile already loaded or already in a tree is reused, and a tile that fails to load stays
    // null.
    for (kit::RefHolder<eng::Node>* tile : {&_drawAssistTile1, &_drawAssistTile2}) {
        if (!*tile) tile->reset(SpriteLoader::loadLayout(DRAW_ASSIST_LAYOUT));
        if (!*tile) continue;
        (*tile)->setVisible(false);
        if (!(*tile)->getParent()) _puzzleRoot->addChild(tile->get());
    }
}

// Swaps the left and top frames for their tablet pictures, keeping position, anchor, parent and z
// order. It works through pointers to the members, so later code finds the new sprite there. If a
// picture cannot be loaded, the old frame stays.
void PuzzleScreen::replaceFrameForTablet() {
    for (auto [member, image] : {std::pair{&_frameLeft, TABLET_FRAME_LEFT}, std::pair{&_frameTop, TABLET_FRAME_TOP}}) {
        eng::Node* old = *member;
        if (!old || !old->getParent()) continue;
        eng::Sprite* sprite = eng::Sprite::create(image);
        if (!sprite) continue;
        sprite->setPosition(old->getPosition());
        sprite->setAnchorPoint(old->getAnchorPoint());
        // The new sprite goes in first, because the old node no longer knows its parent once it is
        // removed.
        old->getParent()->addChild(sprite, old->getLocalZOrder());
        old->removeFromParent();
        *member = sprite;
    }
}

void PuzzleScreen::arrangeFrame() {
    const int aspect = ZelbarUtilities::getAspectRatio();
    // Must come before the moves below, so that the tablet sprites are the ones moved to their
    // final parents.
    if (aspect == ZelbarUtilities::ASPECT_4_3) replaceFrameForTablet();
    eng::Node* board = _puzzle->getBoardNode() ? _puzzle->getBoardNode() : _puzzleRoot;
    screenkit::reparentKeepingPlace(_frameTop, _puzzleRoot, FRAME_TOP_BOTTOM_Z);
    screenkit::reparentKeepingPlace(_frameBottom, _puzzleRoot, FRAME_TOP_BOTTOM_Z);
    // The left frame lives inside the board's tree so that it can be ranked among the board's own
    // children; the puzzle may ask for 100 instead of 25.
    screenkit::reparentKeepingPlace(_frameLeft, board, _puzzle->usePuzzleFrameZOrderHack() ? FRAME_LEFT_HACK_Z : FRAME_LEFT_Z);
    screenkit::reparentKeepingPlace(_frameEntrance, board, FRAME_ENTRANCE_Z);
    if (_frameLeftCover) {
        if (aspect == ZelbarUtilities::ASPECT_OTHER) {
            screenkit::reparentKeepingPlace(_frameLeftCover, _puzzleRoot, FRAME_LEFT_COVER_Z);
        } else {
            // The member is cleared with the removal, since the layout's tree may have been all
            // that kept the node alive. Code using the cover must accept null.
            _frameLeftCover->removeFromParent();
            _frameLeftCover = nullptr;
        }
    }
    float exitX = 0;
    // The layout's exit frame only marks an x position. It is converted through world space into
    // the root's space while the parent is still there, then the node is dropped; without it x
    // stays 0.
    if (_frameExit && _frameExit->getParent()) {
        exitX = _puzzleRoot->convertToNodeSpace(_frameExit->getParent()->convertToWorldSpace(_frameExit->getPosition())).x;
        _frameExit->removeFromParent();
        _frameExit = nullptr;
    }
    if (_frameEntrance) {
        const bool entrance = _puzzle->hasEntranceVisuals();
        _frameEntrance->setVisible(entrance);
        if (entrance) _frameEntrance->setPositionY(_manager->getPlayer()->getNode()->getPositionY());
    }
    buildExitFrames(exitX);
}

// Makes one frame for each exit in EXIT_COLUMN. The cell and point lists are read side by side by
// index, so they must be in the same order; the loop stops at the shorter one.
void PuzzleScreen::buildExitFrames(float exitX) {
    const std::vector<ZelbarGridPosition> cells = _puzzle->getExitPositions_Grid();
    const std::vector<eng::Vec2> points = _puzzle->getExitPositions();
    eng::Node* board = _puzzle->getBoardNode() ? _puzzle->getBoardNode() : _puzzleRoot;
    const int element = _puzzle->getDifficulty()->getMaxElementIndex();
    const eng::Color3B tint = EXIT_TINTS[element >= 0 && element < 6 ? element : 2];
    for (size_t i = 0; i < cells.size() && i < points.size(); ++i) {
        if (cells[i].x != EXIT_COLUMN) continue;
        eng::Node* frame = SpriteLoader::loadLayout(EXIT_FRAME_LAYOUT);
        if (!frame) continue;
        // The exit points are on the screen.
        const float y = _puzzleRoot->convertToNodeSpace(points[i]).y;
        // All frames share the marker's x and take their own exit's height: an exit at y = 200
        // puts its frame at 220.
        frame->setPosition(exitX, y + EXIT_FRAME_RAISE);
        // Added to the root first, because the position is in the root's coordinates; the move
        // into the sidebar then keeps that place on the screen.
        _puzzleRoot->addChild(frame);
        if (_sidebar) screenkit::reparentKeepingPlace(frame, _sidebar.get(), EXIT_FRAME_Z);
        // A copy, because the moves below take children out of the frame, which would shift the
        // indices of the live list.
        const std::vector<eng::Node*> parts = frame->getChildren();
        // Parts 1 and 2 are tinted and glow; part 0 keeps its own colour.
        for (size_t part = 1; part < parts.size() && part <= 2; ++part) {
            parts[part]->setColor(tint);
            parts[part]->runAction(exitGlow());
        }
        // Splits the frame in depth: part 0 goes into the board just below the left frame (24
        // against 25), part 1 far in front (41), and further parts stay with the frame. Board
        // children ranked between the two appear to pass through the exit.
        if (parts.size() > 0) screenkit::reparentKeepingPlace(parts[0], board, EXIT_FRAME_BACK_Z);
        if (parts.size() > 1) screenkit::reparentKeepingPlace(parts[1], board, EXIT_FRAME_FRONT_Z);
    }
}

// --- the border ---

void PuzzleScreen::buildBorder() {
    const int aspect = ZelbarUtilities::getAspectRatio();
    const char* file = aspect == ZelbarUtilities::ASPECT_4_3   ? BORDER_4X3_LAYOUT
                       : aspect == ZelbarUtilities::ASPECT_OTHER ? BORDER_WIDE_LAYOUT
                                                                 : nullptr;
    // Other screen shapes get no border. The element observer is then not added either, and the
    // page is not read from the sidebar here.
    if (!file) return;
    _border.reset(SpriteLoader::loadLayout(file));
    if (!_border) return;
    _puzzleRoot->addChild(_border.get());
    setBorderExperience();
    setUpBorderCharacters();
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(PuzzleScreen::onElementSwitched),
                                                        Notifications::ELEMENT_SWITCHED);
    // Stays hidden until showBorder().
    _border->setVisible(false);
    _border->setLocalZOrder(BORDER_Z);
}

void PuzzleScreen::setBorderExperience() {
    const Player* player = _manager->getPlayer();
    const int xp = player->getXp();
    const int needed = player->getXpToNextLevel();
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findNamed(_border.get(), "_xpLbl")))
        label->setString("XP: " + std::to_string(xp) + " / " + std::to_string(needed));
    // The layout's scale counts as the full bar: with scale 1 and 50 of 200 points it becomes
    // 0.25. As the current scale is multiplied, this may run only once for each loaded border. The
    // check on needed avoids a division by zero.
    if (eng::Node* bar = findNamed(_border.get(), "_xpBar"); bar && needed > 0)
        bar->setScaleX(bar->getScaleX() * float(xp) / float(needed));
    if (auto* level = dynamic_cast<eng::LabelTTF*>(findNamed(_border.get(), "_lvlLbl")))
        level->setString(std::to_string(player->getLevel()));
}

void PuzzleScreen::setUpBorderCharacters() {
    eng::Node* group = findNamed(_border.get(), "_characters");
    // On this early return the character pointers stay null, which placeBorderCharacters() checks
    // before it touches them.
    if (!group || group->getChildren().size() < BORDER_CHARACTERS) {
        eng::log("PuzzleScreen: the border has no three characters");
        return;
    }
    // The layout's positions are saved before anything moves. They are the three spots that the
    // home numbers in PLACEMENTS refer to.
    for (int i = 0; i < BORDER_CHARACTERS; ++i) {
        _characters[i] = group->getChildren()[i];
        _characterHomes[i] = _characters[i]->getPosition();
    }
    const Player* player = _manager->getPlayer();
    const std::vector<eng::Node*>& looks = _characters[PLAYER]->getChildren();
    if (looks.size() > PLAYER_MALE_LOOK) {
        looks[PLAYER_MALE_LOOK]->setVisible(player->getIsMale());
        looks[PLAYER_FEMALE_LOOK]->setVisible(!player->getIsMale());
    }
    // A companion shows only when the player has unlocked that companion's element.
    const Element& powers = player->getUnlockedPowers();
    _characters[RED_COMPANION]->setVisible(powers.hasRed());
    _characters[YELLOW_COMPANION]->setVisible(powers.hasYellow());
    _elementPage = _sidebar ? _sidebar->getCurrentElement() : NO_ELEMENT_PAGE;
    placeBorderCharacters(false);
}

// Puts the characters where the current page wants them. The z orders change at once in both
// modes; with animation, position and colour follow over a quarter of a second.
void PuzzleScreen::placeBorderCharacters(bool animated) {
    const PagePlacement* placement = placementFor(_elementPage);
    if (!placement || !_characters[PLAYER]) return;
    for (int i = 0; i < BORDER_CHARACTERS; ++i) {
        eng::Node* character = _characters[i];
        const eng::Vec2 home = _characterHomes[placement->home[i]];
        const eng::Color3B colour = i == placement->lit ? CHARACTER_LIT : CHARACTER_DIM;
        character->setLocalZOrder(placement->z[i]);
        if (animated) {
            character->runAction(eng::EaseInOut::create(eng::MoveTo::create(BORDER_MOVE_SECONDS, home), BORDER_MOVE_EASE_RATE));
            character->runAction(eng::TintTo::create(BORDER_MOVE_SECONDS, colour.r, colour.g, colour.b));
        } else {
            character->setPosition(home);
            character->setColor(colour);
        }
    }
    // Without animation the names can change right away; otherwise they wait until the characters
    // have arrived.
    if (!animated) {
        setBorderNames();
        return;
    }
    eng::playTimeline(_border.get(), BORDER_DEFAULT);
    // The page is looked up again when this fires, so a switch made in the meantime shows the
    // newer page's name.
    screenkit::runOnce(this, BORDER_MOVE_SECONDS, NAMES_KEY, [this] { setBorderNames(); });
}

void PuzzleScreen::setBorderNames() {
    const PagePlacement* placement = placementFor(_elementPage);
    if (!placement || !_border) return;
    // Must follow the order of the Character enum, because the lit character is the index.
    const std::string names[] = {_manager->getPlayer()->getName(), RED_COMPANION_NAME, YELLOW_COMPANION_NAME};
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findNamed(_border.get(), "_nameLbl")))
        label->setString(names[placement->lit]);
    // Caste labels are numbered from 1 in the layout: the red page shows _casteLbl2 and hides the
    // other two.
    for (int caste = 1; caste <= BORDER_CHARACTERS; ++caste)
        if (eng::Node* label = findNamed(_border.get(), "_casteLbl" + std::to_string(caste)))
            label->setVisible(caste == placement->casteLabel);
}

void PuzzleScreen::showBorder() {
    if (!_border) return;
    _border->setVisible(true);
    eng::playTimeline(_border.get(), BORDER_SHOW);
}

// --- vignette and the crystal's frame ---

void PuzzleScreen::arrangeVignette() {
    // The vignette goes one step below the left frame, normally 24 and 99 when the puzzle asked
    // for the raised frame, so it darkens the board but not that frame.
    if (_notYourTurnVignetteParent) {
        const int leftZ = _frameLeft ? _frameLeft->getLocalZOrder() : FRAME_LEFT_Z;
        screenkit::reparentKeepingPlace(_notYourTurnVignetteParent, _puzzle->getBoardNode() ? _puzzle->getBoardNode() : _puzzleRoot,
                         leftZ - 1);
    }
    for (eng::Node* part : vignetteParts())
        if (part) part->setVisible(false);
}

void PuzzleScreen::addBalanceCrystalFrame() {
    // Hidden at z 0 under the root, below the top and bottom frames, until the crystal's range is
    // to be shown.
    _balanceCrystalFrame.reset(eng::NineSliceSprite::create(BALANCE_CRYSTAL_IMAGE));
    if (!_balanceCrystalFrame) return;
    _balanceCrystalFrame->setVisible(false);
    _puzzleRoot->addChild(_balanceCrystalFrame.get(), 0);
}

// Gathers the four layout nodes for loops; an entry is null when the layout did not bind it, so
// callers must check each.
std::array<eng::Node*, PuzzleScreen::VIGNETTE_PARTS> PuzzleScreen::vignetteParts() const {
    return {_notYourTurnVignette0, _notYourTurnVignette1, _notYourTurnVignette2, _notYourTurnVignette3};
}
