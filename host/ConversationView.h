// --conversation NAME: one conversation played on the dialogue screen in a new game, so a
// conversation can be played from a script (and screenshot) before the story leads there.
#pragma once

#include <string>

// False with a message when no conversation has the name.
bool checkConversationName(const std::string& name, std::string& error);
// A new blue game (its hub and world, not saved) and the conversation shown on the dialogue
// screen; its end is logged as "Host: the conversation NAME has ended".
void showConversation(const std::string& name);
// Lets the game go (before the engine is torn down).
void closeConversationView();
