// The launch sequence and the life-cycle reactions.
#include "launch/AppDelegate.h"

#include "engine/Engine.h"
#include "engine/render/LabelText.h"
#include "frame/audio/AudioManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Debug.h"
#include "frame/bridge/JniBridge.h"
#include "launch/LaunchSettings.h"
#include "frame/values/Notifications.h"
#include "frame/bridge/PlatformServices.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/frontend/ElementSelectionScreen.h"
#include "hub/frontend/FrontEndLinks.h"
#include "hub/frontend/TitleScreen.h"
#include "storyline/StoryDirector.h"
#include "puzzlescene/PuzzleScreen.h"
#include "mapscene/MapScreen.h"
#include "screens/DialogueScreen.h"
#include "screens/HavenScreen.h"
#include "screens/SlideshowScreen.h"
#include "screens/StoryDebugScreen.h"
#include "frame/util/TutorialReader.h"
#include "game/save/SaveWriter.h"
#include "game/save/WebSystem.h"

GF_SINGLE_INSTANCE_DEFINE(AppDelegate);

// One clock for the whole game: the device's monotonic clock through the Java side (the
// process's own when the Java side lacks the method, said once instead of failing every
// frame), the host's through the services table, or else the frame clock of fixed-step runs.
void AppDelegate::chooseClock() {
    if (JniBridge::hasJavaVM()) {
        if (JniBridge::canReadElapsedRealtime()) {
            ZelbarTime::setClockSource(&JniBridge::getElapsedRealtime);
        } else {
            eng::log("%s", NO_JAVA_CLOCK_LINE);
            ZelbarTime::setClockSource(&ZelbarTime::steadyMilliseconds);
        }
    } else if (PlatformServices::get().elapsedRealtimeMs) {
        ZelbarTime::setClockSource(&JniBridge::getElapsedRealtime);
    } else {
        ZelbarTime::setClockSource({});
    }
}

// The front end stands below the story director and the in-game scenes: it reaches them here.
void AppDelegate::linkFrontEnd() {
    FrontEndSwitches::SKIP_INTRO = SKIP_INTRO;
    FrontEndSwitches::UNLOCK_ALL_STARTING_ELEMENTS = UNLOCK_ALL_STARTING_ELEMENTS;
    FrontEndSwitches::PRINT_TEXTURE_CACHE = PRINT_TEXTURE_CACHE;
    FrontEndLinks::createStoryDirector = [] { StoryDirector::createInstance(); };
    FrontEndLinks::destroyStoryDirector = [] { StoryDirector::destroyInstance(); };
    FrontEndLinks::setSceneManagers = [](GameManager* hub) {
        MapScreen::_manager = hub;
        PuzzleScreen::_manager = hub;
        HavenScreen::_manager = hub;  // a haven entered from the map shows this game's haven
    };
    FrontEndLinks::resetSceneStatics = [] { MapScreen::resetStaticVariables(); };
}

void AppDelegate::linkSaves() {
    WebSystem::appValues = [] {
        if (!_instance) return WebSystem::AppValues{};
        return WebSystem::AppValues{_instance->getDeviceIdentifier(), _instance->getBuildNumber()};
    };
}

bool AppDelegate::applicationDidFinishLaunching() {
    Debug::NB_GAME_OBJECTS = 0;
    // Labels take their size from the renderer's own rasteriser in every run (device, host,
    // tests), so a screen lays out the same whether it is drawn or not.
    eng::installLabelTextMeasurer();

    auto* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) {
        eng::log("Launch: the director has no GL view");
        return false;
    }
    eng::Size frame = view->getFrameSize();

    director->setContentScaleFactor(LaunchSettings::usesHDResources(frame.width) ? LaunchSettings::HD_CONTENT_SCALE
                                                                                 : LaunchSettings::SD_CONTENT_SCALE);
    eng::FileUtils::getInstance()->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(frame.width));

    eng::Size design =
        LaunchSettings::designResolutionFor(ZelbarUtilities::getAspectRatio(), ZelbarUtilities::getPlatform());
    view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::NO_BORDER);

    director->setDisplayStats(SHOW_ENGINE_DEBUG);
    director->setAnimationInterval(LaunchSettings::FRAME_INTERVAL);

    chooseClock();
    ZelbarTime::initTime();
    SpriteLoader::loadSprites();
    TutorialReader::readTutorialTextFromXml();
    PuzzleScreen::registerScene();
    MapScreen::registerScene();
    ElementSelectionScreen::registerScene();
    linkFrontEnd();
    linkSaves();
    DialogueScreen::registerScene();
    HavenScreen::registerScene();
    SlideshowScreen::registerScene();
    StoryDebugScreen::registerScene();

    director->runWithScene(TitleScreen::scene(FORCE_NEW_GAME, MUTE_ON_START));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    // An app in the background may be ended at any moment: a save still being written lands first.
    SaveWriter::waitUntilIdle();
    // The manager answers only once its loader thread has finished; until then it is still
    // being built on that thread and the reactions leave sound alone.
    if (AudioManager* audio = AudioStatic::manager()) {
        if (!audio->isMusicMuted()) audio->muteMXToggle(false);
        if (!audio->isSFXMuted()) audio->muteFXToggle(false);
        audio->updateFmod();
        audio->mixerSuspend();
    }
    eng::NotificationCenter::getInstance()->postNotification(Notifications::APP_DID_ENTER_BACKGROUND);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    // The manager answers only once its loader thread has finished; until then it is still
    // being built on that thread and the reactions leave sound alone.
    if (AudioManager* audio = AudioStatic::manager()) {
        audio->mixerResume();
        audio->loadAudioSettings();
    }
    eng::NotificationCenter::getInstance()->postNotification(Notifications::APP_WILL_ENTER_FOREGROUND);
}

void AppDelegate::recreateGraphicsContext() {
    eng::gl::invalidateStateCache();
    eng::gl::reloadDefaultShaders();
    eng::gl::initPrimitives();
    eng::TextureCache::getInstance()->reloadAllTextures();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::EVENT_COME_TO_FOREGROUND);
    eng::Director::getInstance()->setGLDefaultValues();
}

void AppDelegate::setOSVersion(int version) {
    _osVersion = version;
    eng::printOut("IOS VERSION: %d\n", version);
}

void AppDelegate::setBuildNumber(const std::string& buildNumber) {
    _buildNumber = buildNumber;
    eng::printOut("BUILD NUMBER: %s\n", buildNumber.c_str());
}

void AppDelegate::setDeviceIdentifier(const std::string& identifier) {
    _deviceIdentifier = identifier;
    eng::printOut("DEVICE IDENTIFIER: %s\n", identifier.c_str());
}
