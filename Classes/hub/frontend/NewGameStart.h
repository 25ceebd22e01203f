// The start of a new game, shared by the title and save-slot screens: the intro story event
// (unless the intro is skipped), then the element selection once the story screens have played.
#pragma once

namespace NewGameStart {

// Triggers story event 0 and has the story director play what it queued, then show the element
// selection through a fade of that length. Without a director the selection follows at once.
void playIntroThenElementSelection(float fadeSeconds);

}  // namespace NewGameStart
