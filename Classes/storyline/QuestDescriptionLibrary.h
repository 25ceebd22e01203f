// The objective shown for a story event on the map. The texts join with the events' own
// content; until then no event has one.
#pragma once

#include <string>

#include "story/StoryEventNames.h"

class QuestDescriptionLibrary {
public:
    static std::string getQuestDescription(StoryEventNames::Name) { return ""; }
};
