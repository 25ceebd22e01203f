// The dialogue screen playing conversations on the frame clock: the opening pause, lines typed
// out under the speaker's name, taps, stage changes played together at each wait, voices,
// music, the close and the report to the story event; and the slot mends (a play starts
// afresh; an exit and an entry on one slot in one wait window).
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/TextFormatting.h"
#include "hub/GameManager.h"
#include "game/player/BluePlayer.h"
#include "game/save/GameSaves.h"
#include "launch/LaunchSettings.h"
#include "screens/DialogueScreen.h"
#include "story/StoryScreenObserver.h"
#include "storyline/Conversations.h"
#include "support/GameTest.h"

namespace {

using gftest::stepFrames;

// Counts the reports instead of setting a flag, so that a second report for one play shows up as
// 2.
class RecordingObserver : public StoryScreenObserver {
public:
    void onStoryScreenComplete() override { ++completions; }
    int completions = 0;
};

// Lets a test write its conversation inline. The script is held by value, so it can run again when
// the same conversation builds its steps for another play.
class ScriptOf : public Conversation {
public:
    explicit ScriptOf(std::function<void(Conversation&)> script) : _script(std::move(script)) {}
    void createSteps() override { _script(*this); }

private:
    std::function<void(Conversation&)> _script;
};

// A bound on the waiting loops, 20 seconds at 60 frames a second, so a screen that never gets
// there ends in a failed expectation and not in a hang.
constexpr int MAX_FRAMES = 1200;

class DialogueScreenTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The search paths are set before a screen is made, because pictures are looked up by bare
        // names such as hana-serious.png.
        std::vector<std::string> paths;
        for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136))
            paths.push_back(gftest::sourcePath(path));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        // Sound must be up before journal() is used, as that goes through the audio manager.
        AudioStatic::initSoundNow();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        stepFrames(1);
        // Drops whatever starting up has logged, so the counts in a test begin at zero.
        journal().clear();
    }
    void TearDown() override {
        // The screen was given plain pointers to the conversation and the observer. It is
        // replaced, and two frames are run so that it has left, before the conversations are
        // destroyed.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        stepFrames(2);
        conversations.clear();
        // startGame is optional, and deleting a null instance does nothing.
        delete GameManager::_instance;
        GameTest::TearDown();
    }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }

    // A hub with a player named Ash, as a running game has.
    void startGame(bool male = false) {
        GameSaves::isNewGame = true;  // the player keeps the given name and gender
        // The new manager is not kept here: TearDown reaches it through GameManager::_instance and
        // deletes it.
        new GameManager(new BluePlayer("Ash", male, 1, 1, 1), nullptr, nullptr);
        TextFormatting::init("Ash", "she", "her");
    }

    // Shows the conversation and leaves the screen in its opening pause. The scene change takes
    // effect on the next frame, hence the one step before the screen is used. The screen member
    // then refers to this play; a pointer kept from an earlier play may be dead.
    DialogueScreen* play(Conversation* conversation, bool voices = true) {
        eng::Scene* scene = DialogueScreen::scene(conversation, &observer, voices);
        eng::Director::getInstance()->replaceScene(scene);
        stepFrames(1);
        screen = dynamic_cast<DialogueScreen*>(scene->getChildren().at(0));
        return screen;
    }
    // Frames until a line shows (or the screen closes); the number of frames run.
    int untilLine() {
        int frames = 0;
        // The condition is tested before stepping, so the result is 0 when a line is already
        // showing. A caller that must tell a line from the end has to check isClosing afterwards.
        while (!screen->isWaitingForTap() && !screen->isClosing() && frames < MAX_FRAMES) {
            stepFrames(1);
            ++frames;
        }
        return frames;
    }
    void tap() { screen->onTap(eng::Vec2(284, 160)); }
    // Finishes the line shown and goes on to the next one.
    void nextLine() {
        // A line still being typed takes two taps, one to show it whole and one to go on. The
        // check between them holds back the second tap when the first has already led into a pause
        // or the close.
        tap();
        if (screen->isWaitingForTap()) tap();
        stepFrames(1);
        untilLine();
    }
    int untilReported() {
        int frames = 0;
        // Returns at once if a report was already counted, so a test that plays twice must set
        // completions back to 0 first.
        while (observer.completions == 0 && frames < MAX_FRAMES) {
            stepFrames(1);
            ++frames;
        }
        return frames;
    }
    int visibleGlyphs() const {
        int n = 0;
        // Letters are counted on the label, which holds the line without its markup, so the result
        // can be lower than the screen's count of typed characters.
        for (int i = 0; i < screen->_dialogueField->getLetterCount(); ++i)
            n += screen->_dialogueField->getLetter(i)->isVisible();
        return n;
    }
    // For a character's node, a result of 1 means that a single pose picture is showing and no
    // earlier one is left visible beneath it.
    static int visibleChildren(eng::Node* node) {
        int n = 0;
        for (eng::Node* child : node->getChildren()) n += child->isVisible();
        return n;
    }
    std::string runningTimeline() const { return eng::getAnimationManager(screen)->getRunningTimelineName(); }

    // Conversations live as long as the game that plays them (here: the test).
    template <class C>
    C* keep(C* conversation) {
        // The vector owns the conversation from here on; the caller's pointer stays good until
        // TearDown clears it.
        conversations.emplace_back(conversation);
        return conversation;
    }

    std::vector<std::unique_ptr<Conversation>> conversations;
    // A member and not a local of the test, because the screen can still be alive while TearDown
    // runs its last frames.
    RecordingObserver observer;
    DialogueScreen* screen = nullptr;
};

TEST_F(DialogueScreenTest, TheFirstLineFollowsTheOpeningPauseWithTheSpeakersNameAndItsPortrait) {
    startGame();
    Conversation* conversation = keep(new DialogH1F());
    play(conversation);
    EXPECT_TRUE(screen->isPausing());
    EXPECT_TRUE(screen->_loadingNode->isVisible());
    EXPECT_FALSE(screen->_dialogueBox->isVisible());
    const int frames = untilLine();
    EXPECT_EQ(frames, 31);  // past 0.5 s
    EXPECT_FALSE(screen->_loadingNode->isVisible());
    EXPECT_TRUE(screen->_dialogueBox->isVisible());
    EXPECT_EQ(screen->_nameField->getString(), "Beasley");
    EXPECT_EQ(screen->_dialogueField->getString(),
              "I'll admit it: I'm lost. Let's stop at Trevask and ask for directions.");
    // The player is already on stage while Beasley speaks, so the slots tell who is present and
    // getSpeakingSlot tells whose line it is.
    EXPECT_EQ(screen->getSlot(DialogueScreen::RIGHT_FRONT).actor, Actor::PLAYER);
    EXPECT_EQ(screen->getSlot(DialogueScreen::LEFT_FRONT).actor, Actor::BEASLEY);
    EXPECT_EQ(screen->getSpeakingSlot(), DialogueScreen::LEFT_FRONT);
    nextLine();
    // The name comes from the player made by startGame, not from the script.
    EXPECT_EQ(screen->_nameField->getString(), "Ash");
    EXPECT_EQ(screen->getSlot(DialogueScreen::RIGHT_FRONT).pose, Conversation::UNCONVINCED);
}

// 50 characters a second of frame time, counted over the line with its markup; the glyphs are
// the line without it, so they are all shown a little before the count is complete.
TEST_F(DialogueScreenTest, TheTypewriterShowsFiftyCharactersASecondOnTheFrameClock) {
    Conversation* conversation = keep(new ScriptOf([](Conversation& c) {
        c.addStep(Actor::HANA, Conversation::ENTER_LEFT_FRONT, Conversation::NEUTRAL);
        c.addStep(Actor::HANA, std::string("Hello there, [b]water[/b] mage."), Conversation::NEUTRAL);
    }));
    play(conversation);
    untilLine();
    // The tags [b] and [/b] add 7 characters to the 24 letters, spaces and marks that are drawn,
    // which makes 31.
    ASSERT_EQ(screen->getCurrentText().size(), 31u);
    ASSERT_EQ(screen->_dialogueField->getLetterCount(), 24);
    struct Row {
        int frame;  // frames since the one that showed the line
        int characters;
        int glyphs;
        bool prompt;
    };
    // At 60 frames a second the count is frame * 50 / 60, rounded up: frame 23 gives 19.2, so 20.
    // One glyph more than the count is visible, up to the 24 there are. The prompt waits for the
    // full 31 characters, so from frame 27 to 36 the text looks complete but has no prompt yet.
    const Row table[] = {
        {0, 0, 1, false},    {1, 1, 2, false},    {6, 5, 6, false},    {12, 10, 11, false}, {23, 20, 21, false},
        {27, 23, 24, false}, {28, 24, 24, false}, {36, 30, 24, false}, {37, 31, 24, true},  {60, 31, 24, true},
    };
    int frame = 0;
    for (const Row& row : table) {
        // The rows hold frames since the line appeared, so only the difference from the previous
        // row is run.
        stepFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(int(screen->getVisibleCharacters()), row.characters);
        EXPECT_EQ(visibleGlyphs(), row.glyphs);
        EXPECT_EQ(screen->_tapPrompt->isVisible(), row.prompt);
    }
}

TEST_F(DialogueScreenTest, ATapWhileALineIsTypedShowsItWholeAndTheNextTapGoesOn) {
    Conversation* conversation = keep(new DialogR2());
    play(conversation);
    untilLine();
    stepFrames(3);
    tap();
    // The tap itself moves the count to the end, but the glyphs and the prompt are looked at after
    // one more frame.
    EXPECT_EQ(screen->getVisibleCharacters(), float(screen->getCurrentText().size()));
    EXPECT_TRUE(screen->isWaitingForTap());
    stepFrames(1);
    EXPECT_EQ(visibleGlyphs(), screen->_dialogueField->getLetterCount());
    EXPECT_TRUE(screen->_tapPrompt->isVisible());
    tap();
    EXPECT_EQ(screen->getCurrentText(), "Don't tempt them. There are two more levels.");
    // The second tap puts up the next line within the same call, with none of it typed yet.
    EXPECT_EQ(screen->getVisibleCharacters(), 0);
}

TEST_F(DialogueScreenTest, AScriptOfStageStepsOnlyEndsAfterTheOpeningPauseAndTheClose) {
    Conversation* conversation = keep(new ScriptOf([](Conversation& c) {
        c.addStep(Actor::HANA, Conversation::ENTER_LEFT_FRONT, Conversation::NEUTRAL);
        c.addStep(Actor::BUKKI, Conversation::ENTER_RIGHT_FRONT, Conversation::NEUTRAL);
    }));
    play(conversation);
    const int frames = untilReported();
    // 0.5 s of pause, then the two entries' 0.4 s slide before the screen may report.
    EXPECT_GE(frames, 54);
    // The pause is 30 frames and the slide 24, which gives the lower bound of 54; the upper one
    // leaves three frames for the steps between.
    EXPECT_LE(frames, 57);
    EXPECT_EQ(observer.completions, 1);
    // Half a second more shows that the screen does not report again while it stays up.
    stepFrames(30);
    EXPECT_EQ(observer.completions, 1);
}

TEST_F(DialogueScreenTest, TwoEntriesInARowSlideInTogetherWhenTheNextLineShows) {
    startGame();
    Conversation* conversation = keep(new DialogA());
    play(conversation);
    untilLine();
    CharacterSlot& back = screen->getSlot(DialogueScreen::LEFT_BACK);
    CharacterSlot& front = screen->getSlot(DialogueScreen::LEFT_FRONT);
    // The entries have no wait between them, so both are held until the line shows and their
    // slides begin on the same frame.
    EXPECT_TRUE(back.entering);
    EXPECT_TRUE(front.entering);
    // Twelve frames are 0.2 s, half of the 0.4 s slide, so both must be at the same place between
    // off stage and 0.
    stepFrames(12);
    EXPECT_FLOAT_EQ(back.getCharacterNode()->getPositionX(), front.getCharacterNode()->getPositionX());
    EXPECT_GT(back.getCharacterNode()->getPositionX(), CharacterSlot::OFFSTAGE_X);
    EXPECT_LT(back.getCharacterNode()->getPositionX(), 0);
    // 26 frames in total, just past the 24 that the slide takes.
    stepFrames(14);
    EXPECT_FALSE(back.entering);
    EXPECT_FALSE(front.entering);
    EXPECT_EQ(back.getCharacterNode()->getPositionX(), 0);
    // A pose picture carries its pose number as its tag, which is how the tests tell which pose is
    // showing.
    EXPECT_EQ(back.getPoseSprite()->getTag(), Conversation::SERIOUS);
    EXPECT_EQ(back.getPoseSprite()->getOpacity(), 255);
    EXPECT_EQ(visibleChildren(back.getCharacterNode()), 1);
}

TEST_F(DialogueScreenTest, ANewSpeakerLeansInAndTheNamePlateChangesOnlyForANewSpeaker) {
    startGame();
    Conversation* conversation = keep(new DialogH1D());
    play(conversation);
    untilLine();  // the Master
    EXPECT_EQ(runningTimeline(), DialogueScreen::CHANGE_SPEAKER_TIMELINE);
    // One second lets the name plate's timeline run out. Otherwise its name could still be
    // reported after the next line, and the check that it did not start again would fail.
    stepFrames(60);
    nextLine();  // the Master again
    EXPECT_NE(runningTimeline(), DialogueScreen::CHANGE_SPEAKER_TIMELINE);
    stepFrames(60);
    CharacterSlot& master = screen->getSlot(DialogueScreen::LEFT_FRONT);
    CharacterSlot& beasley = screen->getSlot(DialogueScreen::LEFT_BACK);
    // Still leaning in after two lines in a row: a speaker who goes on talking keeps the larger
    // scale.
    EXPECT_FLOAT_EQ(master.getCharacterNode()->getScale(), CharacterSlot::TALKING_SCALE);
    nextLine();  // Beasley
    EXPECT_EQ(runningTimeline(), DialogueScreen::CHANGE_SPEAKER_TIMELINE);
    EXPECT_EQ(screen->getSpeakingSlot(), DialogueScreen::LEFT_BACK);
    // Ten frames, about 0.17 s, are enough for the old speaker to shrink back and the new one to
    // grow.
    stepFrames(10);
    EXPECT_FLOAT_EQ(master.getCharacterNode()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(beasley.getCharacterNode()->getScale(), CharacterSlot::TALKING_SCALE);
}

TEST_F(DialogueScreenTest, EachEntryOfAVoicedActorPlaysItsVoiceOnceExceptAtTheInn) {
    startGame();
    Conversation* road = keep(new DialogN());
    play(road, true);
    while (!screen->isClosing()) nextLine();
    EXPECT_EQ(journal().count("start event:/FX_Vox/FX_Hana_ConvoSerious"), 1u);
    // The voice follows the player's gender, and startGame makes her female unless told otherwise.
    EXPECT_EQ(journal().count("start event:/FX_Vox/FX_PlyrF_ConvoUnconvinced"), 1u);
    EXPECT_EQ(journal().count("start event:/FX_Vox/FX_Beasley_ConvoShocked"), 1u);
    // The total by prefix rules out further voices, such as one for each line spoken instead of
    // one for each entry.
    EXPECT_EQ(journal().countPrefix("start event:/FX_Vox/"), 3u);

    journal().clear();
    Conversation* village = keep(new FraustVillagerFluff1());
    play(village, true);
    while (!screen->isClosing()) nextLine();
    EXPECT_EQ(journal().countPrefix("start event:/FX_Vox/"), 1u);  // the player's; villagers have none

    journal().clear();
    Conversation* inn = keep(new DialogFluff1());
    // The inn's silence comes from the false passed here, which turns the voices off for the whole
    // play.
    play(inn, false);
    while (!screen->isClosing()) nextLine();
    EXPECT_EQ(journal().countPrefix("start event:/FX_Vox/"), 0u);
}

TEST_F(DialogueScreenTest, TheScriptsMusicPlaysWhileShownAndChatterKeepsTheMusicPlaying) {
    Conversation* story = keep(new DialogA());
    play(story);
    EXPECT_EQ(journal().count("start event:/MX/MX_Quirky"), 1u);
    // The conversation is left unfinished: it is the screen's leaving that fades the music out,
    // not the end of the script.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    EXPECT_EQ(journal().count("stop event:/MX/MX_Quirky fadeout"), 1u);

    journal().clear();
    Conversation* chatter = keep(new DialogFluff3());
    play(chatter);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    // Chatter must not stop music either, or whatever was playing in the place around it would be
    // cut off.
    EXPECT_EQ(journal().countPrefix("start event:/MX/"), 0u);
    EXPECT_EQ(journal().countPrefix("stop event:/MX/"), 0u);
}

TEST_F(DialogueScreenTest, ThePortraitsAreCachedWhileShownAndDroppedWhenTheScreenLeaves) {
    // A male player, which is why the first portrait in the list is one of noah's.
    startGame(true);
    Conversation* conversation = keep(new DialogR1());
    play(conversation);
    // A reference into the screen, so it is read before the scene is replaced below.
    const auto& cached = screen->getCachedTextures();
    ASSERT_EQ(cached.size(), 12u);
    EXPECT_EQ(cached.front(), "noah-closedeyes.png");
    EXPECT_EQ(cached.back(), "hana-unconvinced.png");
    // The names in the list are not enough: the shared texture cache is asked too, here and again
    // once the screen has left.
    EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey("hana-serious.png"), nullptr);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("hana-serious.png"), nullptr);
}

TEST_F(DialogueScreenTest, TheBoxClosesAndTheStoryEventHearsOnceTheLastExitHasSlidOut) {
    Conversation* conversation = keep(new DialogF1());
    play(conversation);
    untilLine();
    nextLine();
    // The first tap completes the line. The second goes through the exit and the end of the script
    // within the call, so the screen is closing before another frame runs.
    tap();
    tap();  // the villager leaves, then the end
    EXPECT_TRUE(screen->isClosing());
    EXPECT_EQ(runningTimeline(), DialogueScreen::CLOSE_BOX_TIMELINE);
    EXPECT_TRUE(screen->getSlot(DialogueScreen::LEFT_FRONT).exiting);
    EXPECT_TRUE(screen->_loadingNode->isVisible());
    // After 14 frames the box is already gone, but the villager's 0.4 s slide is not over, so the
    // story event has not been told yet.
    stepFrames(14);
    EXPECT_FALSE(screen->_dialogueBox->isVisible());
    EXPECT_EQ(observer.completions, 0);
    // 26 frames in total take it past the slide's 24; by then the character has been removed from
    // its slot as well.
    stepFrames(12);
    EXPECT_EQ(observer.completions, 1);
    EXPECT_EQ(screen->getSlot(DialogueScreen::LEFT_FRONT).getSlotNode()->getChildrenCount(), 0u);
}

// A conversation played again, even one left half-way, plays from its first step, each step
// once.
TEST_F(DialogueScreenTest, AConversationPlayedAgainPlaysItsLinesOnceFromTheFirst) {
    Conversation* conversation = keep(new DialogR2());
    play(conversation);
    untilLine();
    nextLine();
    // Leaves the first play after its second line, with steps still to come.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    // The first round follows a play that was broken off, the second one that ran to its end. Both
    // must start from the first step.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        observer.completions = 0;
        play(conversation);
        std::vector<std::string> lines;
        // The loop begins by waiting for the first line, and nextLine leaves either the following
        // line or a closing screen, so each line is recorded once.
        for (untilLine(); !screen->isClosing(); nextLine()) lines.push_back(screen->getCurrentText());
        // Steps added again on top of those of an earlier play would give more than four lines
        // here.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines.front(), "Is that all these spirits have got?");
        untilReported();
        EXPECT_EQ(observer.completions, 1);
    }
}

// An exit and an entry on one slot within one wait window: the newcomer shows its own pose
// picture fading in while the one who left slides out and is then taken off.
TEST_F(DialogueScreenTest, AnExitAndAnEntryOnOneSlotInOneWindowShowTheNewcomersPose) {
    Conversation* conversation = keep(new ScriptOf([](Conversation& c) {
        c.addStep(Actor::HANA, Conversation::ENTER_LEFT_FRONT, Conversation::SERIOUS);
        c.addStep(Actor::HANA, std::string("My turn."), Conversation::POSE_UNCHANGED);
        c.addStep(Actor::HANA, Conversation::EXIT, Conversation::POSE_UNCHANGED);
        c.addStep(Actor::BUKKI, Conversation::ENTER_LEFT_FRONT, Conversation::HAPPY);
        c.addStep(Actor::BUKKI, std::string("And mine."), Conversation::POSE_UNCHANGED);
    }));
    play(conversation);
    untilLine();
    // Lets Hana's own entry finish, so that the entering flag checked later can only be Bukki's.
    stepFrames(30);
    CharacterSlot& slot = screen->getSlot(DialogueScreen::LEFT_FRONT);
    // Keeps Hana's node alive after the slot lets go of it, so that its parent can still be read
    // at the end.
    const kit::RefHolder<eng::Node> hana(slot.getCharacterNode());
    // Runs Hana's exit and Bukki's entry together, since no line or pause stands between them in
    // the script.
    nextLine();
    ASSERT_EQ(slot.actor, Actor::BUKKI);
    eng::Node* bukki = slot.getCharacterNode();
    ASSERT_NE(bukki, hana.get());
    ASSERT_NE(slot.getPoseSprite(), nullptr);
    // The picture must hang under the newcomer's node; under Hana's it would slide out with her.
    EXPECT_EQ(slot.getPoseSprite()->getParent(), bukki);
    EXPECT_EQ(slot.getPoseSprite()->getTag(), Conversation::HAPPY);
    EXPECT_EQ(visibleChildren(bukki), 1);
    EXPECT_LT(slot.getPoseSprite()->getOpacity(), 255);
    // One slot is entering and exiting at once here, so the two flags have to be kept apart and
    // each cleared by its own slide.
    EXPECT_TRUE(slot.entering);
    EXPECT_TRUE(slot.exiting);
    EXPECT_EQ(hana->getParent(), slot.getSlotNode());
    // Past the 24 frames of both slides: Hana's node is off the slot, and Bukki's is the one child
    // left.
    stepFrames(26);
    EXPECT_EQ(slot.getPoseSprite()->getOpacity(), 255);
    EXPECT_EQ(hana->getParent(), nullptr);
    EXPECT_EQ(slot.getSlotNode()->getChildrenCount(), 1u);
    EXPECT_FALSE(slot.exiting);
}

// Each of the nine pauses between the turns is followed by a fresh entry slide.
TEST_F(DialogueScreenTest, TheTrappedBanditsTurnsEachOpenWithAFreshEntry) {
    startGame();
    Conversation* conversation = keep(new DialogP1());
    play(conversation);
    untilLine();
    int lines = 0;
    std::vector<std::string> names;
    while (!screen->isClosing()) {
        ++lines;
        names.push_back(screen->_nameField->getString());
        // Checked as soon as the line shows, while the slide is still under way; a few frames
        // later the flag would be down again.
        EXPECT_TRUE(screen->getSlot(screen->getSpeakingSlot()).entering) << lines;
        // Two plain taps and not nextLine, which would run on past the pause that has to be seen
        // here.
        tap();
        tap();
        EXPECT_TRUE(screen->isPausing() || screen->isClosing()) << lines;
        untilLine();
    }
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(names.front(), "Bandit");
    EXPECT_EQ(names[1], "Ash");
    EXPECT_EQ(names[2], "Hana");
}

TEST_F(DialogueScreenTest, ThePlayersNameReplacesItsPlaceholder) {
    startGame();
    Conversation* conversation = keep(new FraustVillagerFluff14());
    play(conversation);
    untilLine();
    // The current text has the name filled in but keeps its markup; the label below has both the
    // name in place and the tags removed.
    EXPECT_EQ(screen->getCurrentText(), "Wait, you're Ash, aren't you? Everyone's talking about your gift with [b]water[/b]!");
    EXPECT_EQ(screen->_dialogueField->getString(),
              "Wait, you're Ash, aren't you? Everyone's talking about your gift with water!");
    EXPECT_EQ(screen->_nameField->getString(), "Villager");
}

TEST_F(DialogueScreenTest, AnActorWithNoPortraitIsLoggedAndShowsNone) {
    eng::LogCapture log;
    EXPECT_EQ(CharacterSlot::loadCharacter(Actor::UNNAMED), nullptr);
    // A number cast to the actor type is turned away like UNNAMED, with the same message, which
    // makes two in the log.
    EXPECT_EQ(CharacterSlot::loadCharacter(Actor::Name(10)), nullptr);
    EXPECT_EQ(log.count("ERROR: Trying to load an UNNAMED character!!!"), 2u);
    EXPECT_NE(CharacterSlot::loadCharacter(Actor::VILLAGER_3), nullptr);
}

TEST_F(DialogueScreenTest, TheBackgroundIsThePlacesBehindEverythingAtTheCentre) {
    Conversation* conversation = keep(new DialogC());
    play(conversation);
    ASSERT_NE(screen->getBackground(), nullptr);
    EXPECT_EQ(screen->getBackground()->getLocalZOrder(), DialogueScreen::BACKGROUND_Z);
    EXPECT_EQ(screen->getBackground()->getPosition(), eng::Vec2(284, 160));
    // The tutorial's shrine: its picture is dropped from the cache once the sprite holds it.
    ASSERT_NE(screen->getBackground()->getTexture(), nullptr);
    // The sprite's texture still knows its key, while a lookup of that key in the cache finds
    // nothing: the sprite alone keeps the picture alive.
    EXPECT_EQ(screen->getBackground()->getTexture()->getKey(), "bg_fraust_temple.png");
    EXPECT_NE(screen->getBackground()->getTexture()->getPath(), "");
    // This format has 16 bits a pixel and no alpha, which suits a picture with nothing behind it.
    EXPECT_EQ(screen->getBackground()->getTexture()->getPixelFormat(), eng::PixelFormat::RGB565);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("bg_fraust_temple.png"), nullptr);
}

TEST_F(DialogueScreenTest, TheStoryEventsReachTheScreenOnceItIsRegistered) {
    // Must come before the call below, because StoryScreens can only build this screen once it has
    // been registered.
    DialogueScreen::registerScene();
    Conversation* conversation = keep(new DialogJ3());
    // The scene is built but never run, so this checks only what it contains: one dialogue screen
    // holding the conversation that was passed in.
    eng::Scene* scene = StoryScreens::dialogueScene(conversation, &observer, true, 2, 15);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* shown = dynamic_cast<DialogueScreen*>(scene->getChildren().at(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getConversation(), conversation);
    EXPECT_FLOAT_EQ(DialogueScreen::FADE_DURATION, 0.3f);
}

}  // namespace
