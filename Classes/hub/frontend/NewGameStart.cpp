// The intro, then the element selection.
#include "hub/frontend/NewGameStart.h"

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/frontend/FrontEndLinks.h"
#include "story/StoryDirectorInterface.h"

// Starts a new game by having the story director play the intro and then open the element
// selection, or by opening the selection directly when there is no director.
void NewGameStart::playIntroThenElementSelection(float fadeSeconds) {
    StoryDirectorInterface* story = StoryDirectorInterface::_instance;
    if (!story) {
        eng::log("New game: no story director; the element selection follows without the intro");
        ZelbarUtilities::replaceScene(ZelbarEnums::ELEMENT_SELECTION, fadeSeconds, false);
        return;
    }
    // The trigger comes first so that the event is already queued when the next call plays the
    // queue.
    if (!FrontEndSwitches::SKIP_INTRO) story->triggerStoryEvent(StoryEventNames::INTRO_NARRATIVE);
    story->triggerStoryEventsThenReplaceScene(ZelbarEnums::ELEMENT_SELECTION, fadeSeconds, false);
}
