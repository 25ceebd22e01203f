// The desktop host's command line: frame size, frame count, input script, tree print,
// files directory and asset root.
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    static constexpr int DEFAULT_FRAME_WIDTH = 1136;
    static constexpr int DEFAULT_FRAME_HEIGHT = 640;
    // With neither --frames nor --script the host runs this many frames (10 s) and quits.
    static constexpr int FRAMES_WITHOUT_SCRIPT = 600;
    static constexpr int NO_FRAME_LIMIT = -1;

    int frameWidth = DEFAULT_FRAME_WIDTH;
    int frameHeight = DEFAULT_FRAME_HEIGHT;
    int frames = NO_FRAME_LIMIT;  // --frames; without it: until the script ends, or FRAMES_WITHOUT_SCRIPT
    std::string scriptPath;
    bool printTree = false;
    std::string dataDir;
    std::string assetsDir;
    bool help = false;
    // Drawing: a window when a display is there (unless --headless), PNG screenshots on request.
    static constexpr float DEFAULT_FIXED_STEP = 1.0f / 60.0f;
    std::string screenshotPath;            // --screenshot: the last frame as PNG
    bool headless = false;                 // --headless: no window even with a display
    float fixedStep = DEFAULT_FIXED_STEP;  // --fixed-step: seconds of frame time per frame
    bool realTime = false;                 // --real-time: a window run passes measured frame times
    // --layout: after the launch, show this layout file alone over a plain backdrop, so a
    // layout can be looked at (and screenshot) by eye.
    std::string layoutFile;
    // --region: after the launch, generate one region of this kind (by its class name, e.g.
    // Fraust) and show its tiles, so a region can be looked at (and screenshot) by eye.
    std::string regionKind;
    // --region-zoom: the view's scale, centred on the region's start cell; 0 fits the whole region.
    static constexpr float FIT_WHOLE_REGION = 0;
    float regionZoom = FIT_WHOLE_REGION;
    // --map: after the launch, start a new game (blue, saved into slot 0 of --data-dir) and show
    // its map scene, until the title screen leads there.
    bool map = false;
    // --haven TYPE: after the launch, start a new game (as --map) and open the haven screen of
    // haven TYPE (1..12); 0 when not asked.
    int haven = 0;
    // --room NAME: after the launch, start a new game (as --haven) and open that room of the
    // haven (--haven's, else the first): "library" or "meditation"; empty when not asked.
    std::string room;
    // --items: after the launch, show every item kind on one sheet.
    bool items = false;
    // --board SEED[:DIFFICULTY]: after the launch, show one generated puzzle board alone.
    std::string board;
    // --puzzle KIND:SEED[:DIFFICULTY]: after the launch, open one puzzle in the puzzle scene.
    std::string puzzle;
    // --visited-village: with --puzzle, the shown game has visited a village, so the puzzle's
    // creatures come.
    bool visitedVillage = false;
    // --tutorial N: after the launch, a new game's tutorial from its board N (1..6).
    std::string tutorial;
    // --shrine T:F: after the launch, floor F (0..2, 3 the summit) of the shrine of tile type T (10..12).
    std::string shrine;
    // --conversation NAME: after the launch, play one conversation on the dialogue screen.
    std::string conversation;
    // --story N: after the launch, a new game whose story starts at event N (0..35).
    static constexpr int NO_STORY_EVENT = -1;
    int storyEvent = NO_STORY_EVENT;
    // --slideshow NAME: after the launch, play one of the story's slideshows alone.
    std::string slideshow;
    // --sound-journal FILE: every call into the sound stand-in written to FILE, one a line.
    std::string soundJournalPath;

    // The number of frames to run, or NO_FRAME_LIMIT for "until the script ends".
    int frameLimit() const;
};

// Where the defaults come from, so tests can set them.
struct HostEnvironment {
    std::string xdgDataHome;    // $XDG_DATA_HOME, may be empty
    std::string home;           // $HOME, may be empty
    std::string executableDir;  // the folder holding the program, may be empty
    std::string sourceDir;      // the source tree the program was built from
};

HostEnvironment currentHostEnvironment();

// $XDG_DATA_HOME/glimmerfold, else ~/.local/share/glimmerfold (else ./glimmerfold-data).
std::string defaultDataDir(const HostEnvironment& env);
// The folder next to the program when it holds assets/, else the source tree.
std::string defaultAssetsDir(const HostEnvironment& env);

// Fills `out` from the arguments (without the program name); false with a message on a bad one.
bool parseHostOptions(const std::vector<std::string>& args, const HostEnvironment& env, HostOptions& out,
                      std::string& error);

std::string hostUsage();
