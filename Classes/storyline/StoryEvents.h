// The classes of the 36 story events. Each serves one number, or several (those with a `name`,
// set by the director as it builds them). Their own triggers, screens and dependencies join
// here with the story's content; until then each runs on the base's tests and hooks.
#pragma once

#include "storyline/StoryEvent.h"

// One number, fixed.
#define GF_STORY_EVENT(Class, Number)                          \
    class Class : public StoryEvent {                          \
    public:                                                    \
        Name getName() const override { return Number; }       \
    }

// Several numbers: the director sets `name`.
#define GF_STORY_EVENT_OF_SEVERAL(Class, First)                \
    class Class : public StoryEvent {                          \
    public:                                                    \
        Name getName() const override { return name; }         \
        Name name = First;                                     \
    }

GF_STORY_EVENT(IntroNarrative, INTRO_NARRATIVE);
GF_STORY_EVENT(TutorialStoryEvent, TUTORIAL);
GF_STORY_EVENT(TalkToBeasley, TALK_TO_BEASLEY);
GF_STORY_EVENT(TalkToVillagers, TALK_TO_VILLAGERS);
GF_STORY_EVENT_OF_SEVERAL(FraustHavenStart, FRAUST_HAVEN_START_1);
GF_STORY_EVENT(FirstVillageAttack, FIRST_VILLAGE_ATTACK);
GF_STORY_EVENT(HomeVillageAttack, HOME_VILLAGE_ATTACK);
GF_STORY_EVENT(Crossroads, CROSSROADS);
GF_STORY_EVENT_OF_SEVERAL(EastWestRoad, EAST_ROAD);
GF_STORY_EVENT_OF_SEVERAL(FraustSecondHaven, TREVASK_1);
GF_STORY_EVENT_OF_SEVERAL(SecondHavenVillageAttack, TREVASK_VILLAGE_ATTACK_1);
GF_STORY_EVENT(HannaAttack, HANA_FIGHT);
GF_STORY_EVENT_OF_SEVERAL(CascaidesHaven, CAZMIR_1);
GF_STORY_EVENT(SaveHana, SAVE_HANA);
GF_STORY_EVENT(RedSanctuaryEntrance, RED_SANCTUARY_ENTRANCE);
GF_STORY_EVENT(RedSanctuaryInterior, RED_SANCTUARY_ASCENT);
GF_STORY_EVENT(BukkiStealsYourShit, BUKKI_STEALS_YOUR_SHIT);
GF_STORY_EVENT_OF_SEVERAL(EverflectHaven, CAMP_TALLISK_1);
GF_STORY_EVENT(CatchBukki, BUKKIS_VILLAGE);
GF_STORY_EVENT_OF_SEVERAL(RuinStoryEvent, RUIN_1);
GF_STORY_EVENT(YellowSanctuaryEntrance, YELLOW_SANCTUARY_ENTRANCE);
GF_STORY_EVENT(YellowSanctuaryInterior, YELLOW_SANCTUARY_ASCENT);

#undef GF_STORY_EVENT
#undef GF_STORY_EVENT_OF_SEVERAL
