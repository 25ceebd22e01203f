#include "story/StoryDirector.h"

#include "frame/util/ZelbarUtilities.h"

GF_SINGLE_INSTANCE_DEFINE(StoryDirector);

void StoryDirector::createInstance() {
    if (!_instance) _instance = new StoryDirector();
}

void StoryDirector::destroyInstance() { resetInstance(); }

bool StoryDirector::checkStoryTriggers(StoryTrigger::Type) { return false; }

void StoryDirector::triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fadeSeconds, bool crossFade) {
    ZelbarUtilities::replaceScene(next, fadeSeconds, crossFade);
}
