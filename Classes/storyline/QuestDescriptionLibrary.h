// The quest names (the story debug screen's buttons) and objectives (the map's popup) of the
// story events, from their rows.
#pragma once

#include <string>

#include "story/StoryEventNames.h"

class QuestDescriptionLibrary {
public:
    // "Unnamed" outside 4..35.
    static std::string getQuestName(int name);
    // "" for the events without an objective and for any other number.
    static std::string getQuestDescription(int name);
};
