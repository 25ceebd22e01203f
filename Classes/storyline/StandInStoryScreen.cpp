// The stand-in story screen: a dark panel with what would play, closed by a tap.
#include "storyline/StandInStoryScreen.h"

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "frame/kit/Create.h"
#include "story/StoryScreenObserver.h"

namespace {
const eng::Color4B BACKDROP(24, 20, 40, 255);
const eng::Color4B PANEL(60, 52, 96, 255);
constexpr float PANEL_WIDTH = 360, PANEL_HEIGHT = 150;
constexpr float TITLE_SIZE = 20, TEXT_SIZE = 14;

// With the anchor in the middle of the text, `at` is the centre of the line whatever its length.
// The caller still has to add the label to a parent.
eng::LabelTTF* centredLabel(const std::string& text, float size, const eng::Vec2& at, const eng::Color3B& colour) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "", size);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    label->setColor(colour);
    return label;
}
}  // namespace

eng::Scene* StandInStoryScreen::scene(const std::string& what, int index, int event, StoryScreenObserver* observer) {
    eng::Scene* scene = eng::Scene::create();
    // A null layer is simply not added; the caller gets a scene either way.
    if (StandInStoryScreen* layer =
            kit::createInitialised<StandInStoryScreen>(&StandInStoryScreen::initWith, what, index, event, observer))
        scene->addChild(layer);
    return scene;
}

bool StandInStoryScreen::initWith(const std::string& what, int index, int event, StoryScreenObserver* observer) {
    if (!eng::Layer::init()) return false;
    _observer = observer;
    const eng::Size size = getContentSize();
    addChild(eng::LayerColor::create(BACKDROP));
    eng::LayerColor* panel = eng::LayerColor::create(PANEL, PANEL_WIDTH, PANEL_HEIGHT);
    // Half of the space left over on each axis goes before the panel: a 960 x 640 layer puts it at
    // (300, 245).
    panel->setPosition(eng::Vec2((size.width - PANEL_WIDTH) / 2, (size.height - PANEL_HEIGHT) / 2));
    addChild(panel);
    // The labels are children of the layer, not of the panel, so they are placed from the layer's
    // centre. Offsets of up to 45 stay inside the panel's half height of 75.
    const float x = size.width / 2, y = size.height / 2;
    addChild(centredLabel("STORY SCREEN", TITLE_SIZE, eng::Vec2(x, y + 45), eng::Color3B(255, 230, 170)));
    addChild(centredLabel(what + " " + std::to_string(index) + " of story event " + std::to_string(event), TEXT_SIZE,
                          eng::Vec2(x, y + 5), eng::Color3B::WHITE));
    addChild(centredLabel("tap to go on", TEXT_SIZE, eng::Vec2(x, y - 45), eng::Color3B(190, 190, 220)));
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    eng::log("Story stand-in: %s %d of story event %d", what.c_str(), index, event);
    return true;
}

// Claims a touch only while the screen is open, so that its end reaches handleTouchEnded.
bool StandInStoryScreen::handleTouchBegan(eng::Touch*, eng::Event*) { return !_closed; }

void StandInStoryScreen::handleTouchEnded(eng::Touch*, eng::Event*) {
    if (_closed) return;
    // Set before the observer is called, so a second touch end cannot report the same screen
    // twice.
    _closed = true;
    setTouchEnabled(false);
    eng::log("Story stand-in: closed");
    // Comes last because the event passes the report on to the director, which may replace this
    // scene straight away.
    if (_observer) _observer->onStoryScreenComplete();
}
