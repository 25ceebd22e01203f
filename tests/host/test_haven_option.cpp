// --haven: a new game's haven screen from a script: each building and back to the haven, the
// back button to the map, the haven tile into the haven again; and the inn's story event
// playing its conversation on the story screen's stand-in before the haven comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "hub/frontend/CreditsScreen.h"
#include "launch/NativeEntries.h"
#include "mapscene/MapScreen.h"
#include "screens/HavenScreen.h"
#include "screens/DialogueScreen.h"
#include "storyline/Conversation.h"
#include "storyline/StoryDirector.h"
#include "support/GameTest.h"

namespace {

const HostEnvironment ENV{"/xdg", "/home/p", "", "/src"};

TEST(HavenOption, TakesAHavenNumberTheHelpNames) {
    struct Case {
        const char* value;
        bool accepted;
    };
    for (const Case& c : {Case{"1", true}, Case{"12", true}, Case{"0", false}, Case{"13", false}, Case{"x", false},
                          Case{"-1", false}}) {
        SCOPED_TRACE(c.value);
        HostOptions options;
        std::string error;
        EXPECT_EQ(parseHostOptions({"--haven", c.value}, ENV, options, error), c.accepted) << error;
        if (c.accepted) EXPECT_EQ(options.haven, std::stoi(c.value));
        else EXPECT_NE(error.find("--haven"), std::string::npos);
    }
    EXPECT_NE(hostUsage().find("--haven N"), std::string::npos);
}

// Design points on the default frame (568 x 320): the buildings' centres, the back button, the
// map's welcome popup and the haven tile one row north of the player, who steps off it south.
constexpr const char* SPIRE = "tap 91 165\n";
// The spire screen of a new game: its two explanations tapped through, then its back button.
constexpr const char* SPIRE_BACK = "wait 160\ntap 284 76\nwait 90\ntap 284 76\nwait 70\ntap 44 17\n";
constexpr const char* INN = "tap 227 100\n";
constexpr const char* MARKET = "tap 358 100\n";
constexpr const char* MARKET_BACK = "wait 100\ntap 44 296\n";  // the market screen's back button
constexpr const char* MEMORIAL = "tap 488 100\n";
// The credits: a tap shows their back button, which leads to the haven again.
constexpr const char* CREDITS_BACK = "wait 80\ntap 284 160\nwait 30\ntap 44 294\n";
constexpr const char* BACK = "tap 50 28\n";
constexpr const char* WELCOME_CONTINUE = "tap 284 77\n";
constexpr const char* HAVEN_TILE = "tap 294 196\n";

class HavenRun : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        base = std::filesystem::temp_directory_path() / ("gf_host_haven_" + std::to_string(getpid()));
        std::filesystem::create_directories(base);
    }
    void TearDown() override {
        std::filesystem::remove_all(base);
        GameTest::TearDown();
    }
    HostOptions options(const std::string& script) {
        std::ofstream(base / "script.txt") << script;
        HostOptions o;
        o.dataDir = (base / "data").string();
        o.assetsDir = gftest::sourcePath("");
        o.scriptPath = (base / "script.txt").string();
        o.haven = WorldTileTypes::QUELMAR;
        return o;
    }
    // Whether the running scene shows the screen at the end of the run.
    template <class Screen>
    static HostLoopHooks endsOn(bool& shown) {
        HostLoopHooks hooks;
        hooks.afterRun = [&shown] {
            shown = false;
            if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
                for (eng::Node* child : scene->getChildren()) shown = shown || dynamic_cast<Screen*>(child);
        };
        return hooks;
    }
    std::filesystem::path base;
};

class QuietInnEvent : public StoryEvent {
public:
    Name getName() const override { return TALK_TO_BEASLEY; }
};

// The spire, the market and the memorial (the credits) have their screens, whose back buttons
// lead to the haven again.
TEST_F(HavenRun, EachBuildingLeadsBackToTheHavenAndTheBackButtonToTheMapWhoseHavenTileOpensItAgain) {
    const std::string wait = "wait 80\n";
    const std::string script = "wait 60\n" + std::string(SPIRE) + SPIRE_BACK + wait + INN + wait + MARKET + MARKET_BACK +
                               wait + MEMORIAL + CREDITS_BACK + wait +
                               BACK + "wait 120\n" + WELCOME_CONTINUE + "wait 40\n" + HAVEN_TILE + "wait 120\n";
    bool havenShown = false;
    bool creditsShown = false;
    eng::LogCapture capture;
    // The story's own screens stay out of this round: the inn's event has no conversation and
    // no event waits for the haven's entry.
    EXPECT_EQ(runHost(options(script),
                      [&](const HostOptions&) {
                          auto* director = static_cast<StoryDirector*>(StoryDirector::_instance);
                          director->addStoryEventToLibrary(new QuietInnEvent(), nullptr);
                          director->activeEvents.clear();
                          HostLoopHooks hooks = endsOn<HavenScreen>(havenShown);
                          hooks.beforeFrame = [&creditsShown] {
                              if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
                                  for (eng::Node* child : scene->getChildren())
                                      creditsShown = creditsShown || dynamic_cast<CreditsScreen*>(child);
                              return true;
                          };
                          return hooks;
                      }),
              0);
    NativeEntries::shutdownForTests();
    EXPECT_TRUE(capture.contains("Host: the haven screen of haven 1 is shown"));
    EXPECT_TRUE(capture.contains("MY KNOWLEDGE: 2")) << "the spire's screen";
    EXPECT_TRUE(capture.contains("Shop: the market of haven 1 offers 44 items"));
    EXPECT_TRUE(creditsShown) << "the memorial's credits";
    // The inn's event stayed in progress through the haven and completed on the map.
    EXPECT_TRUE(capture.contains("ACTIVE STORY EVENTS: "));
    EXPECT_TRUE(capture.contains("Transition Type: 5")) << "the map was entered from the haven";
    EXPECT_TRUE(havenShown) << "the haven tile opened the haven screen again";
}

// The innkeeper's event as it will be once its content exists: one short conversation, which
// completes the event when it ends.
class InnEvent : public StoryEvent {
public:
    class Chat : public Conversation {
        void createSteps() override {
            addStep(Actor::BEASLEY, ENTER_LEFT_FRONT, NEUTRAL);
            addStep(Actor::BEASLEY, "Come in from the cold.", HAPPY);
        }
    };
    InnEvent() { addConversation(new Chat()); }
    Name getName() const override { return TALK_TO_BEASLEY; }
    void onTriggered() override { queueConversation(0); }
    void onExitConversation(int) override { complete(false); }
};

// Trigger, queue, story screen, complete through the host: the inn triggers event 2, whose
// conversation plays on the dialogue screen (taps finish the line and close it); its end
// completes the event and a new haven screen follows; the back button leads to the map.
TEST_F(HavenRun, TheInnPlaysItsConversationOnTheDialogueScreenThenTheHavenAgain) {
    const std::string tap = "tap 284 230\nwait 30\n";  // above every building
    const std::string script = "wait 60\n" + std::string(INN) + "wait 120\n" + tap + tap + tap + "wait 90\n" + BACK +
                               "wait 120\n";
    bool mapShown = false, dialogueShown = false;
    eng::LogCapture capture;
    EXPECT_EQ(runHost(options(script),
                      [&](const HostOptions&) {
                          auto* director = static_cast<StoryDirector*>(StoryDirector::_instance);
                          director->addStoryEventToLibrary(new InnEvent(), nullptr);
                          HostLoopHooks hooks = endsOn<MapScreen>(mapShown);
                          hooks.beforeFrame = [&dialogueShown] {
                              if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
                                  for (eng::Node* child : scene->getChildren())
                                      dialogueShown = dialogueShown || dynamic_cast<DialogueScreen*>(child);
                              return true;
                          };
                          return hooks;
                      }),
              0);
    NativeEntries::shutdownForTests();
    EXPECT_TRUE(dialogueShown);
    EXPECT_FALSE(capture.contains("Story stand-in")) << "the dialogue screen is registered";
    EXPECT_EQ(capture.count("ACTIVE STORY EVENTS: 4"), 1u) << "completed once, at its conversation's end";
    EXPECT_TRUE(mapShown);
}

}  // namespace
