// The element selection: the interface by build switch, the touches on the element buttons, the
// choice handed to the overlay, "Back Element" and the back button.
#include "hub/frontend/ElementSelectionScreen.h"

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/textures/TextureCache.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/SceneRegistry.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "frame/values/Notifications.h"
#include "game/save/GameSaves.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/SaveSlotScreen.h"

namespace {

// Lets the player pick a starting element by touch and passes the choice to an overlay that moves
// on to the character selection. setUpInterface decides which buttons count by filling _buttons;
// the touch handlers look only at that list and test it in world space. _ready is the gate: it is
// shut while the interface is built and from the moment a choice is made, and "Back Element" opens
// it again. The back button leads to the save slots by its own route.
constexpr const char* BACK_ELEMENT = "Back Element";

// Its sprites keep these while the screen lives; the cache lets go of them.
const char* const ELEMENT_IMAGES[] = {
    "element-select_bg.png",
    "element-select_button-yellow_coming-soon.png",
    "element-select_button-yellow.png",
    "element-select_button-yellowframe.png",
    "element-select_yellow-mask0.png",
    "element-select_yellow-mask1.png",
    "part_soft-white.png",
    "element-select_coming-soon_button.png",
    "element-select_button-red_coming-soon.png",
    "element-select_button-red.png",
    "element-select_button-redframe.png",
    "element-select_red-staff0.png",
    "element-select_red-staff1.png",
    "element-select_button-blue.png",
    "element-select_button-blueframe.png",
    "element-select_blue-book0.png",
    "element-select_blue-book1.png",
    "element-select_title.png",
};

// Accepts null, so a node absent from the layout needs no check at the call.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The node's box in world space (its parent's box through the parent's transform).
eng::Rect worldBox(const eng::Node* node) {
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    // Without a parent the box is already in the outermost space.
    if (!parent) return box;
    const eng::Vec2 a = parent->convertToWorldSpace(box.origin);
    const eng::Vec2 b = parent->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY()));
    // The corners are sorted because a mirrored parent swaps them. With a parent flipped in x at
    // the origin, a box from x 10 to 40 gives a.x = -10 and b.x = -40, so the result starts at -40
    // and is 30 wide. A rotated parent gives only the rectangle spanned by these two corners.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace

// The names must agree with the layout. A node that is not bound leaves its pointer null, which
// the code below allows for.
const layoutbind::Table<ElementSelectionScreen> ElementSelectionScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _selectYellowBtn),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _selectRedBtn),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _selectBlueBtn),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _yellowBgComingSoon),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _redBgComingSoon),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _yellowBgAvailable),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _blueBgAvailable),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _redBgAvailable),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _yellowIconUp),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _yellowIconDn),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _redIconUp),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _redIconDn),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _blueIconUp),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _blueIconDn),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _redComingSoonTextBox),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _yellowComingSoonTextBox),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _blackCover),
            GF_LAYOUT_MEMBER(ElementSelectionScreen, _backBtn),
        },
    .controls = {{"onBackBtnTapped", GF_CONTROL_HANDLER(ElementSelectionScreen::onBackBtnTapped)}},
};
GF_REGISTER_LAYOUT_BINDINGS(ElementSelectionScreen);

bool ElementSelectionScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler ElementSelectionScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::Scene* ElementSelectionScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (ElementSelectionScreen* screen = readLayout<ElementSelectionScreen>()) {
        scene->addChild(screen);
    } else {
        eng::log("ElementSelectionScreen: the layout could not be read; the scene is empty");
    }
    return scene;
}

// Must have run before the registry is asked for this scene; the factory builds a new one on
// request.
void ElementSelectionScreen::registerScene() {
    SceneRegistry::setFactory(ZelbarEnums::ELEMENT_SELECTION, [] { return scene(); });
}

// The screen watches every touch for its element buttons, ahead of its controls; it lets each
// touch go on, so the back button hears its tap too.
ElementSelectionScreen::ElementSelectionScreen() {
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
}

// Builds the interface before the overlay is read, and drops the cached images last, once both
// layouts have had the chance to load their sprites.
void ElementSelectionScreen::onEnter() {
    eng::Layer::onEnter();
    setTouchEnabled(true);
    scheduleUpdate();
    setUpInterface();
    // The overlay is a child that survives leaving and entering again, so it is read only while
    // there is none.
    if (!_overlay) {
        _overlay = readLayout<ElementSelectionOverlay>();
        if (_overlay) {
            addChild(_overlay, OVERLAY_Z_ORDER);
            _overlay->setVisible(false);
        }
    }
    if (AudioManager* audio = AudioStatic::manager()) audio->selectMusic(AudioManager::STANDARD, 0);
    auto* cache = eng::TextureCache::getInstance();
    for (const char* image : ELEMENT_IMAGES) cache->removeTextureForKey(image);
}

void ElementSelectionScreen::onExit() {
    eng::Layer::onExit();
    unscheduleAllTimers();
    // A choice normally leaves by changing scene without passing through onBackElement, so the
    // observer it added is taken off here.
    eng::NotificationCenter::getInstance()->removeObserver(this, BACK_ELEMENT);
}

// Keeps the audio going frame by frame while this screen is up; it depends on the scheduleUpdate
// call in onEnter.
void ElementSelectionScreen::update(float) {
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

// Blue is offered in both cases, while red and yellow depend on the build switch, which also picks
// between their available and coming-soon pictures.
void ElementSelectionScreen::setUpInterface() {
    if (_backBtn) {
        _backBtn->setVisible(true);
        ZelbarUtilities::transitionBackButton(_backBtn, true, BACK_BUTTON_DELAY, BACK_BUTTON_SECONDS);
    }
    _ready = false;
    // Cleared first so that entering the screen again does not list the buttons twice.
    _buttons.clear();
    if (_selectBlueBtn) _buttons.push_back(_selectBlueBtn);
    resetBlueIcons();
    const bool unlocked = FrontEndSwitches::UNLOCK_ALL_STARTING_ELEMENTS;
    show(_yellowBgAvailable, unlocked);
    show(_redBgAvailable, unlocked);
    show(_yellowBgComingSoon, !unlocked);
    show(_redBgComingSoon, !unlocked);
    show(_yellowComingSoonTextBox, !unlocked);
    show(_redComingSoonTextBox, !unlocked);
    if (unlocked) {
        // Only when unlocked do these two join the list. Otherwise buttonUnder cannot return them,
        // and a touch there has no effect even though their nodes exist.
        for (eng::Node* button : {_selectYellowBtn, _selectRedBtn})
            if (button) _buttons.push_back(button);
    } else {
        for (eng::Node* icon : {_yellowIconUp, _yellowIconDn, _redIconUp, _redIconDn}) show(icon, false);
    }
    _ready = true;
}

void ElementSelectionScreen::resetBlueIcons() {
    show(_blueIconUp, true);
    show(_blueIconDn, false);
}

// Both the current point and the starting point must lie in the same box. A touch that starts on
// blue and slides onto red finds no button, and sliding back to blue finds blue again. Where boxes
// overlap, the earlier entry wins, and blue is added first.
eng::Node* ElementSelectionScreen::buttonUnder(const eng::Vec2& point, const eng::Vec2& start) const {
    for (eng::Node* button : _buttons) {
        const eng::Rect box = worldBox(button);
        if (box.containsPoint(point) && box.containsPoint(start)) return button;
    }
    return nullptr;
}

// Swaps the button's icon to its pressed form; nothing is chosen until the touch ends.
void ElementSelectionScreen::pressButton(eng::Node* button) {
    if (button == _selectBlueBtn) {
        show(_blueIconDn, true);
        show(_blueIconUp, false);
    } else if (button == _selectRedBtn) {
        show(_redIconDn, true);
        show(_redIconUp, false);
    } else if (button == _selectYellowBtn) {
        show(_yellowIconDn, true);
        show(_yellowIconUp, false);
    }
}

bool ElementSelectionScreen::handleTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!_ready) return false;
    // At the start both points are the same, so the move handler shows the press at once.
    handleTouchMoved(touch, event);
    return true;
}

void ElementSelectionScreen::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_ready) return;
    if (eng::Node* button = buttonUnder(touch->getLocation(), touch->getStartLocation())) {
        pressButton(button);
    } else {
        resetBlueIcons();
    }
}

void ElementSelectionScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!_ready) return;
    // A copy is walked, so the loop does not depend on _buttons staying unchanged while
    // chooseElement runs.
    const std::vector<eng::Node*> buttons = _buttons;
    for (eng::Node* button : buttons) {
        const eng::Rect box = worldBox(button);
        // chooseElement clears _ready, so testing it again inside the loop lets one touch choose
        // at most one button, even where two boxes overlap.
        if (_ready && box.containsPoint(touch->getLocation()) && box.containsPoint(touch->getStartLocation()))
            chooseElement(button);
    }
}

void ElementSelectionScreen::chooseElement(eng::Node* button) {
    // Shut before anything else, so further touches cannot make a second choice while the scene
    // changes.
    _ready = false;
    Element* element = nullptr;
    int index = NO_CHOICE;
    if (button == _selectRedBtn) {
        element = new Element(Element::red());
        index = ZelbarEnums::PRIMARY_RED;
    } else if (button == _selectBlueBtn) {
        element = new Element(Element::blue());
        index = ZelbarEnums::PRIMARY_BLUE;
    } else {
        element = new Element(Element::yellow());
        index = ZelbarEnums::PRIMARY_YELLOW;
    }
    if (_overlay) {
        // Ownership passes to the overlay, which deletes the element during this call. That is why
        // the index was kept apart for _chosen below.
        _overlay->setupOverlay(element, true);
    } else {
        // With no overlay to take it, the element is still owned here and has to be freed.
        delete element;
        eng::log("ElementSelectionScreen: no overlay to go on with");
    }
    // Listens only after a choice; onBackElement or onExit takes the observer off again.
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(ElementSelectionScreen::onBackElement),
                                                        BACK_ELEMENT);
    _chosen = index;
    AudioStatic::startEvent(AudioManager::FX_CharacterSelect);
}

// Undoes a choice: the overlay goes, touches count again, and the observer is removed so that the
// next choice can add it afresh.
void ElementSelectionScreen::onBackElement(eng::Ref*) {
    if (_overlay) _overlay->setVisible(false);
    AudioStatic::startEvent(AudioManager::FX_Cancel);
    _ready = true;
    eng::NotificationCenter::getInstance()->removeObserver(this, BACK_ELEMENT);
}

void ElementSelectionScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) {
    // A second tap during the fade would otherwise build another save slot scene.
    if (_backTapped) return;
    _backTapped = true;
    _leaving = true;
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, BACK_BUTTON_SECONDS);
    // Reset before the save slot scene is created, so that scene already finds no slot loaded.
    GameSaves::slotLoaded = GameSaves::NO_SLOT;
    ZelbarUtilities::replaceSceneWith(SaveSlotScreen::scene(), SAVE_SLOT_FADE_SECONDS, false);
}
