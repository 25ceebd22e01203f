// Plays a script's cues through the step builders.
#include "storyline/ScriptedConversation.h"

#include "engine/base/Log.h"
#include "storyline/ConversationScript.h"

// Looks the play up by name once and keeps the pointer, which createSteps later walks cue by cue
// to append steps to the base conversation. With no play of that name the pointer stays null and
// createSteps adds nothing.
ScriptedConversation::ScriptedConversation(const std::string& scriptName)
    : _scriptName(scriptName), _script(play::findScript(scriptName)) {
    if (!_script) eng::log("No conversation script is named %s", scriptName.c_str());
}

void ScriptedConversation::createSteps() {
    if (!_script) return;
    music = _script->music;
    backgroundType = _script->backgroundType;
    for (const play::Cue& cue : _script->cues) {
        // The kind decides which fields of a cue are read: seconds only for a pause, displayName
        // only for SAY_AS.
        switch (cue.kind) {
            case play::Cue::ENTER:
            case play::Cue::EXIT:
                addStep(cue.actor, cue.action, cue.pose);
                break;
            case play::Cue::SAY:
                addStep(cue.actor, std::string(cue.text), cue.pose);
                break;
            case play::Cue::SAY_AS:
                addStep(cue.actor, std::string(cue.displayName), std::string(cue.text), cue.pose);
                break;
            case play::Cue::POSE:
                addStep(cue.actor, cue.pose);
                break;
            case play::Cue::PAUSE:
                // This PAUSE is not the cue kind above; it is passed where the other steps have
                // their actor.
                addStep(PAUSE, cue.seconds);
                break;
        }
    }
}

Conversation* createConversation(const std::string& scriptName) {
    // Checks first, because the constructor alone would accept an unknown name.
    return play::findScript(scriptName) ? new ScriptedConversation(scriptName) : nullptr;
}
