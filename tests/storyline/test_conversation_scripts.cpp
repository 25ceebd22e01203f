// Every conversation script against the expected-data fixture (owner, cast and entry slots,
// steps, lines, music, background, pauses; the totals of each kind of step), its staging, its
// markup, and the conversation classes that play them.
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "storyline/ConversationScript.h"
#include "storyline/Conversations.h"
#include "storyline/ScriptStaging.h"
#include "support/GameTest.h"

namespace {

using play::Cue;
using play::Script;

// Holds the shipped scripts against a text table and against rules that need no table. The table
// is read once; castOf, pausesOf, countOf and ownerEvent then reduce a script to the same notation
// as its cells, so plain equality does the comparing. Further tests walk the cues directly to
// check staging, markup, stranger names and the opening of chatter. The last group builds the
// conversation classes and runs init, to show that the script data reaches the steps that are
// played.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    // getline reports no empty part after a final separator, so it is added here: "a|b|" gives
    // "a", "b" and "". A table row whose last cell is empty thus still has that cell.
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

// event and index stay text because they are not always numbers: a script without an owner has
// "none" and "-", and one shared by several events has a range.
struct Expected {
    std::string name, event, index, cast, music, pauses;
    int steps = 0, lines = 0, background = 0;
};

struct Fixture {
    std::vector<Expected> scripts;
    std::map<std::string, int> totals;
};

const Fixture& fixture() {
    // The lambda runs on the first call only; later calls return the same loaded data.
    static const Fixture loaded = [] {
        Fixture f;
        // If the file cannot be opened the loop ends at once and the fixture is empty, which the
        // check for 114 scripts then reports.
        std::ifstream in(gftest::sourcePath("tests/fixtures/conversations/scripts.txt"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const auto cells = split(line, '|');
            if (cells[0] == "totals") {
                // Starts at 1 to skip the word "totals"; a cell such as "pose=12" is stored as 12
                // under "pose".
                for (size_t i = 1; i < cells.size(); ++i) {
                    const auto pair = split(cells[i], '=');
                    f.totals[pair[0]] = std::stoi(pair[1]);
                }
                continue;
            }
            // A row needs nine cells in this order, and stoi throws if one of the three counts is
            // not a number.
            Expected e;
            e.name = cells[0], e.event = cells[1], e.index = cells[2], e.cast = cells[3];
            e.steps = std::stoi(cells[4]), e.lines = std::stoi(cells[5]), e.music = cells[6];
            e.background = std::stoi(cells[7]), e.pauses = cells[8];
            f.scripts.push_back(e);
        }
        return f;
    }();
    return loaded;
}

// Indexed by the actor's numeric value, so the names must stay in the order of the enum and the
// argument must be from 0 to 9.
const char* actorName(Actor::Name actor) {
    static const char* const NAMES[] = {"UNNAMED", "PLAYER",     "MASTER",     "HAMISH",     "BEASLEY",
                                        "HANA",    "BUKKI",      "VILLAGER_1", "VILLAGER_2", "VILLAGER_3"};
    return NAMES[actor];
}

// Only the four entrances have a short name; another action shows as "?" in the cast text.
const char* slotName(Conversation::CharacterAction action) {
    switch (action) {
        case Conversation::ENTER_LEFT_FRONT: return "LF";
        case Conversation::ENTER_LEFT_BACK: return "LB";
        case Conversation::ENTER_RIGHT_FRONT: return "RF";
        case Conversation::ENTER_RIGHT_BACK: return "RB";
        default: return "?";
    }
}

// "PLAYER:RF HAMISH:LF,RB,LF": the actors in the order they first enter, each with the slots
// it enters, a re-entry into the slot it just left counted once.
std::string castOf(const Script& script) {
    // The map sorts by actor number, so the order of first entrance has to be kept in a list of
    // its own.
    std::vector<Actor::Name> order;
    std::map<Actor::Name, std::vector<std::string>> slots;
    for (const Cue& cue : script.cues) {
        if (cue.kind != Cue::ENTER) continue;
        auto& entered = slots[cue.actor];
        // Must come before the slot is added, since an empty list is what marks the actor's first
        // entrance.
        if (entered.empty()) order.push_back(cue.actor);
        // Only the last slot is compared, so LF, LF becomes "LF" but LF, RB, LF keeps all three.
        if (entered.empty() || entered.back() != slotName(cue.action)) entered.push_back(slotName(cue.action));
    }
    std::string text;
    for (Actor::Name actor : order) {
        if (!text.empty()) text += " ";
        text += std::string(actorName(actor)) + ":";
        for (size_t i = 0; i < slots[actor].size(); ++i) text += (i ? "," : "") + slots[actor][i];
    }
    return text;
}

// The stream prints whole seconds without a decimal point, so ".0" is added to match the table:
// pauses of 0.5 and 1 give "0.5,1.0". A script without pauses gives an empty text. The default six
// digits also hide float rounding, so 1.2f reads "1.2".
std::string pausesOf(const Script& script) {
    std::string text;
    for (const Cue& cue : script.cues) {
        if (cue.kind != Cue::PAUSE) continue;
        std::ostringstream seconds;
        seconds << cue.seconds;
        std::string value = seconds.str();
        if (value.find('.') == std::string::npos) value += ".0";
        text += (text.empty() ? "" : ",") + value;
    }
    return text;
}

// Each comparison adds 0 or 1, so a kind listed twice would be counted twice.
int countOf(const Script& script, std::initializer_list<Cue::Kind> kinds) {
    int n = 0;
    for (const Cue& cue : script.cues)
        for (Cue::Kind kind : kinds) n += cue.kind == kind;
    return n;
}

// A negative first event means no owner. Equal ends give a single number such as "17", different
// ones a range such as "4-6".
std::string ownerEvent(const Script& script) {
    const play::Owner& owner = script.owner;
    if (owner.firstEvent < 0) return "none";
    if (owner.firstEvent == owner.lastEvent) return std::to_string(owner.firstEvent);
    return std::to_string(owner.firstEvent) + "-" + std::to_string(owner.lastEvent);
}

TEST(ConversationScripts, TheScriptsAreTheFixturesInItsOrderAndEachClassPlaysItsOwn) {
    const auto& expected = fixture().scripts;
    ASSERT_EQ(expected.size(), 114u);
    // These sizes are asserted, not just expected, because the loop uses one index for all three
    // lists.
    ASSERT_EQ(play::allScripts().size(), expected.size());
    ASSERT_EQ(conversationClassNames().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(play::allScripts()[i].name, expected[i].name);
        EXPECT_EQ(conversationClassNames()[i], expected[i].name);
    }
}

TEST(ConversationScripts, EachScriptHasTheOwnerCastSizeMusicBackgroundAndPausesOfTheFixture) {
    for (const Expected& e : fixture().scripts) {
        SCOPED_TRACE(e.name);
        const Script* script = play::findScript(e.name);
        // A missing script ends the whole test here, as the lines below dereference the pointer.
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(ownerEvent(*script), e.event);
        EXPECT_EQ(script->owner.firstEvent < 0 ? "-" : std::to_string(script->owner.index), e.index);
        EXPECT_EQ(castOf(*script), e.cast);
        // Cues are counted as written; the opening pause is added only when a conversation is
        // initialised.
        EXPECT_EQ(int(script->cues.size()), e.steps);
        EXPECT_EQ(countOf(*script, {Cue::SAY, Cue::SAY_AS}), e.lines);
        EXPECT_EQ(script->music, e.music);
        EXPECT_EQ(script->backgroundType, e.background);
        EXPECT_EQ(pausesOf(*script), e.pauses);
    }
}

// The two maps must be equal as a whole. Each kind gets a key even when its count is 0, so the
// table has to list exactly these five.
TEST(ConversationScripts, EveryKindOfStepIsUsedAsOftenAsTheFixtureCounts) {
    std::map<std::string, int> used;
    for (const Script& script : play::allScripts()) {
        used["stage"] += countOf(script, {Cue::ENTER, Cue::EXIT});
        used["line"] += countOf(script, {Cue::SAY});
        used["named"] += countOf(script, {Cue::SAY_AS});
        used["pose"] += countOf(script, {Cue::POSE});
        used["pause"] += countOf(script, {Cue::PAUSE});
    }
    EXPECT_EQ(used, fixture().totals);
}

TEST(ConversationScripts, EveryScriptKeepsTheStagingRules) {
    for (const Script& script : play::allScripts()) {
        for (const std::string& fault : play::stagingFaults(script)) ADD_FAILURE() << fault;
    }
}

TEST(ConversationScripts, TheStagingCheckFindsEachBrokenRule) {
    using namespace play;
    struct Case {
        std::vector<Cue> cues;
        std::string fault;  // "" = keeps the rules
    };
    // Each row breaks at most one rule, and the cue number in a message counts from 1. The first
    // row shows that leaving frees the slot for someone else. In the last row the pause takes cue
    // 1, so the bad entrance is reported as cue 2.
    const Case cases[] = {
        {{enter(Actor::HANA, LF), say(Actor::HANA, "x"), leave(Actor::HANA), enter(Actor::BUKKI, LF)}, ""},
        {{say(Actor::HANA, "x")}, "test cue 1: actor 5 speaks before it entered"},
        {{sayAs(Actor::HANA, "Bandit", "x")}, "test cue 1: actor 5 speaks before it entered"},
        {{pose(Actor::HANA, Conversation::HAPPY)}, "test cue 1: actor 5 changes pose before it entered"},
        {{enter(Actor::HANA, LF), leave(Actor::HANA), leave(Actor::HANA)}, "test cue 3: actor 5 leaves before it entered"},
        {{enter(Actor::HANA, LF), enter(Actor::HANA, RB)}, "test cue 2: actor 5 enters while it holds a slot"},
        {{enter(Actor::HANA, LF), enter(Actor::BUKKI, LF)}, "test cue 2: actor 6 enters an occupied slot"},
        {{pause(0.3f), enter(Actor::UNNAMED, LF)}, "test cue 2: actor 0 is no one"},
    };
    for (const Case& c : cases) {
        // The name "test" is what each expected message starts with.
        const auto faults = stagingFaults(Script{"test", NO_EVENT, MX_NONE, FROM_THE_PLACE, c.cues});
        if (c.fault.empty()) {
            // The streamed text is evaluated only when the check fails, and then the list has a
            // first entry.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // Exactly one fault is required, so a broken cue must not cause follow-on reports.
            ASSERT_EQ(faults.size(), 1u) << c.fault;
            EXPECT_EQ(faults[0], c.fault);
        }
    }
}

TEST(ConversationScripts, LinesUseOnlyTheKnownColourKeysInPairsAndOnlyTheNamePlaceholder) {
    // Group 1 holds the slash of a closing tag and group 2 the key, so "[/b]" gives "/" and "b".
    const std::regex tag(R"(\[(/?)([^\]]*)\])");
    const std::set<std::string> keys = {"b", "r", "y", "g", "p", "$", "m"};
    for (const Script& script : play::allScripts()) {
        for (const Cue& cue : script.cues) {
            if (cue.kind != Cue::SAY && cue.kind != Cue::SAY_AS) continue;
            // The regex iterators point into this string, so it needs a name and must live as long
            // as the loop.
            const std::string text = cue.text;
            SCOPED_TRACE(std::string(script.name) + ": " + text);
            // A stack of the tags still open: a closing tag must match the newest one.
            // "[b][r]x[/r][/b]" passes, while "[b][r]x[/b][/r]" fails at its first closing tag.
            std::vector<std::string> open;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
                const std::string key = (*it)[2];
                EXPECT_TRUE(keys.count(key)) << key;
                if ((*it)[1] == "/") {
                    // Asserted because back and pop_back on an empty vector are undefined.
                    ASSERT_FALSE(open.empty());
                    EXPECT_EQ(open.back(), key);
                    open.pop_back();
                } else {
                    open.push_back(key);
                }
            }
            EXPECT_TRUE(open.empty());
            // Each percent sign is checked with the character after it. One at the very end yields
            // just "%", which fails too.
            for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
                EXPECT_EQ(text.substr(at, 2), "%n");
        }
    }
}

TEST(ConversationScripts, StrangersAreShownAsTheThiefAndTheBanditOnly) {
    for (const Script& script : play::allScripts()) {
        for (const Cue& cue : script.cues) {
            if (cue.kind != Cue::SAY_AS) continue;
            const std::string shown = cue.displayName;
            // The name is tied to the actor: Bukki may appear only as the thief and Hana only as
            // the bandit, not the other way round.
            EXPECT_TRUE((cue.actor == Actor::BUKKI && shown == "Thief") || (cue.actor == Actor::HANA && shown == "Bandit"))
                << script.name << ": " << shown;
        }
    }
}

TEST(ConversationScripts, ChatterOpensWithItsConventionalEntrancesAndTheSpeakerFirst) {
    for (const Script& script : play::allScripts()) {
        const bool village = script.owner.firstEvent == play::VILLAGE_CHATTER_EVENT;
        const bool inn = script.owner.firstEvent == play::INN_CHATTER_EVENT;
        // Scripts with fewer than three cues are skipped, since the checks below read cues 0 to 2.
        if ((!village && !inn) || script.cues.size() < 3) continue;
        SCOPED_TRACE(script.name);
        const Cue& speaker = script.cues[0];
        EXPECT_EQ(speaker.kind, Cue::ENTER);
        // Inn chatter uses the two front slots and village chatter the two back ones, with the
        // speaker on the left and the player on the right.
        EXPECT_EQ(speaker.action, inn ? Conversation::ENTER_LEFT_FRONT : Conversation::ENTER_LEFT_BACK);
        EXPECT_EQ(script.cues[1].actor, Actor::PLAYER);
        EXPECT_EQ(script.cues[1].action, inn ? Conversation::ENTER_RIGHT_FRONT : Conversation::ENTER_RIGHT_BACK);
        EXPECT_EQ(script.cues[2].actor, speaker.actor);
        EXPECT_EQ(script.cues[2].kind, Cue::SAY);
    }
}

TEST(ConversationScripts, EventsFindTheirScriptsByIndex) {
    EXPECT_EQ(play::scriptNamesOfEvent(1), (std::vector<std::string>{"DialogA", "DialogC"}));
    EXPECT_EQ(play::scriptNamesOfEvent(17), (std::vector<std::string>{"DialogJ1", "DialogJ2", "DialogJ3"}));
    EXPECT_EQ(play::scriptNamesOfEvent(3).size(), 36u);
    EXPECT_EQ(play::scriptNamesOfEvent(2).size(), 29u);
    // The position in the list is the index within the event, so index 8 is the ninth entry.
    EXPECT_EQ(play::scriptNamesOfEvent(2)[8], "DialogFluff9");
    // An event without scripts gives an empty list, not an error.
    EXPECT_TRUE(play::scriptNamesOfEvent(0).empty());
}

class ConversationClasses : public gftest::GameTest {};

// A script that fixes music or a background sets them; its steps follow the opening pause.
TEST_F(ConversationClasses, EachNamedConversationPlaysItsScriptAfterTheOpeningPause) {
    const std::unique_ptr<Conversation> dialogA(new DialogA());
    dialogA->init();
    // Seven cues and the opening pause.
    ASSERT_EQ(dialogA->steps.size(), 8u);
    EXPECT_EQ(dialogA->steps[0].systemAction, Conversation::PAUSE);
    EXPECT_FLOAT_EQ(dialogA->steps[0].seconds, 0.5f);
    EXPECT_EQ(dialogA->music, "event:/MX/MX_Quirky");
    EXPECT_EQ(dialogA->backgroundType, 1);
    EXPECT_EQ(dialogA->steps[1].characterAction, Conversation::ENTER_LEFT_BACK);
    EXPECT_EQ(dialogA->steps[3].displayName, "");  // no player yet
    EXPECT_EQ(dialogA->steps[4].displayName, "Master");

    for (const std::string& name : conversationClassNames()) {
        const std::unique_ptr<Conversation> conversation(createConversation(name));
        ASSERT_NE(conversation, nullptr) << name;
        conversation->init();
        // The extra step is the opening pause, so cue i of the script is step i + 1 of the
        // conversation.
        EXPECT_EQ(conversation->steps.size(), play::findScript(name)->cues.size() + 1) << name;
    }
    // An unknown name gives null, so callers have to check before using the result.
    EXPECT_EQ(createConversation("DialogZ"), nullptr);
}

TEST_F(ConversationClasses, StrangersAndVillagersShowTheirNames) {
    const std::unique_ptr<Conversation> thief(new DialogNN());
    thief->init();
    // Step 3 is the third cue, because the opening pause occupies step 0.
    EXPECT_EQ(thief->steps[3].displayName, "Thief");
    const std::unique_ptr<Conversation> villager(new FraustVillagerFluff2());
    villager->init();
    EXPECT_EQ(villager->steps[3].displayName, "Villager");
    EXPECT_EQ(Conversation::displayNameFor(Actor::UNNAMED), "Stranger");
    // Both the unnamed actor and a number beyond the known ones get the same fallback name.
    EXPECT_EQ(Conversation::displayNameFor(Actor::Name(12)), "Stranger");
}

}  // namespace
