// The sidebar's options bar and its buttons, the stats bar, the element pages that switch the
// piece colour, and bail-out mode.
#include "hub/PuzzleSidebar.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "frame/audio/AudioManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "puzzle/Puzzle.h"
#include <array>
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/PlayerInventory.h"
#include "game/player/DrawOptions.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "world/MapBuildSwitches.h"

namespace {

constexpr float OPTION_STEP = 50;
// Distance of a full page turn: the drag is clamped to it in both directions, and the closing
// tween ends on it.
constexpr float PAGE_LIMIT = 320;
constexpr float PAGE_SLOP = 5;
// A touch that moved less than this has its speed taken as 0, so a quick twitch can't turn the
// page.
constexpr float PAGE_FLING_MIN = 30;
constexpr float PAGE_TWEEN = 0.1f;
constexpr const char* AUTO_SET_QUESTION =
    "With [m]Auto-Set[/m], [m]pieces[/m] set when you lift your finger. Turn on?";

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
void setLabel(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}
// Here tag 0 is the normal look and tag 1 the pressed one, the reverse of the item slot buttons. A
// null button is ignored, so callers can pass a failed hit straight in.
void showLook(eng::Node* button, bool pressed) {
    if (!button) return;
    if (eng::Node* normal = button->getChildByTag(0)) normal->setVisible(!pressed);
    if (eng::Node* down = button->getChildByTag(1)) down->setVisible(pressed);
}
// A toggle's two looks each hold an "on" (tag 0) and an "off" (tag 1) child.
void showToggle(eng::Node* button, bool on) {
    if (!button) return;
    // Both looks are set, because showLook only swaps which one is visible. The state then reads
    // the same whether the button is pressed or not.
    for (int look : {0, 1}) {
        eng::Node* node = button->getChildByTag(look);
        if (!node) continue;
        if (eng::Node* onNode = node->getChildByTag(0)) onNode->setVisible(on);
        if (eng::Node* offNode = node->getChildByTag(1)) offNode->setVisible(!on);
    }
}
// Our assets have no portraits: each is a coloured square with the person's initial, named
// after the picture it stands for.
eng::Node* portrait(const char* file, const char* initial, eng::Color3B colour) {
    auto* square = eng::LayerColor::create(eng::Color4B(colour.r, colour.g, colour.b, 255), 26, 26);
    // With the anchor respected, the square is centred on the position it is given. The initial
    // sits at 13, 13, the middle of the 26 by 26 square.
    square->setIgnoreAnchorPointForPosition(false);
    square->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    square->setName(file);
    auto* label = eng::LabelTTF::create(initial, "", 14, eng::Size(), eng::TextHAlignment::CENTER);
    label->setPosition(13, 13);
    square->addChild(label);
    return square;
}

}  // namespace

// --- options ---

std::vector<eng::Node*> PuzzleSidebar::optionButtons() const {
    // The buttons tested for touches. The first match wins, so the order matters where two
    // overlap. It also holds the quest button, which buildOptionsBar neither moves nor hides.
    return {_quitApplicationBtn, _muteSfxBtn, _muteMusicBtn, _debugMenuBtn, _storyDebugBtn,
            _quitGameBtn,        _runAwayBtn, _restartBtn,   _statsQuestBtn, _autoSetBtn};
}

// Gathers the buttons under the bar's content, hides them all, and then stacks those that fit the
// mode upwards from the anchor.
void PuzzleSidebar::buildOptionsBar() {
    if (!_optionsBar) return;
    _optionsBar->setLocalZOrder(0);
    eng::Node* content = _barContents[ZelbarEnums::TAB_OPTIONS];
    for (eng::Node* button : {_runAwayBtn, _debugMenuBtn, _storyDebugBtn, _quitGameBtn, _restartBtn,
                              _quitApplicationBtn, _muteSfxBtn, _muteMusicBtn, _autoSetBtn}) {
        if (!button) continue;
        if (content && button->getParent() != content) {
            // Keeps the button alive between its two parents. Its place is converted before the
            // removal, which would lose the old parent.
            button->retain();
            const eng::Vec2 place = content->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
            button->removeFromParentAndCleanup(false);
            button->setPosition(place);
            content->addChild(button);
            button->release();
        }
        button->setVisible(false);
    }
    // The order of this list is the order on the screen, from the anchor upwards. The two mute
    // buttons come first in either mode.
    std::vector<eng::Node*> shown = {_muteSfxBtn, _muteMusicBtn};
    if (_mode == ZelbarEnums::SIDEBAR_MAP) {
        shown.push_back(_quitGameBtn);
        shown.push_back(_quitApplicationBtn);
        if (MapBuildSwitches::MAP_DEBUG) {
            shown.push_back(_debugMenuBtn);
            shown.push_back(_storyDebugBtn);
        }
    } else {
        shown.push_back(_runAwayBtn);
        shown.push_back(_restartBtn);
    }
    // The anchor may hang under another node, so its place is brought into the content's space. On
    // the map the buttons then stand at 0, 50, 100 and 150 above it, and with the debug pair also
    // at 200 and 250.
    eng::Vec2 place = _optionsBtnAnchor && content
                          ? content->convertToNodeSpace(_optionsBtnAnchor->getParent()->convertToWorldSpace(
                                _optionsBtnAnchor->getPosition()))
                          : eng::Vec2();
    for (eng::Node* button : shown) {
        // A missing button is skipped before the step is added, so it leaves no gap in the stack.
        if (!button) continue;
        button->setPosition(place);
        button->setVisible(true);
        place.y += OPTION_STEP;
    }
    refreshToggles();
    releaseOptionButtons();
}

// Reads the real settings each time and keeps no copy, so it has to be called after each change to
// them. Without an audio manager both sounds are shown as on.
void PuzzleSidebar::refreshToggles() {
    AudioManager* audio = AudioStatic::manager();
    showToggle(_muteSfxBtn, !(audio && audio->isSFXMuted()));
    showToggle(_muteMusicBtn, !(audio && audio->isMusicMuted()));
    showToggle(_autoSetBtn, DrawOptions::taplessSet);
}

void PuzzleSidebar::releaseOptionButtons() {
    for (eng::Node* button : optionButtons()) showLook(button, false);
}

// Follows the finger: all buttons are released before the one under it is pressed, so at most one
// looks pressed, and none when the finger is beside them.
void PuzzleSidebar::pressOptionButton(eng::Touch* touch) {
    eng::Node* hit = nullptr;
    for (eng::Node* button : optionButtons())
        if (!hit && isOnScreenTouchInside(touch, button)) hit = button;
    releaseOptionButtons();
    showLook(hit, true);
}

// Performs the action of the button under the lifted finger, found the same way as in
// pressOptionButton. Most actions are only posted as notifications; the mutes and auto-set are
// changed here.
void PuzzleSidebar::actOnOptionButton(eng::Touch* touch) {
    eng::Node* hit = nullptr;
    for (eng::Node* button : optionButtons())
        if (!hit && isOnScreenTouchInside(touch, button)) hit = button;
    AudioManager* audio = AudioStatic::manager();
    // A touch beside the buttons does nothing but still reaches the release at the end.
    if (!hit) {
    } else if (hit == _quitApplicationBtn) {
        AudioStatic::startEvent(AudioManager::FX_Button);
        post(Notifications::EXIT_APPLICATION_BUTTON_TAPPED);
    } else if (hit == _muteSfxBtn) {
        // The setting is flipped before the click sound starts, so the sound is played under the
        // new setting.
        if (audio) audio->muteFXToggle(true);
        AudioStatic::startEvent(AudioManager::FX_MuteButton);
        refreshToggles();
    } else if (hit == _muteMusicBtn) {
        if (audio) audio->muteMXToggle(true);
        AudioStatic::startEvent(AudioManager::FX_MuteButton);
        refreshToggles();
    } else if (hit == _debugMenuBtn) {
        post(Notifications::DEBUG_MENU_BUTTON_TAPPED);
    } else if (hit == _storyDebugBtn) {
        post(Notifications::STORY_DEBUG_BUTTON_TAPPED);
    } else if (hit == _quitGameBtn) {
        AudioStatic::startEvent(AudioManager::FX_Button);
        post(Notifications::QUIT_GAME_BUTTON_TAPPED);
    } else if (hit == _runAwayBtn) {
        AudioStatic::startEvent(AudioManager::FX_Button);
        post(Notifications::RUN_AWAY_BUTTON_TAPPED);
    } else if (hit == _restartBtn) {
        AudioStatic::startEvent(AudioManager::FX_Button);
        // The countdown sound is stopped before the restart is announced, so it doesn't run on
        // into the new attempt.
        if (audio) audio->stopEvent(AudioManager::FX_Countdown);
        post(Notifications::RESTART_BUTTON_TAPPED);
    } else if (hit == _statsQuestBtn) {
        // The open tab is sent back before the quest description is requested.
        tweenFromTab(_currentTabOpen);
        post(Notifications::QUEST_DESCRIPTION_BUTTON_TAPPED);
    } else if (hit == _autoSetBtn) {
        // Turning auto-set off takes effect at once. Turning it on asks first, and the setting
        // changes only in onAutoSetConfirmed.
        if (DrawOptions::taplessSet) {
            DrawOptions::taplessSet = false;
            refreshToggles();
        } else {
            AreYouSurePopup::createNew(this, static_cast<eng::CallHandler>(&PuzzleSidebar::onAutoSetConfirmed),
                                       static_cast<eng::CallHandler>(&PuzzleSidebar::onAutoSetDeclined),
                                       AUTO_SET_QUESTION, true);
        }
    }
    releaseOptionButtons();
}

void PuzzleSidebar::onAutoSetConfirmed() {
    DrawOptions::taplessSet = true;
    refreshToggles();
}

// Flips auto-set in either direction without the question the button asks, so using it twice
// restores the setting. The argument is not needed.
void PuzzleSidebar::onRusherRingUsed(eng::Ref*) {
    DrawOptions::taplessSet = !DrawOptions::taplessSet;
    refreshToggles();
}

// --- stats ---

void PuzzleSidebar::buildStatsBar() {
    // Fills the stats bar from the player and the inventory. It exists on the map only; in the
    // other modes both the bar and its tab are hidden and nothing else is done.
    if (!_statsBar) return;
    if (_mode != ZelbarEnums::SIDEBAR_MAP) {
        _statsBar->setVisible(false);
        if (_statsTab) _statsTab->setVisible(false);
        return;
    }
    _statsBar->setVisible(true);
    _statsBar->setLocalZOrder(0);
    eng::Node* content = _barContents[ZelbarEnums::TAB_STATS];
    if (_statsContent && content && _statsContent->getParent() != content) {
        // Retained for the move between parents, with the place converted first so that the
        // content stays where it was on the screen.
        _statsContent->retain();
        const eng::Vec2 place =
            content->convertToNodeSpace(_statsContent->getParent()->convertToWorldSpace(_statsContent->getPosition()));
        _statsContent->removeFromParentAndCleanup(false);
        _statsContent->setPosition(place);
        content->addChild(_statsContent);
        _statsContent->release();
    }
    Player* player = _hub ? _hub->getPlayer() : nullptr;
    // Without a player the labels keep the text they already have.
    if (!player) return;
    setLabel(_statsNameLbl, player->getName());
    setLabel(_enduranceNumLbl, std::to_string(player->getEndurance()));
    setLabel(_knowledgeNumLbl, std::to_string(player->getKnowledge()));
    setLabel(_attributesNumLbl, std::to_string(player->getAttributePoints()));
    setLabel(_statsGoldNumLbl, " x " + std::to_string(_inventory ? _inventory->getGold() : 0));
    const int needed = player->getXpToNextLevel();
    setLabel(_statsXpNumLbl, "XP:    " + std::to_string(player->getXp()) + " / " + std::to_string(needed));
    if (_statsXpFill) {
        // The scale found here is taken as that of a full bar, so it must be at its full value on
        // entry. At full scale 2, 30 of 120 XP gives 0.5. A next level that needs 0 XP empties the
        // bar instead of dividing by zero.
        const float full = _statsXpFill->getScaleX();
        _statsXpFill->setScaleX(needed > 0 ? full * float(player->getXp()) / float(needed) : 0);
    }
    setLabel(_statsLvlLbl, std::to_string(player->getLevel()));
    if (_statsProfilePicAnchor) {
        // Cleared first, so filling the bar again doesn't pile up portraits.
        _statsProfilePicAnchor->removeAllChildren();
        const Element& powers = player->getUnlockedPowers();
        std::vector<eng::Node*> companions;
        if (powers.hasRed()) companions.push_back(portrait("notification-button_hana.png", "H", {200, 70, 60}));
        if (powers.hasYellow()) companions.push_back(portrait("notification-button_bukki.png", "B", {220, 190, 60}));
        // One place for each of the two possible companions, filled from the left. A lone
        // companion takes the left place, whichever it is; a third would need another entry here.
        const eng::Vec2 places[] = {{-27, -3}, {27, -3}};
        for (size_t i = 0; i < companions.size(); ++i) {
            companions[i]->setPosition(places[i]);
            companions[i]->setScale(0.85f);
            _statsProfilePicAnchor->addChild(companions[i]);
        }
        eng::Node* own = player->getIsMale() ? portrait("notification-button_noah.png", "N", {70, 110, 200})
                                             : portrait("notification-button_freya.png", "F", {70, 110, 200});
        _statsProfilePicAnchor->addChild(own);
    }
}

// --- element pages ---

void PuzzleSidebar::setUpElementPages() {
    // Builds the list of colours the player can switch between, own colour first, and picks the
    // one to start with. Must run before the page drags, which rely on _elements and
    // _elementSwitchingEnabled.
    _elements.clear();
    Player* player = _hub ? _hub->getPlayer() : nullptr;
    if (player) {
        const Element& own = player->getElement();
        const Element& powers = player->getUnlockedPowers();
        auto held = [&](int e) {
            return e == ZelbarEnums::PRIMARY_RED ? powers.hasRed()
                   : e == ZelbarEnums::PRIMARY_YELLOW ? powers.hasYellow()
                                                      : powers.hasBlue();
        };
        // The player's own colour leads and the others follow in a fixed order. An element that is
        // neither pure blue nor pure red falls into the yellow case.
        std::vector<int> order;
        if (own.isPureBlue()) order = {ZelbarEnums::PRIMARY_BLUE, ZelbarEnums::PRIMARY_RED, ZelbarEnums::PRIMARY_YELLOW};
        else if (own.isPureRed()) order = {ZelbarEnums::PRIMARY_RED, ZelbarEnums::PRIMARY_BLUE, ZelbarEnums::PRIMARY_YELLOW};
        else order = {ZelbarEnums::PRIMARY_YELLOW, ZelbarEnums::PRIMARY_RED, ZelbarEnums::PRIMARY_BLUE};
        // The leading colour is added without asking whether it is unlocked; the rest need the
        // power. A pure red player who holds only blue besides gets red, blue.
        _elements.push_back(order[0]);
        for (size_t i = 1; i < order.size(); ++i)
            if (held(order[i])) _elements.push_back(order[i]);
    }
    // Without a player the list would be empty. Blue fills it, so front() below is valid.
    if (_elements.empty()) _elements.push_back(ZelbarEnums::PRIMARY_BLUE);
    // The last colour is taken up again only if it was used since loading and this player still
    // has it.
    const bool remembered = hasBeenUsedInPuzzleSinceLoad &&
                            std::find(_elements.begin(), _elements.end(), lastUsedPrimaryElement) != _elements.end();
    // Forced, because _currentElement may already equal the choice, and the toolbox and the pages
    // still have to be set up for it.
    switchToElement(remembered ? lastUsedPrimaryElement : _elements.front(), true);
    _elementSwitchingEnabled = _elements.size() >= 2;
}

// Goes round in a circle: in blue, red, yellow, the one after yellow is blue. A colour that isn't
// in the list leads to the first entry, and an empty list returns the colour unchanged.
int PuzzleSidebar::nextElement(int from) const {
    auto at = std::find(_elements.begin(), _elements.end(), from);
    // The iterator is advanced only if the first test failed, so it never steps past the end.
    if (at == _elements.end() || ++at == _elements.end()) return _elements.empty() ? from : _elements.front();
    return *at;
}

// The same circle backwards: before blue comes yellow. An unknown colour leads to the last entry.
// With two colours, next and previous are the same.
int PuzzleSidebar::previousElement(int from) const {
    auto at = std::find(_elements.begin(), _elements.end(), from);
    if (at == _elements.end()) return _elements.empty() ? from : _elements.back();
    return at == _elements.begin() ? _elements.back() : *(at - 1);
}

// The one place in this file where the colour changes. Choosing the current one does nothing
// unless forced. The new colour is stored before the pages are redrawn, since they are derived
// from it.
void PuzzleSidebar::switchToElement(int element, bool force) {
    if (element == _currentElement && !force) return;
    _currentElement = element;
    lastUsedPrimaryElement = ZelbarEnums::PrimaryElements(element);
    if (_toolbox) _toolbox->goToElement(ZelbarEnums::PrimaryElements(element), force);
    refreshElementPages();
    // The payload lives on the stack, so listeners must read the number during the notification
    // and not keep the pointer.
    eng::Integer payload(element);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ELEMENT_SWITCHED, &payload);
}

void PuzzleSidebar::refreshElementPages() {
    if (!_elementPages) return;
    // After a page turn the strip stands at 320 or -320. It jumps back to 0 in the same step in
    // which the pages are relabelled, so the player sees the new colour stay in the middle.
    _elementPages->setPositionY(0);
    const int current = _currentElement, next = nextElement(current), previous = previousElement(current);
    // Part 1 of each page holds the colour it stands for: previous, current, next. In blue, red,
    // yellow with blue current, the middle page reads yellow, blue, red.
    const std::pair<eng::Node*, std::array<int, 3>> pages[] = {{_elementPageTop, {next, previous, previous}},
                                                               {_elementPageMiddle, {previous, current, next}},
                                                               {_elementPageBottom, {next, next, previous}}};
    // A part's children: 0 red, 1 blue, 2 yellow, 3 the corruption mark.
    auto childFor = [](int element) {
        return element == ZelbarEnums::PRIMARY_RED ? 0 : element == ZelbarEnums::PRIMARY_BLUE ? 1 : 2;
    };
    for (const auto& [page, parts] : pages) {
        if (!page) continue;
        for (int part = 0; part < 3; ++part) {
            eng::Node* node = page->getChildByTag(part);
            if (!node) continue;
            for (int child = 0; child < 3; ++child)
                if (eng::Node* look = node->getChildByTag(child)) look->setVisible(child == childFor(parts[part]));
            // The mark depends on the colour shown and not on the part, so a corrupted colour
            // carries it wherever it appears.
            const bool corrupted =
                std::find(_corruptedElements.begin(), _corruptedElements.end(), parts[part]) != _corruptedElements.end();
            if (eng::Node* mark = node->getChildByTag(3)) mark->setVisible(corrupted);
        }
    }
}

// Marks the colour in use as corrupted. Repeated entries do no harm, as the list is only searched
// for membership.
void PuzzleSidebar::onToolboxElementCorrupted(eng::Ref*) {
    _corruptedElements.push_back(_currentElement);
    refreshElementPages();
}

void PuzzleSidebar::processElementPageDrag(eng::Touch* touch) {
    // Pages turn only in a puzzle, with no tab open and at least two colours to choose from.
    if (isTabOpen() || !_elementSwitchingEnabled || _mode != ZelbarEnums::SIDEBAR_PUZZLE || !_elementPages) return;
    const float y = touch->getLocation().y;
    if (!_elementPagesDragging) {
        if (std::fabs(y - touch->getStartLocation().y) <= PAGE_SLOP) return;
        _elementPagesDragging = true;
        // As with the items, the offset makes the strip start from where it is. A drag recognised
        // at y 306 stores -306, so a finger at 400 puts the strip at 94.
        _elementPagesDragOffset = _elementPages->getPositionY() - y;
    }
    _elementPages->setPositionY(std::clamp(y + _elementPagesDragOffset, -PAGE_LIMIT, PAGE_LIMIT));
}

void PuzzleSidebar::endElementPageDrag(eng::Touch* touch) {
    if (!_elementPagesDragging || !_elementPages) return;
    _elementPagesDragging = false;
    const float dy = touch->getLocation().y - touch->getStartLocation().y;
    const float elapsed = _totalTime - _touchBeganTime;
    // Mean speed over the whole touch. A move of 20 counts as 0 however fast it was, and so does a
    // touch with no elapsed time.
    const float speed = std::fabs(dy) < PAGE_FLING_MIN || elapsed <= 0 ? 0 : dy / elapsed;
    const float g = ZelbarUtilities::getAspectRatio() == 0 ? 91.43f : 106.67f;
    const float y = _elementPages->getPositionY();
    float target = 0;
    int element = _currentElement;
    // Distance or speed alone is enough to turn the page. Upwards is tested first, so a strip
    // already past g goes to the next colour even if the speed points down. At 95 the page turns
    // where g is 91.43 but not where it is 106.67, unless the speed is high enough.
    if (y >= g || speed >= Y_SWIPE_SPEED_THRESH) {
        target = PAGE_LIMIT;
        element = nextElement(_currentElement);
    } else if (y <= -g || speed <= -Y_SWIPE_SPEED_THRESH) {
        target = -PAGE_LIMIT;
        element = previousElement(_currentElement);
    }
    // The strip is already there, for example held at the drag limit, so the switch needs no
    // tween.
    if (y == target) {
        switchToElement(element, false);
        return;
    }
    // Names the colour the tween is heading for while it runs; the callback sets it back to
    // NO_ELEMENT before switching.
    _elementTweeningTo = element;
    // The switch waits for the end of the tween, because redrawing the pages puts the strip back
    // to 0 and would cut the movement short. With at least two colours a full turn leads to a
    // different one, so switchToElement doesn't skip that reset.
    _elementPages->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::MoveTo::create(PAGE_TWEEN, eng::Vec2(_elementPages->getPositionX(), target)), 2),
        eng::CallFunc::create([this, element] {
            _elementTweeningTo = NO_ELEMENT;
            switchToElement(element, false);
        })));
}

// --- bail-out ---

void PuzzleSidebar::startBailoutMode() {
    // Opens the options tab and points at the restart and run-away buttons. In the tutorial,
    // puzzles of authored type 1 are left out altogether.
    StateManager* state = StateManager::_instance;
    if (state && state->inTutorial && _hub && _hub->getCurrentPuzzle() &&
        _hub->getCurrentPuzzle()->getAuthoredPuzzleType() == AuthoredPuzzle::Type(1))
        return;
    tweenToTab(ZelbarEnums::TAB_OPTIONS);
    eng::Node* buttons[] = {_restartBtn, _runAwayBtn};
    for (int i = 0; i < 2; ++i) {
        if (!buttons[i]) continue;
        // An indicator is created once and kept as a child of its button. endBailoutMode only
        // hides it, so a later start shows the same one. If the layout fails to load, the entry
        // stays null and that button goes without.
        if (!_bailoutIndicators[i]) {
            _bailoutIndicators[i] = SpriteLoader::loadLayout("ButtonIndicator.layout");
            if (!_bailoutIndicators[i]) continue;
            const eng::Size size = buttons[i]->getContentSize();
            _bailoutIndicators[i]->setPosition(size.width / 2, size.height / 2);
            buttons[i]->addChild(_bailoutIndicators[i], 10);
        }
        _bailoutIndicators[i]->setVisible(true);
    }
    const bool inTutorialNow = state && state->inTutorial;
    // Same order as the buttons above: index 0 is restart, 1 is run-away. Only the second text
    // depends on the tutorial.
    const char* texts[] = {"RESTART", inTutorialNow ? "SKIP TUTORIAL" : "RETREAT"};
    for (int i = 0; i < 2; ++i) {
        if (!_bailoutIndicators[i]) continue;
        if (auto* label = dynamic_cast<eng::LabelTTF*>(_bailoutIndicators[i]->getChildByName("label"))) {
            label->setString(texts[i]);
            label->enableShadow(eng::Size(2, -2), 0.9f, 2);
        }
    }
    // Set before the labels are refreshed, as they stay hidden while the mode is off.
    _bailoutMode = true;
    refreshBailoutLabels();
}

// The texts show only in bail-out mode, with the options tab open, and until the player has
// restarted or retreated once. Only the label is switched; the rest of the indicator stays as it
// was. Must be called again when one of these conditions changes.
void PuzzleSidebar::refreshBailoutLabels() {
    StateManager* state = StateManager::_instance;
    const bool used = state && (state->hasRestartedPuzzle || state->hasRetreatedPuzzle);
    const bool show = _bailoutMode && !used && _currentTabOpen == ZelbarEnums::TAB_OPTIONS;
    for (eng::Node* indicator : _bailoutIndicators)
        if (indicator)
            if (eng::Node* label = indicator->getChildByName("label")) label->setVisible(show);
}

// Hides the whole indicators, labels included, but keeps them for the next start.
void PuzzleSidebar::endBailoutMode() {
    for (eng::Node* indicator : _bailoutIndicators)
        if (indicator) indicator->setVisible(false);
    _bailoutMode = false;
}
