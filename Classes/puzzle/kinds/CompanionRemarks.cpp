// The lines and the rules that pick them.
#include "puzzle/kinds/CompanionRemarks.h"

namespace CompanionRemarks {

const std::array<const char*, LINE_COUNT> LINES = {
    // 0-2: the red companion, on a flooded board
    "Water everywhere. My boots will never dry.",
    "This air is so damp I could wring it out.",
    "Who floods a whole valley? Honestly.",
    // 3-7: the red companion doubts the player on a dangerous board
    "This one looks rough. Sure you can handle it?",
    "I've seen [m]Eidolons[/m] chew up tougher folk than you.",
    "If this goes badly, I'm telling everyone it was your idea.",
    "Careful. One wrong step here and we're done.",
    "I'd turn around, but I know you won't.",
    // 8-12: the red companion is eager for the many Eidolons
    "Look at all those [m]Eidolons[/m]. Finally, some fun!",
    "So many [m]Eidolons[/m]! Let me at them!",
    "A crowd of [m]Eidolons[/m]? Now we're talking.",
    "Line them up, I'll knock them down.",
    "The more [m]Eidolons[/m], the better the story.",
    // 13-17: the red companion mocks an easy board
    "This is it? A child could cross this.",
    "Wake me when we reach something hard.",
    "I've had tougher breakfasts than this board.",
    "Try not to trip over all that nothing.",
    "Is this a puzzle or a stroll in the park?",
    // 18-22: the yellow companion worries about a dangerous board
    "This place feels wrong. Maybe we should turn back.",
    "I don't like the look of this. Do we have to?",
    "Please be careful. This board is dangerous.",
    "We could always come back later, you know.",
    "My light is shaking. That's never a good sign.",
    // 23-27: the yellow companion is dismayed at the many Eidolons
    "So many [m]Eidolons[/m]... this can't be good.",
    "Oh no. Where did all those [m]Eidolons[/m] come from?",
    "I count far too many [m]Eidolons[/m].",
    "Stay close. Those [m]Eidolons[/m] are everywhere.",
    "Can we sneak past all of them? Please?",
    // 28-32: the yellow companion is bored by an easy board
    "This one is so easy it's a little dull.",
    "Hmm. I expected more of a challenge.",
    "We'll be through this in no time. Yawn.",
    "Not even a single surprise here.",
    "I could cross this one with my eyes closed.",
    // 33: the red companion's grudging praise
    "Not bad for a Fraustian.",
    // 34: the red companion is embarrassed by slow progress
    "We've been at this forever. This is embarrassing.",
    // 35-36: the red companion urges care and hurry
    "Watch yourself, but move it. I want out of here.",
    "Careful now, but quickly. Quickly!",
    // 37-39: the yellow companion wants to hurry
    "Can we hurry up a little?",
    "Come on, come on. Let's go already.",
    "I'm getting restless. Faster, please.",
    // 40-44: the red companion teases after repeated failures
    "Again? You really like this board, huh.",
    "Third time's the charm. Or the fifth.",
    "I'm starting to feel sorry for you.",
    "Maybe try a different way this time?",
    "Don't look at me. I'd have made it by now.",
    // 45-49: the yellow companion teases after repeated failures
    "Back here again? We must really love this place.",
    "Don't worry. I only counted a few tries.",
    "Maybe the way is somewhere we haven't looked.",
    "We keep ending up stuck. Funny, isn't it?",
    "I believe in you. Mostly.",
    // 50-52: the player thinks aloud
    "There has to be another way across.",
    "This way is blocked. I need to find another route.",
    "I'll have to make my own path through here.",
};

namespace {

Remark pick(Group group, Speaker speaker, const Draw& draw) {
    const int offset = group.size > 1 ? draw(0, group.size - 1) : 0;
    return Remark{group.first + offset, speaker};
}

bool isDangerous(const Situation& s) { return s.total > DANGEROUS_TOTAL_ABOVE && s.danger > DANGEROUS_DANGER_ABOVE; }
bool isEasy(const Situation& s) { return s.total < EASY_TOTAL_BELOW && s.danger < EASY_DANGER_BELOW; }

bool isRedOpening(const Situation& s) {
    return s.phase == OPENING_PHASE && !s.showRedMiniTutorial && s.hasRed && s.restarts == 0;
}
bool isYellowOpening(const Situation& s) {
    return s.phase == OPENING_PHASE && !s.showYellowMiniTutorial && s.hasYellow && s.restarts == 0;
}

// The first group that fits the board, or none.
const Group* redOpeningGroup(const Situation& s) {
    if (s.blue > FLOODED_BLUE_ABOVE) return &RED_FLOODED;
    if (isDangerous(s)) return &RED_DANGEROUS;
    if (s.crowded) return &RED_CROWDED;
    if (isEasy(s)) return &RED_EASY;
    return nullptr;
}
const Group* yellowOpeningGroup(const Situation& s) {
    if (isDangerous(s)) return &YELLOW_DANGEROUS;
    if (s.crowded) return &YELLOW_CROWDED;
    if (isEasy(s)) return &YELLOW_EASY;
    return nullptr;
}

void addLaterRemarks(const Situation& s, Flags& flags, const Draw& draw, std::vector<Remark>& out) {
    if (!s.showRedMiniTutorial && s.hasRed) {
        if (s.phase == PRAISE_PHASE && s.hasPath && s.total > PRAISE_TOTAL_ABOVE) {
            out.push_back(pick(RED_PRAISE, RED_COMPANION, draw));
            flags.remarkShown = true;
        }
        if (s.phase == RED_LATE_PHASE && !s.hasPath && s.total < LATE_TOTAL_BELOW) {
            out.push_back(pick(RED_SLOW, RED_COMPANION, draw));
            flags.remarkShown = true;
        }
        if (s.phase == RED_LATE_PHASE && !s.hasPath && s.danger > LATE_DANGER_ABOVE) {
            out.push_back(pick(RED_HURRY, RED_COMPANION, draw));
            flags.remarkShown = true;
        }
    }
    if (!s.showYellowMiniTutorial && s.hasYellow && s.phase == YELLOW_LATE_PHASE && !s.hasPath &&
        s.total < LATE_TOTAL_BELOW) {
        out.push_back(pick(YELLOW_HURRY, YELLOW_COMPANION, draw));
        flags.remarkShown = true;
    }
}

void addNoWayRemark(const Situation& s, Flags& flags, const Draw& draw, std::vector<Remark>& out) {
    const bool afterRestarts = s.restarts == NO_WAY_RESTARTS_A || s.restarts == NO_WAY_RESTARTS_B;
    if (!afterRestarts || s.hasPath || flags.noPathRemarkShown) return;
    if (s.hasRed)
        out.push_back(pick(RED_TEASING, RED_COMPANION, draw));
    else if (s.hasYellow)
        out.push_back(pick(YELLOW_TEASING, YELLOW_COMPANION, draw));
    else
        out.push_back(pick(PLAYER_NO_WAY, s.playerIsMale ? PLAYER_MALE : PLAYER_FEMALE, draw));
    flags.noPathRemarkShown = true;
}

}  // namespace

// An opening that finds no fitting line ends the turn's remarks altogether, the later and the
// restart remarks included.
std::vector<Remark> choose(const Situation& s, Flags& flags, const Draw& draw) {
    std::vector<Remark> out;
    if (!flags.remarkShown) {
        if (isRedOpening(s)) {
            const Group* group = redOpeningGroup(s);
            if (!group) return out;
            out.push_back(pick(*group, RED_COMPANION, draw));
            flags.remarkShown = true;
        }
        if (isYellowOpening(s)) {
            const Group* group = yellowOpeningGroup(s);
            if (!group) return out;
            out.push_back(pick(*group, YELLOW_COMPANION, draw));
            flags.remarkShown = true;
        }
        addLaterRemarks(s, flags, draw, out);
    }
    addNoWayRemark(s, flags, draw, out);
    return out;
}

}  // namespace CompanionRemarks
