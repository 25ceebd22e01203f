// The conversation model: what init prepares (on every play), the step builders, the cast in
// order of appearance, and the background of a play.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "storyline/Conversations.h"
#include "support/GameTest.h"

namespace {

// Checks the conversation model from building to playing. ScriptOf turns a lambda into
// createSteps, so a test can call the step builders directly, while the named dialogues serve as
// real examples. In both cases init must run first: it puts a pause at index 0 and the script's
// steps after it, and consumeNextStep then walks the list through nextStep. The background is
// asked for separately, from the place of the play and any type the script has fixed.
class ScriptOf : public Conversation {
public:
    explicit ScriptOf(std::function<void(Conversation&)> script) : _script(std::move(script)) {}
    void createSteps() override { _script(*this); }

private:
    std::function<void(Conversation&)> _script;
};

class ConversationTest : public gftest::GameTest {};

TEST_F(ConversationTest, ANewConversationHasNoMusicNoStepsAndTheBackgroundOfThePlace) {
    // init is deliberately not called, so these are the values straight from the constructor.
    const ScriptOf conversation([](Conversation&) {});
    EXPECT_TRUE(conversation.music.empty());
    EXPECT_TRUE(conversation.steps.empty());
    EXPECT_EQ(conversation.nextStep, 0);
    // 0 stands for a background the script has not fixed; the place then decides at each play.
    EXPECT_EQ(conversation.backgroundType, 0);
}

// Played twice, a conversation plays its steps once each time, from the opening pause.
TEST_F(ConversationTest, EachPlayStartsAfreshFromTheOpeningPause) {
    const std::unique_ptr<Conversation> conversation(new DialogH1F());
    conversation->init();
    while (conversation->hasNextStep()) conversation->consumeNextStep();
    // The first play has left nextStep at the end. If init only appended, there would now be 10
    // steps instead of 5, and if it kept the index, the pause would not come first.
    conversation->init();
    ASSERT_EQ(conversation->steps.size(), 5u);
    EXPECT_EQ(conversation->nextStep, 0);
    const Conversation::Step first = conversation->consumeNextStep();
    EXPECT_EQ(first.systemAction, Conversation::PAUSE);
    EXPECT_FLOAT_EQ(first.seconds, 0.5f);
    EXPECT_EQ(conversation->consumeNextStep().characterAction, Conversation::ENTER_RIGHT_FRONT);
}

TEST_F(ConversationTest, TheBuildersFillTheStepsFieldsAndConsumingCopiesInOrder) {
    // One call for each builder overload; the lambda runs inside init, not here.
    ScriptOf conversation([](Conversation& c) {
        c.addStep(Actor::HANA, Conversation::ENTER_LEFT_FRONT, Conversation::SHOCKED);
        c.addStep(Actor::HANA, std::string("A line."), Conversation::POSE_UNCHANGED);
        c.addStep(Actor::HANA, std::string("Bandit"), std::string("Another."), Conversation::HAPPY);
        c.addStep(Actor::HANA, Conversation::SERIOUS);
        c.addStep(Conversation::PAUSE, 1.2f);
        c.addStep(Conversation::SHOW_IMAGE, std::string("picture.png"));
        c.addStep(Actor::Name(11), std::string("Who?"), Conversation::NEUTRAL);
    });
    conversation.init();
    // Seven builder calls plus the opening pause make eight, so the first call is at s[1] and the
    // seventh at s[7].
    ASSERT_EQ(conversation.steps.size(), 8u);
    const auto& s = conversation.steps;
    EXPECT_EQ(s[1].characterAction, Conversation::ENTER_LEFT_FRONT);
    EXPECT_EQ(s[1].pose, Conversation::SHOCKED);
    EXPECT_TRUE(s[1].text.empty());
    // Without an explicit name the builder takes the actor's own; the next line's step has
    // "Bandit" passed in, which replaces it for that step.
    EXPECT_EQ(s[2].displayName, "Hana");
    EXPECT_EQ(s[2].pose, Conversation::POSE_UNCHANGED);
    EXPECT_EQ(s[3].displayName, "Bandit");
    EXPECT_EQ(s[3].text, "Another.");
    EXPECT_EQ(s[4].pose, Conversation::SERIOUS);
    // A step with only a pose must not look like an entrance or exit, so its character action
    // stays at the neutral value.
    EXPECT_EQ(s[4].characterAction, Conversation::NO_CHARACTER_ACTION);
    EXPECT_FLOAT_EQ(s[5].seconds, 1.2f);
    EXPECT_EQ(s[6].systemAction, Conversation::SHOW_IMAGE);
    EXPECT_EQ(s[6].imageName, "picture.png");
    // 11 is not a named actor, and such a value gets the fallback name instead of failing.
    EXPECT_EQ(s[7].displayName, "Stranger");
    // Hana has four steps, one of them under the name "Bandit", yet is listed once: the cast goes
    // by actor and not by the name shown. The pause and the image add no one.
    EXPECT_EQ(conversation.getCharacterNames(), (std::vector<Actor::Name>{Actor::HANA, Actor::Name(11)}));
    // nextStep is a plain index into steps: set to 3, it yields the fourth entry and moves on to
    // 4.
    conversation.nextStep = 3;
    EXPECT_EQ(conversation.consumeNextStep().displayName, "Bandit");
    EXPECT_EQ(conversation.nextStep, 4);
}

TEST_F(ConversationTest, TheCastIsEveryActorOnceInOrderOfFirstAppearance) {
    const std::unique_ptr<Conversation> conversation(new DialogE());
    conversation->init();
    EXPECT_EQ(conversation->getCharacterNames(),
              (std::vector<Actor::Name>{Actor::PLAYER, Actor::HAMISH, Actor::BEASLEY}));
}

TEST_F(ConversationTest, ThePlaceGivesTheBackground) {
    using Place = Conversation::Place;
    struct Case {
        Place place;
        int type;
        const char* image;
    };
    // Each region with its own art has an even type for outdoors and the next odd one for its
    // haven, such as 4 and 5 for Cascaides. Kabuzan's haven and a place without a region fall back
    // to the Fraust pictures. A shrine tile outranks the region, so shrines in Cascaides and in
    // Fraust both give 8.
    const Case cases[] = {
        {{RegionType::Fraust, WorldTile::ELEMENTAL}, 2, "bg_fraust_out.png"},
        {{RegionType::Fraust, WorldTile::HAVEN}, 3, "bg_fraust_haven.png"},
        {{RegionType::Cascaides, WorldTile::EMPTY}, 4, "bg_cascaides_out.png"},
        {{RegionType::Cascaides, WorldTile::HAVEN}, 5, "bg_cascaides_haven.png"},
        {{RegionType::Everflect, WorldTile::VILLAGE}, 6, "bg_everflect_out.png"},
        {{RegionType::Everflect, WorldTile::HAVEN}, 7, "bg_everflect_haven.png"},
        {{RegionType::Kabuzan, WorldTile::HAVEN}, 3, "bg_fraust_haven.png"},
        {{RegionType::NONE, WorldTile::EMPTY}, 2, "bg_fraust_out.png"},
        {{RegionType::Cascaides, WorldTile::SHRINE_BLUE_RED}, 8, "element-select_bg.png"},
        {{RegionType::Fraust, WorldTile::SHRINE_RED_YELLOW}, 8, "element-select_bg.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Conversation::backgroundTypeForPlace(c.place), c.type);
        EXPECT_STREQ(Conversation::backgroundImage(c.type), c.image);
    }
    // No place in the table leads to type 1; it is reached when a script fixes it, as DialogC
    // does. The unfixed type 0 still has a picture, the same as type 2.
    EXPECT_STREQ(Conversation::backgroundImage(1), "bg_fraust_temple.png");
    EXPECT_STREQ(Conversation::backgroundImage(0), "bg_fraust_out.png");
}

// An inn chatter played in a Fraust haven and later in a Cascaides haven shows each haven's own
// background; a script that fixes its background shows it everywhere.
TEST_F(ConversationTest, TheBackgroundIsWorkedOutOnEachPlayUnlessTheScriptFixesIt) {
    const Conversation::Place fraustHaven{RegionType::Fraust, WorldTile::HAVEN};
    const Conversation::Place cascaidesHaven{RegionType::Cascaides, WorldTile::HAVEN};
    const std::unique_ptr<Conversation> chatter(new DialogFluff2());
    chatter->init();
    EXPECT_EQ(chatter->backgroundTypeForPlay(fraustHaven), 3);
    chatter->init();
    EXPECT_EQ(chatter->backgroundTypeForPlay(cascaidesHaven), 5);
    // The type worked out for a play is returned and not stored. Were the 3 of the first haven
    // kept here, it would count as fixed by the script and hide the second haven's 5.
    EXPECT_EQ(chatter->backgroundType, 0);

    const std::unique_ptr<Conversation> leaving(new DialogF());
    leaving->init();
    // DialogF fixes type 2, so the answer is the outdoor picture although the place alone would
    // give 3.
    EXPECT_EQ(leaving->backgroundTypeForPlay(fraustHaven), 2);
    EXPECT_STREQ(Conversation::backgroundImage(leaving->backgroundTypeForPlay(fraustHaven)), "bg_fraust_out.png");
    const std::unique_ptr<Conversation> shrine(new DialogC());
    shrine->init();
    // Here the fixed type is 1, where the place alone would give 5.
    EXPECT_EQ(shrine->backgroundTypeForPlay(cascaidesHaven), 1);
}

}  // namespace
