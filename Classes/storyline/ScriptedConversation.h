// A conversation whose script is one of the plays (ConversationScript.h): its createSteps
// sets the script's music and background and appends its cues through the step builders.
#pragma once

#include <string>

#include "storyline/Conversation.h"

namespace play {
struct Script;
}

class ScriptedConversation : public Conversation {
public:
    // The play of that name; a name with no play logs and plays only the opening pause.
    explicit ScriptedConversation(const std::string& scriptName);
    void createSteps() override;

    const std::string& getScriptName() const { return _scriptName; }

private:
    std::string _scriptName;
    const play::Script* _script;
};

// A new conversation playing the script of that name (owned by the caller), or null when no
// script has the name.
Conversation* createConversation(const std::string& scriptName);
