// The host's input script: parsing its lines into commands, and spelling the commands out as
// the steps the loop plays (touch events, the back key, frames, tree prints, quit).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Stroke, Back, Wait, Tree, Quit, Screenshot, Type, Return, Clear, Save, Load, Cross, QuitGame };
    Kind kind;
    std::vector<eng::Vec2> points;  // design points
    int frames = 0;                 // for Wait
    int line = 0;                   // 1-based line in the script
    std::string file;               // for Screenshot
    std::string text;               // for Type
    int slot = 0;                   // for Save and Load
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "Script line N: ..." for each skipped line
};

// Lines: "tap X Y", "down X Y", "move X Y", "up X Y", "stroke X1 Y1 X2 Y2 ...", "back",
// "wait N", "tree", "quit", "screenshot FILE", "type TEXT" (the rest of the line, into the focused
// edit box), "return" (the keyboard's return key), "clear" (the focused box's text deleted),
// "cross north|east|south|west" (the running game's player leaves the map over that border, as a
// tap beside it does), "quitgame" (the sidebar's quit button: "onQuitGameBtnTapped" is posted),
// "save SLOT" and "load SLOT" (the running game
// into a save slot, and a game from one; see ScriptedGame); '#' starts a comment. A bad line is
// logged and skipped.
ParsedScript parseInputScript(const std::string& text);

struct ScriptStep {
    enum class Kind { TouchDown, TouchMove, TouchUp, Back, Frame, Tree, Quit, Screenshot, Type, Return, Clear, Save, Load, Cross, QuitGame };
    Kind kind;
    eng::Vec2 point;   // touch steps
    int frames = 1;    // Frame steps: how many frames to run
    std::string file;  // Screenshot steps: the PNG to write
    std::string text;  // Type steps: what is typed
    int slot = 0;      // Save and Load steps
};

// tap: down, up, one frame. down/move/up/back: the event, one frame. stroke: down at the
// first point and a frame, a move and a frame for each further point, up at the last point
// and a frame. type/return/clear: the key input and one frame. wait N: one Frame step of N frames.
// tree, quit, screenshot, save and load take no frame.
std::vector<ScriptStep> expandScript(const std::vector<ScriptCommand>& commands);
// The steps of one command, appended (the host expands a long script as it plays it, so what
// it holds is the script's commands and never every frame's step).
void expandCommand(const ScriptCommand& command, std::vector<ScriptStep>& steps);
