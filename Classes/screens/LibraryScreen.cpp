// The library: its scene, the shelf of the haven's abilities, taps and pans through the
// gesture recognisers, the purchase and the way back.
#include "screens/LibraryScreen.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/abilities/Ability.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"
#include "game/player/Spire.h"
#include "hub/GameManager.h"
#include "platform/gestures/Gestures.h"

// Puts the player's ability display on a clipped shelf, scrolls it sideways and turns a tap into a
// purchase question. onEnter takes the display from the hub and onExit gives it up again, so
// _content and _shown are borrowed pointers, valid between those two calls. _origin and
// _scrollOffset together say where the display lies: placeContent applies them,
// hideAbilitiesOutOfRange adds them and onTap subtracts them, so the three must change together.
// _shown has to be collected before icons are hidden by range, because collecting skips invisible
// icons.
GF_STATE_DEFINE(LibraryScreen, _manager, nullptr);

// The quoted handler name is what resolveControlHandler is asked for, so it has to stay equal to
// the name in the layout even if the method is renamed.
const layoutbind::Table<LibraryScreen> LibraryScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(LibraryScreen, _statsText),
            GF_LAYOUT_MEMBER(LibraryScreen, _abilitiesShelf),
        },
    .controls = {{"onBackBtnTapped", GF_CONTROL_HANDLER(LibraryScreen::onBackBtnTapped)}},
};
GF_REGISTER_LAYOUT_BINDINGS(LibraryScreen);

bool LibraryScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler LibraryScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::Scene* LibraryScreen::scene(GameManager* hub) {
    return screenkit::hubScene<LibraryScreen>(hub, "LibraryScreen", "library");
}

// --- opening and closing ---

void LibraryScreen::onEnter() {
    HavenRoom::onEnter();
    openRoom(_manager);
    refreshStats();
    // The display may still hang under another parent, and a node can have one parent at a time,
    // so it is detached before it joins this shelf. With no hub or no shelf the later steps find
    // null and do nothing.
    _content = _manager ? _manager->initAbilitiesDisplayFromList() : nullptr;
    if (_content && _abilitiesShelf) {
        _content->removeFromParent();
        _abilitiesShelf->addChild(_content);
    }
    _scrollOffset = 0;
    // Measured before placeContent, which needs it, and from child boxes in the display's own
    // coordinates, so the display's present position does not matter.
    _origin = originFor(_content);
    if (_abilitiesShelf) _abilitiesShelf->setClippingToBounds(true);
    placeContent();
    // Runs while the icons still have the visibility the display gave them. After
    // hideAbilitiesOutOfRange, icons beyond the edge would be left out of _shown and no pan could
    // bring them back.
    collectShownAbilities();
    addGestures();
    hideAbilitiesOutOfRange();
}

void LibraryScreen::onExit() {
    HavenRoom::onExit();
    // Takes the display off the shelf before the ability set cleans it up. Clearing _content and
    // _shown afterwards keeps a late pan or purchase answer from reaching icons of the closed
    // display.
    if (_abilitiesShelf) _abilitiesShelf->removeAllChildren();
    Player* player = _manager ? _manager->getPlayer() : nullptr;
    if (PlayerAbilities* abilities = player ? player->getAbilities() : nullptr) abilities->cleanupDisplay();
    _content = nullptr;
    _shown.clear();
}

// Both recognisers become children of the screen, so they live no longer than the node whose
// `this` their handlers hold.
void LibraryScreen::addGestures() {
    auto* tap = gfgesture::TapGestureRecognizer::create(1);
    tap->setHandler([this](gfgesture::TapGestureRecognizer& gesture) { onTap(gesture.getLocation()); });
    addChild(tap);
    auto* pan = gfgesture::PanGestureRecognizer::create();
    pan->setHandler([this](gfgesture::PanGestureRecognizer& gesture) {
        // Other states are ignored, so the end of a drag moves nothing: there is no momentum or
        // snapping here.
        if (gesture.getState() == gfgesture::GestureState::Began || gesture.getState() == gfgesture::GestureState::Changed)
            onPan(gesture.getStartLocation(), gesture.getDelta().x);
    });
    addChild(pan);
}

void LibraryScreen::refreshStats() {
    if (_statsText && getSpire()) _statsText->setString(getSpire()->getStats());
}

// --- the shelf ---

eng::Vec2 LibraryScreen::originFor(eng::Node* content) {
    // The display centres each icon on its place and hangs the costs below, so its first icon
    // reaches left of the display's own origin: from (0, 0) it would never lie wholly on the
    // shelf, and could be neither seen nor bought.
    eng::Vec2 lowest;
    if (content)
        for (eng::Node* child : content->getChildren()) {
            // A box from -25 across and -40 up gives an origin of (25, 40), which brings that
            // corner to (0, 0) on the shelf. Without the shift the first icon would fail the left
            // edge test in hideAbilitiesOutOfRange.
            const eng::Rect box = child->getBoundingBox();
            lowest.x = std::min(lowest.x, box.getMinX());
            lowest.y = std::min(lowest.y, box.getMinY());
        }
    return eng::Vec2(-lowest.x, -lowest.y);
}

void LibraryScreen::placeContent() {
    if (_content) _content->setPosition(eng::Vec2(_origin.x + _scrollOffset, _origin.y));
}

void LibraryScreen::collectShownAbilities() {
    _shown.clear();
    Player* player = _manager ? _manager->getPlayer() : nullptr;
    PlayerAbilities* abilities = player ? player->getAbilities() : nullptr;
    if (!abilities || !_content) return;
    for (Ability* ability : abilities->getAbilitySet()) {
        eng::Node* icon = ability->getNode();
        // The parent test drops abilities whose icon is not part of this display, and the
        // visibility test those the display itself hides. What remains is known to have an icon,
        // which is why hideAbilitiesOutOfRange uses it untested.
        if (icon && icon->getParent() == _content && icon->isVisible()) _shown.push_back(ability);
    }
}

void LibraryScreen::hideAbilitiesOutOfRange() {
    if (!_abilitiesShelf) return;
    const float shelfWidth = _abilitiesShelf->getContentSize().width;
    const float shift = _origin.x + _scrollOffset;
    for (Ability* ability : _shown) {
        eng::Node* icon = ability->getNode();
        const eng::Rect box = icon->getBoundingBox();
        // The box is in the display's coordinates and the shift turns it into the shelf's. On a
        // shelf 300 wide with a shift of -40, an icon from 30 to 80 lands at -10 to 40 and is
        // hidden; one from 50 to 100 lands at 10 to 60 and shows.
        icon->setVisible(box.getMinX() + shift >= 0 && box.getMaxX() + shift <= shelfWidth);
    }
}

void LibraryScreen::onPan(const eng::Vec2& start, float deltaX) {
    if (!isAllowingRequests() || !_abilitiesShelf || !_content) return;
    const eng::Rect shelf = ZelbarUtilities::getWorldRect(_abilitiesShelf->getBoundingBox(), _abilitiesShelf->getParent());
    // Tests where the finger went down, not where it is now, so a drag begun on the shelf goes on
    // panning after it leaves.
    if (!shelf.containsPoint(start)) return;
    const float offset = _scrollOffset + PAN_FACTOR * deltaX;
    const float lowest = -(_content->getContentSize().width - _abilitiesShelf->getContentSize().width);
    // A step past either end is dropped whole, not shortened. With content 420 wide on a shelf of
    // 300 the lowest offset is -120; from -110 a movement of -30 asks for -122 and the shelf stays
    // at -110. Content narrower than the shelf makes lowest positive, so no offset passes and it
    // cannot pan.
    if (offset < lowest || offset > 0) return;
    _scrollOffset = offset;
    placeContent();
    hideAbilitiesOutOfRange();
}

// --- buying ---

void LibraryScreen::onTap(const eng::Vec2& location) {
    Spire* spire = getSpire();
    if (!isAllowingRequests() || !spire || !_abilitiesShelf) return;
    const eng::Vec2 onShelf = _abilitiesShelf->convertToNodeSpace(location);
    // Undoes placeContent to get the point in the display's coordinates. With an origin of (25,
    // 40) and an offset of -30, the shelf point (100, 60) becomes (105, 20).
    const eng::Vec2 onContent(onShelf.x - _origin.x - _scrollOffset, onShelf.y - _origin.y);
    int index = NO_SELECTION;
    Ability* ability = spire->tryingToBuy(onContent, index);
    // A tap that hits nothing also clears the earlier selection, and the index is kept only along
    // with an ability.
    _selectedAbility = ability;
    _selectedIndex = ability ? index : NO_SELECTION;
    if (!ability) return;
    request(purchaseQuestion(ability->getName(), ability->getCost(), spire->canAfford(ability)), [this, ability] {
        AudioStatic::startEvent(AudioManager::FX_AbilityPurchase);
        // The purchase changes the display, so buying comes first, then collecting, then hiding,
        // for the same reason as in onEnter.
        getSpire()->buy(ability);
        // The display was shown again from the start of the shelf's content.
        collectShownAbilities();
        hideAbilitiesOutOfRange();
    });
}

void LibraryScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) { backToHaven(_manager); }
