// The map scene's screen furniture: the frame art, the zoom widget, the teleport and scavenge
// buttons, the access arrows around the player and what the end of a walk refreshes.
#include "mapscene/MapScreen.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "world/Region.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"
#include "world/camera/Camera.h"

namespace {

// The frame art of one aspect ratio: four pieces (left, top, right, bottom) drawn for a screen
// of the reference size.
struct FrameArt {
    const char* name;
    // The order is fixed: initFrameArt scales the even indexes (left, right) by height and the odd
    // ones (top, bottom) by width, and positions each piece by its index.
    const char* files[4];
    eng::Size reference;
};
const FrameArt FRAME_4_3{"4:3",
                         {"map_frame_ipad0.png", "map_frame_ipad1.png", "map_frame_ipad2.png", "map_frame_ipad3.png"},
                         {512, 384}};
const FrameArt FRAME_3_2{"3:2", {"map_frame0.png", "map_frame1.png", "map_frame2.png", "map_frame3.png"}, {480, 320}};
const FrameArt FRAME_WIDE{"wide",
                          {"map_frame_iphone5_0.png", "map_frame_iphone5_1.png", "map_frame_iphone5_2.png",
                           "map_frame_iphone5_3.png"},
                          {568, 320}};

// Tags of the widget's parts: zoom in (and its pressed look), zoom out (and its pressed look).
enum ZoomWidgetPart { ZOOM_IN_PRESSED = 0, ZOOM_IN = 1, ZOOM_OUT_PRESSED = 2, ZOOM_OUT = 3 };
constexpr int ZOOM_WIDGET_PARTS = 4;
const eng::Color3B GREYED{130, 130, 130};
const eng::Color3B WHITE{255, 255, 255};
// This order is also the order of the list getAccessibleMapTilesAroundPlayer returns, and so the
// order in which the arrows are created.
constexpr ZelbarEnums::directions ACCESS_DIRECTIONS[] = {ZelbarEnums::UP, ZelbarEnums::RIGHT, ZelbarEnums::DOWN,
                                                         ZelbarEnums::LEFT};
constexpr ZelbarEnums::directions BORDER_BUTTON_ORDER[] = {ZelbarEnums::UP, ZelbarEnums::DOWN, ZelbarEnums::LEFT,
                                                           ZelbarEnums::RIGHT};

// A tag with no child is skipped, so a widget layout lacking one of the parts still works with the
// others.
void setChildColour(eng::Node* parent, int tag, const eng::Color3B& colour) {
    if (eng::Node* child = parent->getChildByTag(tag)) child->setColor(colour);
}

void setChildVisible(eng::Node* parent, int tag, bool visible) {
    if (eng::Node* child = parent->getChildByTag(tag)) child->setVisible(visible);
}

// Reads the zoom the camera is heading for, not the one it has reached, so the widget changes its
// look as soon as a zoom is requested. Without a camera the answer is false.
bool zoomAtTop(const Camera* camera) { return camera && camera->targetZoom >= Camera::MAX_ZOOM; }

}  // namespace

// Scales the four pieces to the window and joins them from their scaled sizes. With the 4:3 art a
// 1024 by 768 window gives 768 / 384 = 2 for the sides and 1024 / 512 = 2 for top and bottom.
void MapScreen::initFrameArt() {
    const int ratio = ZelbarUtilities::getAspectRatio();
    // Any ratio that is neither 4:3 nor 3:2 falls through to the wide art.
    const FrameArt& art = ratio == ZelbarUtilities::ASPECT_4_3   ? FRAME_4_3
                          : ratio == ZelbarUtilities::ASPECT_3_2 ? FRAME_3_2
                                                                 : FRAME_WIDE;
    eng::log("Map frame for aspect ratio %s", art.name);
    if (!_framePieces) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    eng::Sprite* pieces[4] = {};
    eng::Size sizes[4];
    for (int i = 0; i < 4; ++i) {
        pieces[i] = eng::Sprite::create(art.files[i]);
        const bool side = i % 2 == 0;  // left and right follow the height, top and bottom the width
        const float scale = side ? window.height / art.reference.height : window.width / art.reference.width;
        pieces[i]->setScale(scale);
        // With the anchor in the lower left corner, the positions below are plain corner
        // coordinates with y growing upwards.
        pieces[i]->setAnchorPoint(eng::Vec2(0, 0));
        // The content size does not include the scale, so it is multiplied in here; the joins
        // below need the size as drawn.
        sizes[i] = {pieces[i]->getContentSize().width * scale, pieces[i]->getContentSize().height * scale};
    }
    // Placing waits until all the pieces are measured, because the top, right and bottom pieces
    // start where others end.
    pieces[0]->setPosition(eng::Vec2(0, 0));
    pieces[1]->setPosition(eng::Vec2(sizes[0].width, window.height - sizes[1].height));
    // The right piece starts where the top piece ends, not at a distance measured back from the
    // window's right edge.
    pieces[2]->setPosition(eng::Vec2(sizes[0].width + sizes[1].width, 0));
    pieces[3]->setPosition(eng::Vec2(sizes[0].width, 0));
    for (eng::Sprite* piece : pieces) _framePieces->addChild(piece);
    // The holder may already be in a scene tree; a node can have only one parent, so it is added
    // only when it has none.
    if (!_framePieces->getParent()) addChild(_framePieces);
}

// --- zoom ---

void MapScreen::onZoomButtonPressed(eng::Ref*) {
    if (!_inputEnabled) return;
    Camera* camera = _worldMap ? _worldMap->getCamera() : nullptr;
    if (!camera) return;
    // The toggle looks at the target, so a press while the camera is still moving turns it round.
    // Any target other than NEAR_ZOOM leads to NEAR_ZOOM.
    camera->targetZoom = camera->targetZoom == NEAR_ZOOM ? FAR_ZOOM : NEAR_ZOOM;
    camera->zooming = true;
    // This has to follow the change of targetZoom, which the widget's colours are worked out from.
    refreshZoomWidget();
    AudioStatic::startEvent(AudioManager::FX_Zoom);
}

void MapScreen::refreshZoomWidget() {
    if (!_mapZoomWidget) return;
    // With no map or no camera this is false, and the widget offers zooming in.
    const bool top = zoomAtTop(_worldMap ? _worldMap->getCamera() : nullptr);
    // Fully in: only zooming out is offered; otherwise only zooming in.
    setChildColour(_mapZoomWidget, ZOOM_IN, top ? GREYED : WHITE);
    setChildColour(_mapZoomWidget, ZOOM_OUT, top ? WHITE : GREYED);
}

// Shows two of the four parts: both plain looks on release, or on a press the pressed look of the
// direction on offer beside the plain look of the other. _zoomButtonPressed is set by a press even
// when there is no widget, and a release leaves it as it is.
void MapScreen::rolloverZoomWidget(bool pressed) {
    if (pressed) _zoomButtonPressed = true;
    if (!_mapZoomWidget) return;
    // Hiding every part first means each branch below only has to name the two it shows, whatever
    // was visible before.
    for (int tag = 0; tag < ZOOM_WIDGET_PARTS; ++tag) setChildVisible(_mapZoomWidget, tag, false);
    const bool top = zoomAtTop(_worldMap ? _worldMap->getCamera() : nullptr);
    if (!pressed) {
        setChildVisible(_mapZoomWidget, ZOOM_IN, true);
        setChildVisible(_mapZoomWidget, ZOOM_OUT, true);
    } else if (top) {
        // At the top zoom only zooming out is on offer, so that half takes the pressed look.
        setChildVisible(_mapZoomWidget, ZOOM_IN, true);
        setChildVisible(_mapZoomWidget, ZOOM_OUT_PRESSED, true);
    } else {
        setChildVisible(_mapZoomWidget, ZOOM_OUT, true);
        setChildVisible(_mapZoomWidget, ZOOM_IN_PRESSED, true);
    }
}

// --- buttons ---

void MapScreen::onTeleportToHavenButtonPressed(eng::Ref*) {
    if (_inputEnabled) _manager->teleportToLastVisitedHaven(true);
}

void MapScreen::onScavengeButtonPressed(eng::Ref*) {
    // The hidden flag changes as soon as a hide begins, so a tap on a button still sliding away
    // does nothing.
    if (!_scavengeButtonHidden && _inputEnabled) _manager->scavengeCurrentTile();
}

// Scavengeable ground is not enough: a game state must exist and a haven must have been recorded.
// On a scavenge tile with lastHaven still at NO_HAVEN the answer is false.
bool MapScreen::canPlayerScavenge() const {
    return _worldMap && _worldMap->hasScavenge(_manager->getPlayer()->getMapPosition()) && StateManager::_instance &&
           StateManager::_instance->lastHaven != WorldTile::NO_HAVEN;
}

// Acts only when the wanted state differs from _scavengeButtonHidden, so repeated calls do not
// restart a timeline. With instant set the button jumps to its end position; otherwise a timeline
// plays.
void MapScreen::refreshScavengeBtn(bool instant) {
    if (!_scavengeButton) return;
    const bool can = canPlayerScavenge();
    if (_scavengeButtonHidden && can) {
        // Needed before either way of showing, because an earlier instant hide switched the
        // visibility off.
        _scavengeButton->setVisible(true);
        if (instant) {
            _scavengeButton->setPositionY(SCAVENGE_SHOWN_Y);
        } else {
            eng::playTimeline(this, SHOW_SCAVENGE_TIMELINE);
        }
        // The flag records the state being headed for, without waiting for the timeline to finish.
        _scavengeButtonHidden = false;
    } else if (!_scavengeButtonHidden && !can) {
        if (instant) {
            _scavengeButton->setVisible(false);
            _scavengeButton->setPositionY(SCAVENGE_HIDDEN_Y);
        } else {
            eng::playTimeline(this, HIDE_SCAVENGE_TIMELINE);
        }
        _scavengeButtonHidden = true;
    }
}

void MapScreen::transitionInTeleportToHavenBtn() {
    if (!_teleportToHavenButton) return;
    // The button is put left of its home at once, so it waits out the delay there and then eases
    // back to exactly _teleportButtonHome.
    _teleportToHavenButton->setPosition(_teleportButtonHome - eng::Vec2(TELEPORT_SLIDE_OFFSET, 0));
    _teleportToHavenButton->runAction(eng::Sequence::create({
        eng::DelayTime::create(TELEPORT_SLIDE_DELAY),
        eng::EaseOut::create(eng::MoveTo::create(TELEPORT_SLIDE_SECONDS, _teleportButtonHome), TELEPORT_SLIDE_EASE_RATE),
    }));
}

// --- access arrows ---

std::vector<ZelbarEnums::directions> MapScreen::getAccessibleMapTilesAroundPlayer() const {
    std::vector<ZelbarEnums::directions> found;
    const ZelbarGridPosition cell = _manager->getPlayer()->getMapPosition();
    for (ZelbarEnums::directions direction : ACCESS_DIRECTIONS) {
        // A null tile, as well as one that is not interactive, gives no direction.
        const WorldTile* tile = _worldMap->getTileAt(cell.getAdjacentMapPosition(direction));
        if (tile && tile->isInteractive()) found.push_back(direction);
    }
    // Despite being a const query, each call also tells the audio manager whether something
    // interactive is adjacent; an empty result switches that off.
    if (AudioManager* audio = AudioStatic::manager()) audio->setNextToPuzzle(!found.empty());
    return found;
}

// The icons are detached from their parents while the list can still reach them; only then is the
// list emptied.
void MapScreen::clearTileAccessIcons() {
    for (const auto& icon : _accessIcons) icon->removeFromParent();
    _accessIcons.clear();
}

// Rebuilds the arrows from nothing, so repeated calls do not pile them up, then brings the
// region's border buttons in line with where the player stands.
void MapScreen::refreshAccessibilityIcons() {
    clearTileAccessIcons();
    const ZelbarGridPosition cell = _manager->getPlayer()->getMapPosition();
    for (ZelbarEnums::directions direction : getAccessibleMapTilesAroundPlayer()) {
        eng::Node* icon = SpriteLoader::loadLayout(ACCESS_ICON_LAYOUT);
        if (!icon) {
            eng::log("ERROR: the access arrow %s could not be read", ACCESS_ICON_LAYOUT);
            // A layout that fails to load costs only this arrow; the remaining directions are
            // still tried.
            continue;
        }
        _worldMap->setupAccessIcon(icon, cell, direction);
        _accessIcons.emplace_back(icon);
    }
    Region* region = _worldMap->getCurrentRegionObject();
    // Without a current region the arrows above stay in place and only the border buttons are left
    // alone.
    if (!region) return;
    // Every side is told either to animate or to stop, so the button of a border the player has
    // just left does not keep animating.
    for (ZelbarEnums::directions side : BORDER_BUTTON_ORDER) {
        if (isPlayerStandingNextToMapBorder(side)) {
            region->animateRegionButton(side);
        } else {
            region->stopAnimatingRegionButton(side);
        }
    }
}

void MapScreen::onPlayerReachedEndOfMovement(eng::Ref*) {
    refreshAccessibilityIcons();
    refreshScavengeBtn(false);
    // This asks only about the ground, so the assist can show where canPlayerScavenge says no for
    // want of a visited haven.
    if (_tapAssist) _tapAssist->setVisible(_worldMap->hasScavenge(_manager->getPlayer()->getMapPosition()));
    // The cheap flags come first, so the neighbour search, with its message to the audio manager,
    // runs again only while the tutorial is still due.
    if (!_hasShownTutorial2 && StateManager::_instance && StateManager::_instance->solvedPuzzleCount == 0 &&
        !getAccessibleMapTilesAroundPlayer().empty()) {
        // The popup's own answer is stored: if it returns false, the next finished walk tries
        // again.
        _hasShownTutorial2 = showTutorialPopup2();
    }
}
