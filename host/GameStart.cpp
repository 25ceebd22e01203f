// Starts the game as the Java side would: the device services come from the desktop (the
// steady clock only for --real-time, the --data-dir files directory, vibrate / open-link /
// alert as log lines), then the renderer's first initialisation runs the launch sequence with
// the frame size.
#include "host/GameStart.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/widgets/LayerColor.h"
#include "frame/audio/AudioStatic.h"
#include "launch/NativeEntries.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/layout/SpriteLoader.h"
#include "host/BoardView.h"
#include "host/ConversationView.h"
#include "host/HostOptions.h"
#include "host/ItemsView.h"
#include "host/MapView.h"
#include "host/PuzzleView.h"
#include "host/RegionView.h"
#include "host/ScriptedGame.h"
#include "host/StoryView.h"
#include "frame/vocabulary/WorldTileTypes.h"

namespace {

const eng::Color4B LAYOUT_BACKDROP{40, 44, 52, 255};

// One layout file alone over a plain backdrop, for looking at it by eye.
bool showLayout(const std::string& fileName) {
    eng::Node* root = SpriteLoader::loadLayout(fileName);
    if (!root) return false;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(LAYOUT_BACKDROP));
    scene->addChild(root);
    eng::Director::getInstance()->replaceScene(scene);
    return true;
}

}  // namespace

std::string startGame(const HostOptions& options) {
    PlatformServices services = PlatformServices::desktop(options.dataDir);
    // Fixed steps: no clock of the host's, so the game times itself (sounds too) by its frames
    // and a scripted run replays exactly.
    if (!options.realTime) services.elapsedRealtimeMs = nullptr;
    PlatformServices::install(std::move(services));
    NativeEntries::rendererInit(options.frameWidth, options.frameHeight);
    if (!options.layoutFile.empty() && !showLayout(options.layoutFile))
        return "Cannot show layout " + options.layoutFile + ": it was not found in the asset folders or could not be read";
    if (!options.regionKind.empty() && !showRegion(options.regionKind, options.regionZoom))
        return "Cannot show region " + options.regionKind + ": no region kind has that name";
    BoardRequest board;
    std::string error;
    if (!options.board.empty() && parseBoardRequest(options.board, board, error)) showBoard(board);
    if (options.map) showNewGameMap();
    if (!options.room.empty()) showNewGameRoom(options.room, options.haven ? options.haven : int(WorldTileTypes::QUELMAR));
    else if (options.haven) showNewGameHaven(options.haven);
    if (options.items) showItemSheet();
    PuzzleRequest puzzle;
    if (!options.puzzle.empty() && parsePuzzleRequest(options.puzzle, puzzle, error)) {
        puzzle.visitedVillage = options.visitedVillage;
        showPuzzle(puzzle);
    }
    int tutorialBoard = 0;
    if (!options.tutorial.empty() && parseTutorialBoard(options.tutorial, tutorialBoard, error))
        showTutorialBoard(tutorialBoard);
    ShrineRequest shrine;
    if (!options.shrine.empty() && parseShrineRequest(options.shrine, shrine, error)) showShrineFloor(shrine);
    if (!options.conversation.empty()) showConversation(options.conversation);
    if (options.storyEvent != HostOptions::NO_STORY_EVENT) showStoryAt(options.storyEvent);
    if (!options.slideshow.empty()) showSlideshow(options.slideshow);
    return "";
}

void stopGame() {
    ScriptedGame::end();
    closeRegionView();
    closeMapView();
    closeSlideshowView();
    releaseShownBoard();
    releaseShownPuzzle();
    closeConversationView();
    AudioStatic::shutdown();
}
