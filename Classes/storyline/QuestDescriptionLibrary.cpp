// Quest names and objectives, read from the story's table.
#include "storyline/QuestDescriptionLibrary.h"

#include "storyline/StoryEventTable.h"

namespace {
// Reads quest names and objectives from the story event rows, with a fallback text where there is
// no row.
constexpr const char* UNNAMED = "Unnamed";
constexpr int FIRST_QUEST = StoryEventNames::FRAUST_HAVEN_START_1;
}  // namespace

std::string QuestDescriptionLibrary::getQuestName(int name) {
    // Numbers below the first quest skip the table, so they stay unnamed even if they have a row.
    const StoryEventRow* row = name >= FIRST_QUEST ? StoryEventTable::row(name) : nullptr;
    return row ? row->questName : UNNAMED;
}

std::string QuestDescriptionLibrary::getQuestDescription(int name) {
    const StoryEventRow* row = StoryEventTable::row(name);
    return row ? row->description : "";
}
