// The story block of the save: the active events, in their order. Pending and in-progress
// events, queued screens and story puzzles are not saved.
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveBlock.h"
#include "storyline/StoryDirector.h"

namespace {
constexpr const char* STORY_KEY = "story";
constexpr const char* ACTIVE_KEY = "active_story_events";
constexpr const char* EVENT_KEY = "story_event";

// The document's first element (the story block), or an empty node.
pugi::xml_node firstElement(const pugi::xml_document& document) {
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element) return node;
    return {};
}
}  // namespace

void StoryDirector::saveStoryProgress() {
    eng::log("saving story");
    SaveBlockWriter writer;
    writer.open(STORY_KEY);
    writer.open(ACTIVE_KEY);
    for (StoryEvent::Name name : activeEvents) writer.element(EVENT_KEY, int(name));
    writer.close(ACTIVE_KEY);
    writer.close(STORY_KEY);
    GameSaves::updateStorySaveData(writer.text());
}

// Names are appended as read, duplicates too; one that is not an event number (a damaged or
// hand-edited save) is dropped with a log line, since no event could answer to it.
void StoryDirector::loadStoryProgress() {
    const std::string& text = GameSaves::getStorySaveData();
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result && !text.empty()) SaveBlockReader::printXmlErrorReport(text, result);
    const SaveElement block(firstElement(document), STORY_KEY);
    if (!block.exists()) {
        // A save made before the story was kept: its story starts with nothing active.
        eng::log("Story block: none saved, no story event is active");
        return;
    }
    for (const SaveElement& entry : block.child(ACTIVE_KEY).children(EVENT_KEY)) {
        int number = -1;
        if (!entry.textAsInt(number) || !StoryEvent::isName(number)) {
            eng::log("Story block: dropped \"%s\", not a story event number 0..35", entry.text().c_str());
            continue;
        }
        activeEvents.push_back(StoryEvent::Name(number));
    }
}
