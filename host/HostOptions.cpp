// Parses the host's command line and works out the default folders.
#include "host/HostOptions.h"

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "host/BoardView.h"
#include "host/ConversationView.h"
#include "host/MapView.h"
#include "host/NumberText.h"
#include "host/PuzzleView.h"
#include "host/StoryView.h"
#include "frame/vocabulary/WorldTileTypes.h"

namespace {

// Turns the argument list into a HostOptions, fills in the data and asset folders when none were
// given, and holds the help text. parseHostOptions looks an argument up in a table of switches,
// then in a table of plain texts, then in a chain of options whose values need parsing. Once the
// list is read, the requests for single views go through those views' own parsers, so a bad one
// ends with a message here. The default folders are worked out from a HostEnvironment passed in,
// which currentHostEnvironment fills from the running process.
constexpr int MAX_FRAME_SIDE = 16384;
// The --region-zoom message and the help text both write this 4 out by hand, so a change here has
// to be made there too.
constexpr float MAX_REGION_ZOOM = 4;
constexpr const char* DATA_FOLDER_NAME = "glimmerfold";

// Splits at the first x, so "1136x640" gives 1136 and 640. The sides are read one after the other,
// so a bad height can leave a new width behind; the caller gives up on false and does not use it.
bool parseFrameSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return parseWholeNumber(text.substr(0, x), 1, MAX_FRAME_SIDE, width) &&
           parseWholeNumber(text.substr(x + 1), 1, MAX_FRAME_SIDE, height);
}

// Writes out only on success, so a refused text leaves the step as it was. 1 is accepted, while 0
// and 1.5 are refused.
bool parseStep(const std::string& text, float& out) {
    float value = 0;
    if (!parseFiniteNumber(text, value) || !(value > 0 && value <= 1)) return false;
    out = value;
    return true;
}

// Options that only switch something on, and options whose value is kept as given.
struct FlagOption {
    const char* name;
    // A pointer to member: the row says which field to set, and the parser applies it to whichever
    // HostOptions it is filling.
    bool HostOptions::*field;
};
// A new switch needs a field and a row here, with no new branch in the parser. Two names may share
// a field, as --help and -h do.
constexpr FlagOption FLAG_OPTIONS[] = {
    {"--help", &HostOptions::help},
    {"-h", &HostOptions::help},
    {"--print-tree", &HostOptions::printTree},
    {"--headless", &HostOptions::headless},
    {"--real-time", &HostOptions::realTime},
    {"--map", &HostOptions::map},
    {"--items", &HostOptions::items},
    {"--visited-village", &HostOptions::visitedVillage},
};
struct TextOption {
    const char* name;
    // The value is stored as given. Where a text has to make sense to a view, that is checked
    // after the whole list has been read.
    std::string HostOptions::*field;
};
// When an option is repeated, the last value wins. An empty value counts as not given for the view
// requests and the two folders, since the code further down tests them with empty().
constexpr TextOption TEXT_OPTIONS[] = {
    {"--script", &HostOptions::scriptPath},
    {"--data-dir", &HostOptions::dataDir},
    {"--assets", &HostOptions::assetsDir},
    {"--screenshot", &HostOptions::screenshotPath},
    {"--layout", &HostOptions::layoutFile},
    {"--region", &HostOptions::regionKind},
    {"--board", &HostOptions::board},
    {"--puzzle", &HostOptions::puzzle},
    {"--tutorial", &HostOptions::tutorial},
    {"--shrine", &HostOptions::shrine},
    {"--slideshow", &HostOptions::slideshow},
    {"--conversation", &HostOptions::conversation},
    {"--sound-journal", &HostOptions::soundJournalPath},
};

// Taking the table by reference lets N be deduced, so one search serves both row types and no
// length can get out of step. Null means the name is not in this table, and the parser goes on to
// its next branch.
template <typename Entry, size_t N>
const Entry* findOption(const Entry (&table)[N], const std::string& name) {
    for (const Entry& entry : table)
        if (name == entry.name) return &entry;
    return nullptr;
}

// getenv answers null for an unset variable, which must not reach std::string. Unset and
// set-but-empty therefore look alike, and defaultDataDir treats both as missing.
std::string envOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// An explicit --frames wins. Otherwise a scripted run has no limit and ends with its script, while
// a run without one stops at a fixed count so that it ends at all. runHost passes over this for a
// window without --frames, which lasts until it is closed.
int HostOptions::frameLimit() const {
    if (frames != NO_FRAME_LIMIT) return frames;
    return scriptPath.empty() ? FRAMES_WITHOUT_SCRIPT : NO_FRAME_LIMIT;
}

HostEnvironment currentHostEnvironment() {
    HostEnvironment env;
    env.xdgDataHome = envOr("XDG_DATA_HOME");
    env.home = envOr("HOME");
    std::error_code error;
    // On Linux this link leads to the running binary, wherever it was started from. The error_code
    // form does not throw where the link cannot be read; executableDir then stays empty and
    // defaultAssetsDir skips it.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) env.executableDir = exe.parent_path().string();
#ifdef GF_SOURCE_DIR
    // Filled only when the build defines GF_SOURCE_DIR; otherwise it stays empty and the asset
    // root can fall back to the working folder.
    env.sourceDir = GF_SOURCE_DIR;
#endif
    return env;
}

// XDG_DATA_HOME comes first, then its conventional place under HOME: /home/ash gives
// /home/ash/.local/share/glimmerfold. With neither set, the folder is ./glimmerfold-data in the
// working folder.
std::string defaultDataDir(const HostEnvironment& env) {
    if (!env.xdgDataHome.empty()) return env.xdgDataHome + "/" + DATA_FOLDER_NAME;
    if (!env.home.empty()) return env.home + "/.local/share/" + DATA_FOLDER_NAME;
    return std::string("./") + DATA_FOLDER_NAME + "-data";
}

// Answers the folder that holds assets/, not assets/ itself.
std::string defaultAssetsDir(const HostEnvironment& env) {
    std::error_code error;
    // The empty test matters: without it an unknown program folder would make this look for
    // /assets at the root of the disk. A folder that cannot be examined counts as not there,
    // because of the error_code form.
    if (!env.executableDir.empty() && std::filesystem::is_directory(env.executableDir + "/assets", error))
        return env.executableDir;
    return env.sourceDir.empty() ? std::string(".") : env.sourceDir;
}

// args must not include the program's name, as the first entry is already read as an option. On
// false, error says why and out may be partly filled, so it should not be used. error is not
// cleared on entry.
bool parseHostOptions(const std::vector<std::string>& args, const HostEnvironment& env, HostOptions& out,
                      std::string& error) {
    out = HostOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Holds i by reference, so taking a value also moves the loop past it. The next argument
        // is taken whatever it looks like: "--script --map" makes "--map" the script's path and
        // does not switch the map on.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = option + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (const FlagOption* flag = findOption(FLAG_OPTIONS, option)) {
            // The arrow binds tighter than .*, so this reads the field pointer from the row first
            // and then applies it to out.
            out.*flag->field = true;
        } else if (const TextOption* textOption = findOption(TEXT_OPTIONS, option)) {
            if (!value(out.*textOption->field)) return false;
        } else if (option == "--frame") {
            if (!value(text)) return false;
            if (!parseFrameSize(text, out.frameWidth, out.frameHeight)) {
                error = "--frame wants WIDTHxHEIGHT in pixels, got \"" + text + "\"";
                return false;
            }
        } else if (option == "--frames") {
            if (!value(text)) return false;
            if (!parseWholeNumber(text, 0, INT_MAX, out.frames)) {
                error = "--frames wants a whole number of frames, got \"" + text + "\"";
                return false;
            }
        } else if (option == "--fixed-step") {
            if (!value(text)) return false;
            if (!parseStep(text, out.fixedStep)) {
                error = "--fixed-step wants seconds per frame (0 < S <= 1), got \"" + text + "\"";
                return false;
            }
        } else if (option == "--haven") {
            if (!value(text)) return false;
            // Starts at 1 because startGame reads a haven of 0 as none asked for.
            if (!parseWholeNumber(text, 1, WorldTileTypes::LAST_HAVEN, out.haven)) {
                error = "--haven wants a haven number 1.." + std::to_string(WorldTileTypes::LAST_HAVEN) + ", got \"" +
                        text + "\"";
                return false;
            }
        } else if (option == "--room") {
            if (!value(out.room)) return false;
            // --haven need not be given as well: startGame opens the room in Quelmar when no haven
            // was named.
            if (!isHavenRoomName(out.room)) {
                error = "--room wants library or meditation, got \"" + out.room + "\"";
                return false;
            }
        } else if (option == "--story") {
            // parseStoryEvent gets error to word its own message; the general text below is used
            // only when error is still empty.
            if (!value(text) || !parseStoryEvent(text, out.storyEvent, error)) {
                if (error.empty()) error = "--story needs a value";
                return false;
            }
        } else if (option == "--region-zoom") {
            if (!value(text)) return false;
            // The number goes straight into out before its range is tested, so a refused zoom may
            // remain there. 4 is accepted and 0 is not. Without --region the zoom has no effect at
            // launch.
            if (!parseFiniteNumber(text, out.regionZoom) || !(out.regionZoom > 0 && out.regionZoom <= MAX_REGION_ZOOM)) {
                error = "--region-zoom wants a scale (0 < Z <= 4), got \"" + text + "\"";
                return false;
            }
        } else {
            // A bare word lands here too, since there are no positional arguments.
            error = "unknown option \"" + option + "\"";
            return false;
        }
    }
    // The parsed requests from here on are thrown away, as startGame parses the texts again. It
    // skips a text it cannot read without a word, so the message has to come from here.
    BoardRequest board;
    if (!out.board.empty() && !parseBoardRequest(out.board, board, error)) return false;
    PuzzleRequest puzzle;
    if (!out.puzzle.empty() && !parsePuzzleRequest(out.puzzle, puzzle, error)) return false;
    // Tested after the loop, so the two options may come in either order.
    if (out.visitedVillage && out.puzzle.empty()) {
        error = "--visited-village goes with --puzzle";
        return false;
    }
    int tutorialBoard = 0;
    if (!out.tutorial.empty() && !parseTutorialBoard(out.tutorial, tutorialBoard, error)) return false;
    ShrineRequest shrine;
    if (!out.shrine.empty() && !parseShrineRequest(out.shrine, shrine, error)) return false;
    if (!out.conversation.empty() && !checkConversationName(out.conversation, error)) return false;
    if (!out.slideshow.empty() && !checkSlideshowName(out.slideshow, error)) return false;
    if (out.dataDir.empty()) out.dataDir = defaultDataDir(env);
    // Save files are named from it: a relative folder would otherwise mean another place to
    // each look-up that resolves names (the asset search paths among them).
    std::error_code absoluteError;
    // absolute() works from the current working folder and does not need the folder to exist.
    // lexically_normal() then tidies the text without touching the disk: ./glimmerfold-data seen
    // from /home/ash becomes /home/ash/glimmerfold-data.
    const std::filesystem::path absoluteDataDir = std::filesystem::absolute(out.dataDir, absoluteError);
    // If the working folder cannot be determined, the path stays as given and the parse still
    // succeeds.
    if (!absoluteError) out.dataDir = absoluteDataDir.lexically_normal().string();
    // Unlike the data folder, this one is not made absolute and may be just ".".
    if (out.assetsDir.empty()) out.assetsDir = defaultAssetsDir(env);
    return true;
}

// One long literal, kept in step by hand: a new option needs its lines here as well as its row or
// branch above. It also repeats values defined elsewhere, such as the data folder's name, the
// largest zoom and the default board difficulty.
std::string hostUsage() {
    return "usage: glimmerfold [options]\n"
           "  --frame WxH       frame size in pixels (default 1136x640)\n"
           "  --frames N        run N frames of 1/60 s, then quit (default: headless, until\n"
           "                    the script ends, or 600 frames (10 s) with no script; in a\n"
           "                    window, with or without a script, until the window is closed)\n"
           "  --script FILE     input script, one command a line, coordinates in design points:\n"
           "                      tap X Y | down X Y | move X Y | up X Y\n"
           "                      stroke X1 Y1 X2 Y2 ...  (down, one move a frame, up)\n"
           "                      back | wait N (frames) | tree | quit      # starts a comment\n"
           "                      screenshot FILE  (the current frame as PNG)\n"
           "                      type TEXT | return | clear  (into the focused edit box)\n"
           "                      cross north|east|south|west  (the running game's player leaves\n"
           "                                  the map over that border)\n"
           "                      quitgame  (the sidebar's quit button: the map asks to quit\n"
           "                                  to the save-slot screen)\n"
           "                      save SLOT  (the running game, the --map game when there is one,\n"
           "                                  into save slot 0..2 in --data-dir; when none\n"
           "                                  runs, a new game starts first, only into an\n"
           "                                  empty slot)\n"
           "                      load SLOT  (the running game replaced by one built from that\n"
           "                                  save slot; a slot that cannot be loaded leaves it)\n"
           "                    the exit status is 1 when a save or load line failed\n"
           "  --print-tree      print the running scene's node tree at the end\n"
           "  --data-dir DIR    files directory, relative to the working folder or absolute\n"
           "                    (default $XDG_DATA_HOME/glimmerfold or\n"
           "                    ~/.local/share/glimmerfold; created when missing)\n"
           "  --assets DIR      resource root (default: next to the program if it holds assets/,\n"
           "                    else the source tree)\n"
           "  --screenshot FILE write the last frame as PNG at the end\n"
           "  --layout FILE     after the launch, show this layout file alone (by bare name,\n"
           "                    found through the asset folders)\n"
           "  --region KIND     after the launch, generate one region of that kind (Fraust,\n"
           "                    Cascaides, Everflect, Kabuzan, ...: its authored map when it has\n"
           "                    one) and show it whole, the fog lifted around its start cell\n"
           "  --region-zoom Z   with --region: show it at scale Z around the start cell instead\n"
           "  --board SEED[:D]  after the launch, show one generated puzzle board: seed 0 or\n"
           "                    more, difficulty D as a map tile saves it,\n"
           "                    (red,yellow,blue,green,purple,orange,void,rocks,danger)\n"
           "                    (default (0.35,0.25,0.4,0,0,0,0,0.15,0.5); quote the brackets)\n"
           "  --map             after the launch, start a new game and show its map (saved\n"
           "                    into slot 0 of --data-dir each time the map has been entered)\n"
           "  --haven N         after the launch, start a new game (as --map) and open the haven\n"
           "                    screen of haven N (1 Quelmar, 2 Trevask, 3 Ostrel, 10 Cazmir Outpost,\n"
           "                    11 Camp Tallisk; 4-9 and 12 show the first haven's picture); its\n"
           "                    back button leads to that game's map, its market button to the\n"
           "                    market, its spire to the spire; a script's \"load SLOT\" enters\n"
           "                    haven N again in the loaded game\n"
           "  --room NAME       after the launch, start a new game (as --haven) and open one of\n"
           "                    the haven's rooms that no screen leads to yet: library (the\n"
           "                    abilities' shelf, a tap picks one, a drag pans it; the game\n"
           "                    holds every ability kind for it) or meditation\n"
           "                    (a point of knowledge or endurance); the haven is --haven's\n"
           "                    (default 1); its back button leads to that haven's screen\n"
           "  --items           after the launch, show every item kind on one sheet: on a\n"
           "                    board cell, the scrolls and the ring off and on, and at\n"
           "                    the end overlay's half size\n"
           "  --puzzle K:S[:D]  after the launch, open one puzzle in the puzzle scene for a blue\n"
           "                    player: kind K (pathfinding, vortex or spire (the abandoned\n"
           "                    spire), village, vault (treasure vault), scavenge, fish,\n"
           "                    spire-gate, escape (ruin escape), trapped (gated ruin escape),\n"
           "                    stormy, or its number 0..11), seed S, difficulty D as for\n"
           "                    --board; the map kinds come with their Eidolons, the\n"
           "                    path-finding ones without; the player carries a few items\n"
           "                    to use from the sidebar. With --map the puzzle is launched\n"
           "                    from a map tile of that game instead: the tile under the\n"
           "                    player becomes one of the kind's (a ruin: the nearest ground\n"
           "                    whose seed makes that kind; S is then the tile's own seed)\n"
           "                    with difficulty D, and its end leads to that map\n"
           "  --visited-village with --puzzle: the shown game has visited a village, so\n"
           "                    creatures come to a path-finding puzzle too\n"
           "  --tutorial N      after the launch, start a new blue game in its tutorial at board N\n"
           "                    (1..6) and open it in the puzzle scene with the tutorial's\n"
           "                    pop-ins; a solved board goes on to the next\n"
           "  --shrine T:F      after the launch, open floor F (0..2; 3 the summit) of the shrine\n"
           "                    of map tile type T (10, 11 or 12) in the puzzle scene, in a new\n"
           "                    blue game whose saved floor for that shrine is F\n"
           "  --conversation NAME\n"
           "                    after the launch, play one conversation on the dialogue screen\n"
           "                    in a new blue game: NAME as the story names it (DialogA,\n"
           "                    DialogP1, LoreH, FraustVillagerFluff14, DialogFluff1, ...); a tap\n"
           "                    finishes a line or goes on; its end is logged\n"
           "  --story N         after the launch, start a new blue game (saved into slot 0, as\n"
           "                    --map) at story event N (0..35): 0 plays the intro slideshow,\n"
           "                    1 the tutorial's talk, 2 the inn's, 3 a villager's, then the\n"
           "                    map; 4..35 make that event the only active one, its quest\n"
           "                    marker on the map and its objective in the quest popup\n"
           "  --slideshow NAME  after the launch, play one of the story's slideshows alone:\n"
           "                    intro, eidolon-female, eidolon-male or sanctuary; a stroke\n"
           "                    through a slide's glowing tiles goes on; its end is logged\n"
           "  --sound-journal FILE\n"
           "                    write every call the game made into the sound stand-in to FILE,\n"
           "                    one a line (two runs of one script give the same file)\n"
           "  --headless        no window, even when a display is there (without a display\n"
           "                    the host is always headless)\n"
           "  --fixed-step S    seconds of frame time per frame (default 1/60)\n"
           "  --real-time       in a window, pass the measured frame times instead\n"
           "  --help            this text\n";
}
