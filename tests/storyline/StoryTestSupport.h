// Story director tests: fake story screens and scenes that record what was shown, and story
// events whose tests and hooks a test sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/util/SceneRegistry.h"
#include "game/save/GameSaves.h"
#include "storyline/Conversation.h"
#include "story/GlobalPosition.h"
#include "storyline/Slideshow.h"
#include "storyline/StoryDirector.h"
#include "storyline/StoryScreens.h"
#include "support/GameTest.h"

namespace gftest {

// Lets a test drive the director without real dialogue, slides or scenes. StoryDirectorTest
// installs the recording factories and a fresh director, and add registers a ScriptedEvent and
// hands it back, so the test can set its public fields. When the director queries or notifies the
// event, the overrides answer from those fields and write most hooks to heard, while ShownScreens
// logs the screens that result. The test ends a story screen itself through closeLastScreen, as
// the empty scenes do nothing.
class FakeConversation : public Conversation {
    void createSteps() override {}
};

// What was shown, in order: "conversation 0 of 4", "slideshow 1 of 4", "scene 1".
struct ShownScreens {
    std::vector<std::string> shown;
    std::vector<StoryScreenObserver*> observers;  // of the story screens, in order
    // Gets an entry for conversations only, so once a slideshow has been shown its indexes no
    // longer line up with those of observers.
    std::vector<bool> poseVoices;

    // The lambdas capture this, so the struct has to stay at the same address for as long as the
    // factories may be called.
    void install() {
        StoryScreens::setDialogueFactory([this](Conversation* c, StoryScreenObserver* o, bool voices) {
            auto* event = dynamic_cast<StoryEvent*>(o);
            shown.push_back("conversation " + std::to_string(indexOf(event->conversations, c)) + " of " +
                            std::to_string(int(event->getName())));
            observers.push_back(o);
            poseVoices.push_back(voices);
            return eng::Scene::create();
        });
        StoryScreens::setSlideshowFactory([this](Slideshow* s, StoryScreenObserver* o) {
            auto* event = dynamic_cast<StoryEvent*>(o);
            shown.push_back("slideshow " + std::to_string(indexOf(event->slideshows, s)) + " of " +
                            std::to_string(int(event->getName())));
            observers.push_back(o);
            return eng::Scene::create();
        });
        for (ZelbarEnums::SceneName name : {ZelbarEnums::ELEMENT_SELECTION, ZelbarEnums::MAP, ZelbarEnums::PUZZLE,
                                            ZelbarEnums::HAVEN})
            SceneRegistry::setFactory(name, [this, name] {
                shown.push_back("scene " + std::to_string(int(name)));
                return eng::Scene::create();
            });
    }
    // The story screen on show closes.
    void closeLastScreen() { observers.back()->onStoryScreenComplete(); }

    // Matches by pointer, so two conversations with equal content still get different indexes; -1
    // means the event does not own the item.
    template <class T>
    static int indexOf(const std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return int(i);
        return -1;
    }
};

// A story event whose trigger answer, hooks and dependencies the test sets.
class ScriptedEvent : public StoryEvent {
public:
    // Fills the event with empty conversations and one-slide slideshows, because the recorders
    // need real list entries to number. Counts of 2 and 1 can yield "conversation 0",
    // "conversation 1" and "slideshow 0".
    explicit ScriptedEvent(Name name, int conversationCount = 0, int slideshowCount = 0) : _name(name) {
        for (int i = 0; i < conversationCount; ++i) addConversation(new FakeConversation());
        for (int i = 0; i < slideshowCount; ++i) addSlideshow(new Slideshow(nullptr, {"Slide"}));
    }
    Name getName() const override { return _name; }

    // This and the next three queries share one flag and ignore their arguments, so with triggers
    // set the event fires at whichever occasion the director asks about first.
    bool isTriggeredAtMapLocation() override { return triggers; }
    bool isTriggeredOnLaunchMapPuzzle(PuzzleType::Type) override { return triggers; }
    bool isTriggeredOnEnterHaven(WorldTile::HavenTypes) override { return triggers; }
    bool isTriggeredOnSolvePuzzle() override { return triggers; }
    void onTriggered() override {
        if (whenTriggered) whenTriggered(*this);
    }
    // The log entry is written before the callback runs, so anything the callback sets off is
    // logged after it.
    void onExitConversation(int index) override {
        heard.push_back("exit conversation " + std::to_string(index));
        if (whenConversationExits) whenConversationExits(*this);
    }
    void onExitSlideshow(int index) override { heard.push_back("exit slideshow " + std::to_string(index)); }
    void onExitHaven() override {
        heard.push_back("exit haven");
        if (whenExitingHaven) whenExitingHaven(*this);
    }
    void onSolvePuzzle() override { heard.push_back("solved"); }
    // Unlike the other hooks here, this one goes on to the base class, so the standard handling of
    // a defeat still takes place.
    void onDefeatedInPuzzle() override {
        heard.push_back("defeated");
        StoryEvent::onDefeatedInPuzzle();
    }
    // Several events can point at the same vector, which then holds their numbers in the order of
    // completion; with a null pointer nothing is recorded.
    void onCompleted() override {
        if (completions) completions->push_back(int(_name));
    }
    // Ignores the list it is given and copies the test's two lists at the moment of the call, so
    // they must be filled beforehand; later changes to them do not reach the event.
    void setupStoryDependencies(const std::vector<Name>&) override {
        eventsToActivate = activates;
        eventsToDeactivate = deactivates;
    }
    // Without the flag questLocation is left untouched, which lets a test have events with and
    // without a place on the map.
    void createQuestLocation() override {
        if (hasQuestLocation) questLocation = new GlobalPosition({16, 29}, {0, 2});
    }

    bool triggers = false;
    bool hasQuestLocation = false;
    std::vector<Name> activates, deactivates;
    std::function<void(ScriptedEvent&)> whenTriggered, whenConversationExits, whenExitingHaven;
    std::vector<std::string> heard;
    // Owned by the test; it must outlive the event's last completion.
    std::vector<int>* completions = nullptr;

private:
    Name _name;
};

class StoryDirectorTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        director = new StoryDirector();
        // The new director is made the single instance before any screen or event exists, so code
        // that looks it up finds the same object as the test.
        StoryDirector::_instance = director;
        screens.install();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        SceneRegistry::clear();
        GameTest::TearDown();
    }
    // The event is created on the heap and handed to the director; this fixture never deletes it.
    // The returned reference is for setting the fields after registration.
    ScriptedEvent& add(StoryEvent::Name name, int conversations = 0, int slideshows = 0) {
        auto* event = new ScriptedEvent(name, conversations, slideshows);
        director->addStoryEventToLibrary(event, nullptr);
        return *event;
    }

    StoryDirector* director = nullptr;  // the single instance's (reset by the fixture)
    ShownScreens screens;
};

}  // namespace gftest
