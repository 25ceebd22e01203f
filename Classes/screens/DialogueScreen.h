// The full-screen scene that plays one conversation: the background of the place, portraits
// sliding into and out of four slots, lines typed out letter by letter under the speaker's
// name, pauses, pictures; a tap finishes a line or goes on. When the conversation has closed
// it tells the story event that started it.
//
// Files: DialogueScreen.cpp (scene, life, bindings, each frame, taps, closing),
// DialogueScreenSteps.cpp (advancing and running the steps).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/LayoutBindings.h"
#include "screens/CharacterSlot.h"
#include "storyline/Conversation.h"
#include "storyline/StoryScreens.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class Scene;
class Sprite;
class Touch;
}  // namespace eng
class StoryScreenObserver;

class DialogueScreen : public eng::Layer, public eng::MemberBinder {
public:
    static constexpr float FADE_DURATION = StoryScreens::DIALOGUE_FADE_DURATION;
    static constexpr float CHARACTERS_PER_SECOND = 50;
    static constexpr float DIALOGUE_FIELD_WIDTH = 413;
    static constexpr float CLOSE_BOX_SECONDS = 0.2f;
    static constexpr int BACKGROUND_Z = -100;
    static constexpr float SKIP_CORNER = 50;
    static constexpr const bool& ALLOW_SKIPPING = StoryScreens::ALLOW_SKIPPING;
    static constexpr int SLOT_COUNT = 4;
    enum SlotIndex { LEFT_FRONT = 0, LEFT_BACK = 1, RIGHT_BACK = 2, RIGHT_FRONT = 3 };
    static constexpr const char* CHANGE_SPEAKER_TIMELINE = "ChangeSpeaker";
    static constexpr const char* TAP_PROMPT_TIMELINE = "TapPromptExcited";
    static constexpr const char* CLOSE_BOX_TIMELINE = "CloseDialogueBox";
    // Dropped from the texture cache when shown: only the tutorial's two conversations use it.
    static constexpr const char* TEMPLE_BACKGROUND = "bg_fraust_temple.png";

    // A new scene holding the screen read from its layout, playing the conversation and
    // telling the observer when it is done (autoreleased; an empty scene, logged, when the
    // layout cannot be read).
    static eng::Scene* scene(Conversation* conversation, StoryScreenObserver* observer, bool playPoseVoices);
    // Offers scene() to the story events (they stand below the screens).
    static void registerScene();

    DialogueScreen();
    ~DialogueScreen() override;
    void init(Conversation* conversation, StoryScreenObserver* observer, bool playPoseVoices);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void advanceToNextStep();
    void runStep(const Conversation::Step& step);
    void startExitConversation();
    bool checkConversationExitConditions() const;
    void onTap(const eng::Vec2& viewPoint);
    // The region and map tile of the running game (none without one).
    static Conversation::Place currentPlace();

    // --- what the tests and the host read ---
    Conversation* getConversation() const { return _conversation; }
    CharacterSlot& getSlot(int index) { return _characterSlots[size_t(index)]; }
    const std::string& getCurrentText() const { return _currentText; }
    float getVisibleCharacters() const { return _visibleCharacters; }
    int getSpeakingSlot() const { return _speakingSlot; }
    bool isWaitingForTap() const { return _waitingForTap; }
    bool isPausing() const { return _pausing; }
    bool isShowingImage() const { return _showingImage; }
    bool isClosing() const { return _closing; }
    bool hasReported() const { return _reported; }
    eng::Sprite* getBackground() const { return _background.get(); }
    const std::vector<std::string>& getCachedTextures() const { return _cachedTextures; }

    static const layoutbind::Table<DialogueScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    eng::Node* _imageSocket = nullptr;
    eng::Node* _slotRB = nullptr;
    eng::Node* _slotRF = nullptr;
    eng::Node* _slotLB = nullptr;
    eng::Node* _slotLF = nullptr;
    eng::Node* _loadingNode = nullptr;
    eng::Sprite* _fadeSprite = nullptr;
    eng::Node* _dialogueBox = nullptr;
    eng::LabelTTF* _nameField = nullptr;
    eng::LabelBMFont* _dialogueField = nullptr;
    eng::Node* _tapPrompt = nullptr;

private:
    int slotOf(Actor::Name actor) const;
    void runLine(const Conversation::Step& step, int slot);
    void runSystemAction(const Conversation::Step& step);
    int runCharacterAction(const Conversation::Step& step, int slot);
    void runAllSlotAnimations();
    void showPreparedLine();
    void updateTapPrompt();
    void stopMusic();

    Conversation* _conversation = nullptr;
    StoryScreenObserver* _observer = nullptr;
    std::array<CharacterSlot, SLOT_COUNT> _characterSlots;
    std::string _currentText = "empty";
    float _visibleCharacters = -1;
    int _speakingSlot = -1;
    bool _playPoseVoices = false;
    bool _waitingForTap = false;
    bool _pausing = false;
    bool _showingImage = false;
    bool _closing = false;
    bool _reported = false;
    float _pauseStart = -1;
    float _pauseDuration = -1;
    kit::RefHolder<eng::Sprite> _imageSprite;
    kit::RefHolder<eng::Sprite> _background;
    std::vector<std::string> _cachedTextures;
};
