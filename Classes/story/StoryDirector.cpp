// The story director, with no events yet.
#include "story/StoryDirector.h"

#include "frame/util/ZelbarUtilities.h"

// Keeps the single director behind _instance and gives the hub neutral answers, passing scene
// changes on with their arguments unchanged.
GF_SINGLE_INSTANCE_DEFINE(StoryDirector);

void StoryDirector::createInstance() {
    if (!_instance) _instance = new StoryDirector();
}

void StoryDirector::destroyInstance() { resetInstance(); }

StoryDirector::StoryDirector() = default;

StoryDirector::~StoryDirector() {
    // The constructor is public, so a director other than the registered one can be destroyed;
    // that must leave the pointer alone.
    if (_instance == this) _instance = nullptr;
}

void StoryDirector::loadInGameStoryEvents(Element*) {}

bool StoryDirector::checkStoryTriggers(StoryTrigger::Type) { return false; }

Puzzle* StoryDirector::getCustomMapPuzzle() { return nullptr; }

void StoryDirector::saveStoryProgress() {}

void StoryDirector::triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds,
                                                       bool crossFade) {
    ZelbarUtilities::replaceScene(next, fadeSeconds, crossFade);
}
