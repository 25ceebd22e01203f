// Reads the host's input script and turns it into the steps the host loop plays.
#include "host/InputScript.h"

#include <climits>
#include <sstream>

#include "engine/base/Log.h"
#include "host/NumberText.h"

namespace {

using Kind = ScriptCommand::Kind;

// The commands that take exactly one point, and those that take nothing.
struct NamedCommand {
    // Compared with the script's first word exactly, so the match is case-sensitive: "Tap" is an
    // unknown command.
    const char* name;
    Kind kind;
};
constexpr NamedCommand POINT_COMMANDS[] = {
    {"tap", Kind::Tap}, {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
constexpr NamedCommand BARE_COMMANDS[] = {
    {"back", Kind::Back}, {"tree", Kind::Tree}, {"quit", Kind::Quit}, {"return", Kind::Return}, {"clear", Kind::Clear}, {"quitgame", Kind::QuitGame}};
constexpr NamedCommand SLOT_COMMANDS[] = {{"save", Kind::Save}, {"load", Kind::Load}};

// Reads the arguments two at a time as X Y. An odd count fails before anything is read, but a bad
// number fails midway: "10 20 30 x" returns false with (10, 20) already in `out`. An empty list
// succeeds with no points, so callers check the count themselves.
bool parsePoints(const std::vector<std::string>& args, std::vector<eng::Vec2>& out) {
    if (args.size() % 2 != 0) return false;
    for (size_t i = 0; i < args.size(); i += 2) {
        eng::Vec2 point;
        if (!parseFiniteNumber(args[i], point.x) || !parseFiniteNumber(args[i + 1], point.y)) return false;
        out.push_back(point);
    }
    return true;
}

// One line into a command; false with the reason when the line is bad.
bool parseLine(const std::string& name, const std::vector<std::string>& args, ScriptCommand& command,
               std::string& reason) {
    // Each branch sets the kind before it checks the arguments, so a false return can leave the
    // command half filled. The caller must drop it then, as parseInputScript does.
    for (const NamedCommand& entry : POINT_COMMANDS) {
        if (name != entry.name) continue;
        command.kind = entry.kind;
        // expandCommand reads points[0] unchecked for these kinds, and this test is what
        // guarantees the point is there.
        if (args.size() != 2 || !parsePoints(args, command.points)) {
            reason = name + " wants X Y";
            return false;
        }
        return true;
    }
    for (const NamedCommand& entry : BARE_COMMANDS) {
        if (name != entry.name) continue;
        command.kind = entry.kind;
        if (!args.empty()) {
            reason = name + " takes no arguments";
            return false;
        }
        return true;
    }
    if (name == "stroke") {
        command.kind = Kind::Stroke;
        // Four numbers make the two points a stroke needs. Five pass the size test but fail in
        // parsePoints as an odd count, and give the same reason.
        if (args.size() < 4 || !parsePoints(args, command.points)) {
            reason = "stroke wants at least two points: X1 Y1 X2 Y2 ...";
            return false;
        }
        return true;
    }
    if (name == "wait") {
        command.kind = Kind::Wait;
        if (args.size() != 1 || !parseWholeNumber(args[0], 0, INT_MAX, command.frames)) {
            reason = "wait wants a whole number of frames";
            return false;
        }
        return true;
    }
    if (name == "cross") {
        command.kind = Kind::Cross;
        // Only these four lower-case words pass, so the step's text is always one of them.
        if (args.size() != 1 || !(args[0] == "north" || args[0] == "east" || args[0] == "south" || args[0] == "west")) {
            reason = "cross wants north, east, south or west";
            return false;
        }
        command.text = args[0];
        return true;
    }
    if (name == "screenshot") {
        command.kind = Kind::Screenshot;
        if (args.size() != 1) {
            reason = "screenshot wants one file name";
            return false;
        }
        // Arguments are split at whitespace, so a file name with a space in it arrives as two
        // arguments and is refused above.
        command.file = args[0];
        return true;
    }
    for (const NamedCommand& entry : SLOT_COMMANDS) {
        if (name != entry.name) continue;
        command.kind = entry.kind;
        // Any number: the save image refuses what is no slot, with its log line.
        if (args.size() != 1 || !parseWholeNumber(args[0], INT_MIN, INT_MAX, command.slot)) {
            reason = name + " wants a slot number";
            return false;
        }
        return true;
    }
    if (name == "type") {
        command.kind = Kind::Type;
        if (args.empty()) {
            reason = "type wants the text to type";
            return false;
        }
        // The words are joined again with single spaces, so the script's own spacing is lost:
        // "type a    b" types "a b".
        for (const std::string& word : args) command.text += (command.text.empty() ? "" : " ") + word;
        return true;
    }
    reason = "unknown command \"" + name + "\"";
    return false;
}

}  // namespace

// Works line by line: cut the comment, split into words, let parseLine judge them. Good commands
// keep the script's order, and a bad line never stops the ones after it.
ParsedScript parseInputScript(const std::string& text) {
    ParsedScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the script text.
        ++number;
        const size_t hash = line.find('#');
        // The cut comes before the split and knows no quoting, so a '#' inside a word also ends
        // the line: "type a#b" types "a".
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;  // blank or comment only
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        // Quit is only a starting value; parseLine sets the real kind on every path that returns
        // true.
        ScriptCommand command{Kind::Quit, {}, 0, number, {}, {}, 0};
        std::string reason;
        if (parseLine(name, args, command, reason)) {
            script.commands.push_back(std::move(command));
        } else {
            std::string error = "Script line " + std::to_string(number) + ": " + reason + " (skipped)";
            // The message can quote the script's own words, so it goes in as an argument; a
            // percent sign in it is then not taken for a format.
            eng::log("%s", error.c_str());
            script.errors.push_back(std::move(error));
        }
    }
    return script;
}

// Expands everything at once, so the result grows with the whole script; expandCommand does the
// same for one command at a time.
std::vector<ScriptStep> expandScript(const std::vector<ScriptCommand>& commands) {
    std::vector<ScriptStep> steps;
    for (const ScriptCommand& command : commands) expandCommand(command, steps);
    return steps;
}

// Trusts the point counts that parseLine has checked: a touch command built by hand without points
// would read past the end of an empty vector. Steps are appended, and those already in `steps`
// stay.
void expandCommand(const ScriptCommand& command, std::vector<ScriptStep>& steps) {
    using Step = ScriptStep::Kind;
    auto add = [&](Step kind, eng::Vec2 point = eng::Vec2()) { steps.push_back({kind, point, 1, {}, {}, 0}); };
    switch (command.kind) {
        case Kind::Tap:
            // Down and up are both queued ahead of the single frame, so no frame runs between
            // them; a press that must last needs "down", "wait" and "up".
            add(Step::TouchDown, command.points[0]);
            add(Step::TouchUp, command.points[0]);
            add(Step::Frame);
            break;
        case Kind::Down:
            add(Step::TouchDown, command.points[0]);
            add(Step::Frame);
            break;
        case Kind::Move:
            add(Step::TouchMove, command.points[0]);
            add(Step::Frame);
            break;
        case Kind::Up:
            add(Step::TouchUp, command.points[0]);
            add(Step::Frame);
            break;
        case Kind::Stroke:
            add(Step::TouchDown, command.points.front());
            add(Step::Frame);
            // Starts at 1 because the first point was the touch down. Three points give down,
            // frame, move, frame, move, frame, up, frame: eight steps and four frames, with the up
            // repeating the last point.
            for (size_t i = 1; i < command.points.size(); ++i) {
                add(Step::TouchMove, command.points[i]);
                add(Step::Frame);
            }
            add(Step::TouchUp, command.points.back());
            add(Step::Frame);
            break;
        case Kind::Back:
            add(Step::Back);
            add(Step::Frame);
            break;
        case Kind::Wait:
            // The whole count rides in one step, so "wait 600" adds one entry and not 600; a count
            // of zero adds none.
            if (command.frames > 0) steps.push_back({Step::Frame, eng::Vec2(), command.frames, {}, {}, 0});
            break;
        case Kind::Tree: add(Step::Tree); break;
        case Kind::Quit: add(Step::Quit); break;
        case Kind::Screenshot: steps.push_back({Step::Screenshot, eng::Vec2(), 1, command.file, {}, 0}); break;
        case Kind::Type:
            steps.push_back({Step::Type, eng::Vec2(), 1, {}, command.text, 0});
            add(Step::Frame);
            break;
        case Kind::Return:
            add(Step::Return);
            add(Step::Frame);
            break;
        case Kind::Clear:
            add(Step::Clear);
            add(Step::Frame);
            break;
        case Kind::QuitGame:
            add(Step::QuitGame);
            add(Step::Frame);
            break;
        // Adds no frame of its own, so a script that wants one to run before its next command puts
        // a "wait" between them.
        case Kind::Cross: steps.push_back({Step::Cross, eng::Vec2(), 1, {}, command.text, 0}); break;
        case Kind::Save: steps.push_back({Step::Save, eng::Vec2(), 1, {}, {}, command.slot}); break;
        case Kind::Load: steps.push_back({Step::Load, eng::Vec2(), 1, {}, {}, command.slot}); break;
    }
}
