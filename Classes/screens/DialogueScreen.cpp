// The dialogue screen's life: the scene, what it does when shown and when it leaves, each
// frame (the end of a pause, the typewriter, the tap prompt), taps and closing.
#include "screens/DialogueScreen.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "world/WorldMap.h"
#include "screens/DialoguePortraits.h"
#include "story/StoryScreenObserver.h"

namespace {
// Plays a conversation from the moment its scene is shown until the observer is told that it is
// over. onEnter sets the stage and runs the first step; after that, update ends pauses and onTap
// answers lines and pictures, both going on through advanceToNextStep. The flags _waitingForTap,
// _pausing and _showingImage record what the screen is waiting for. Closing takes two stages:
// startExitConversation starts the last animations, and update reports once they have ended. init
// has to run before onEnter, which needs the conversation.
constexpr const char* CLOSE_BOX_KEY = "DialogueScreen.closeBox";
}  // namespace

eng::Scene* DialogueScreen::scene(Conversation* conversation, StoryScreenObserver* observer, bool playPoseVoices) {
    return screenkit::layoutScene<DialogueScreen>("DialogueScreen", "dialogue", [&](DialogueScreen* screen) {
        screen->init(conversation, observer, playPoseVoices);
    });
}

void DialogueScreen::registerScene() {
    StoryScreens::setDialogueFactory([](Conversation* conversation, StoryScreenObserver* observer, bool voices) {
        return scene(conversation, observer, voices);
    });
}

DialogueScreen::DialogueScreen() { setTouchMode(TouchMode::OneByOne); }

DialogueScreen::~DialogueScreen() = default;

// Both pointers are kept as they are, without ownership: the conversation is used until onExit,
// and the observer until the closing report.
void DialogueScreen::init(Conversation* conversation, StoryScreenObserver* observer, bool playPoseVoices) {
    _conversation = conversation;
    _observer = observer;
    _playPoseVoices = playPoseVoices;
    if (_conversation) _conversation->init();
}

// bindMember works from this table alone, so a new layout member needs a row here.
const layoutbind::Table<DialogueScreen> DialogueScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(DialogueScreen, _imageSocket),
            GF_LAYOUT_MEMBER(DialogueScreen, _slotRB),
            GF_LAYOUT_MEMBER(DialogueScreen, _slotRF),
            GF_LAYOUT_MEMBER(DialogueScreen, _slotLB),
            GF_LAYOUT_MEMBER(DialogueScreen, _slotLF),
            GF_LAYOUT_MEMBER(DialogueScreen, _loadingNode),
            GF_LAYOUT_MEMBER(DialogueScreen, _fadeSprite),
            GF_LAYOUT_MEMBER(DialogueScreen, _dialogueBox),
            GF_LAYOUT_MEMBER(DialogueScreen, _nameField),
            GF_LAYOUT_MEMBER(DialogueScreen, _dialogueField),
            GF_LAYOUT_MEMBER(DialogueScreen, _tapPrompt),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(DialogueScreen);

bool DialogueScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

void DialogueScreen::onEnter() {
    eng::Layer::onEnter();
    // Returning here leaves updates unscheduled and touches not enabled, so the screen stays idle.
    if (!_conversation) {
        eng::log("DialogueScreen: no conversation to play");
        return;
    }
    if (!_conversation->music.empty()) AudioStatic::startEvent(_conversation->music);
    scheduleUpdate();
    setTouchEnabled(true);

    // The order has to match SlotIndex: left front 0, left back 1, right back 2, right front 3.
    // runCharacterAction picks slots by those numbers.
    eng::Node* slotNodes[SLOT_COUNT] = {_slotLF, _slotLB, _slotRB, _slotRF};
    for (int i = 0; i < SLOT_COUNT; ++i) _characterSlots[size_t(i)].setSlotNode(slotNodes[i]);

    if (_dialogueBox) _dialogueBox->setVisible(false);
    if (_tapPrompt) _tapPrompt->setVisible(false);
    if (_dialogueField) {
        // A field scaled to 0.5 gets a width of 206.5.
        _dialogueField->setWidth(DIALOGUE_FIELD_WIDTH * _dialogueField->getScaleX());
        _dialogueField->setString("");
        TextFormatting::formatBitmapLabel(_dialogueField);
    }
    if (_nameField) _nameField->setString("");

    _background.reset(_conversation->loadBackgroundSprite(currentPlace()));
    // Comes after the background is loaded, so that an entry made by that load is dropped too.
    eng::TextureCache::getInstance()->removeTextureForKey(TEMPLE_BACKGROUND);
    if (_background) {
        const eng::Size screen = eng::Director::getInstance()->getWinSize();
        _background->setPosition(eng::Vec2(screen.width / 2, screen.height / 2));
        addChild(_background.get(), BACKGROUND_Z);
    }

    const GameManager* hub = GameManager::_instance;
    const bool male = hub && hub->getPlayer() && hub->getPlayer()->getIsMale();
    for (Actor::Name actor : _conversation->getCharacterNames()) {
        for (const std::string& image : DialoguePortraits::images(actor, male)) {
            eng::TextureCache::getInstance()->addImage(image);
            // Noted so that onExit can drop the same textures from the cache.
            _cachedTextures.push_back(image);
        }
    }
    // Has to come last: the first step may already fill the fields, show the box and bring
    // portraits into the slots prepared above.
    advanceToNextStep();
}

// Region and tile are filled in separately, so either can be set without the other; what is not
// found keeps its default.
Conversation::Place DialogueScreen::currentPlace() {
    Conversation::Place place;
    const GameManager* hub = GameManager::_instance;
    if (!hub) return place;
    if (const WorldMap* world = hub->getWorldMap()) place.region = world->getCurrentRegion();
    if (const WorldTile* tile = hub->getCurrentMapTile()) place.tile = tile->getType();
    return place;
}

void DialogueScreen::onExit() {
    stopMusic();
    // Stops the end callbacks of exits still under way, so they do not reach the slots after the
    // screen has left.
    for (CharacterSlot& slot : _characterSlots) slot.cleanup();
    unscheduleUpdate();
    unscheduleAllTimers();
    for (const std::string& image : _cachedTextures) eng::TextureCache::getInstance()->removeTextureForKey(image);
    _cachedTextures.clear();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::Layer::onExit();
}

void DialogueScreen::stopMusic() {
    if (!_conversation || _conversation->music.empty()) return;
    AudioManager* audio = AudioStatic::manager();
    // Kept as an int until checked, because a negative result means there is no event to stop.
    const int event = AudioManager::eventForPath(_conversation->music);
    if (audio && event >= 0) audio->stopEvent(AudioManager::Event(event));
}

void DialogueScreen::update(float dt) {
    eng::Layer::update(dt);
    if (_closing && checkConversationExitConditions()) {
        // Ends the frame updates, so the observer is told only once.
        unscheduleUpdate();
        _reported = true;
        if (_observer) _observer->onStoryScreenComplete();
        // No member is used after the observer's call, whatever it does with this screen.
        return;
    }
    // Measured on the clock and not by adding up dt: a pause of 1.5 s begun at 10 s ends on the
    // first frame after 11.5 s.
    if (_pausing && ZelbarTime::getSeconds() > _pauseStart + _pauseDuration) {
        // Cleared before advancing, because the next step may start a pause of its own and that
        // flag must survive.
        _pausing = false;
        if (_loadingNode) _loadingNode->setVisible(false);
        advanceToNextStep();
    }
    if (GameManager::_instance) GameManager::_instance->update(dt);
    if (_dialogueField && !_dialogueField->getString().empty()) {
        // The count is a float because one frame adds less than a letter: at 50 a second, 1/60 s
        // adds about 0.83. The cap sets it to exactly the text's length, which updateTapPrompt
        // compares for equality.
        _visibleCharacters = std::min(_visibleCharacters + CHARACTERS_PER_SECOND * dt, float(_currentText.size()));
        ZelbarUtilities::setBMFLabelCharsVisible(_dialogueField, int(_visibleCharacters));
    }
    updateTapPrompt();
}

void DialogueScreen::updateTapPrompt() {
    if (!_tapPrompt) return;
    const bool lineShown = _waitingForTap && _visibleCharacters == float(_currentText.size());
    if (_showingImage || lineShown) {
        // The timeline starts only when the prompt goes from hidden to shown; otherwise it would
        // restart on every frame.
        if (!_tapPrompt->isVisible()) {
            _tapPrompt->setVisible(true);
            eng::playTimeline(this, TAP_PROMPT_TIMELINE);
        }
    } else {
        _tapPrompt->setVisible(false);
    }
}

bool DialogueScreen::handleTouchBegan(eng::Touch*, eng::Event*) { return true; }

void DialogueScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) { onTap(touch->getLocation()); }

void DialogueScreen::onTap(const eng::Vec2& point) {
    // Once closing has begun, a tap can neither advance the conversation nor start the closing
    // again.
    if (_closing) return;
    if (ALLOW_SKIPPING) {
        // On a screen of 480 by 320, the corner is where x is above 430 and the touch's own y is
        // above 270.
        const eng::Size screen = eng::Director::getInstance()->getWinSize();
        // The top-right corner, the view's y running downwards.
        if (point.x > screen.width - SKIP_CORNER && screen.height - point.y < SKIP_CORNER) {
            startExitConversation();
            return;
        }
    }
    if (_showingImage) {
        if (_imageSprite) _imageSprite->removeFromParent();
        _imageSprite.reset();
        // Cleared before advancing; left set, it would stop advanceToNextStep after one step even
        // if that step waits for nothing.
        _showingImage = false;
        advanceToNextStep();
    } else if (_waitingForTap) {
        if (_visibleCharacters < float(_currentText.size())) {
            // The first tap only completes the line: with 20 of 60 letters shown the count jumps
            // to 60, and the next tap goes on.
            _visibleCharacters = float(_currentText.size());
        } else {
            _waitingForTap = false;
            advanceToNextStep();
        }
    }
}

void DialogueScreen::startExitConversation() {
    if (_loadingNode) _loadingNode->setVisible(true);
    _closing = true;
    // Plays the changes recorded since the last wait. The entries and exits started here also
    // delay the report until they finish.
    runAllSlotAnimations();
    if (_dialogueBox && _dialogueBox->isVisible()) {
        eng::playTimeline(this, CLOSE_BOX_TIMELINE);
        // The box stays visible while its closing timeline plays. Hiding it 0.2 s later is what
        // lets checkConversationExitConditions pass.
        screenkit::runOnce(this, CLOSE_BOX_SECONDS, CLOSE_BOX_KEY, [this] {
            if (_dialogueBox) _dialogueBox->setVisible(false);
        });
    }
}

// A visible box or a portrait moving in either direction holds back the end. With neither, the
// next update reports at once.
bool DialogueScreen::checkConversationExitConditions() const {
    if (_dialogueBox && _dialogueBox->isVisible()) return false;
    return std::none_of(_characterSlots.begin(), _characterSlots.end(),
                        [](const CharacterSlot& slot) { return slot.entering || slot.exiting; });
}
