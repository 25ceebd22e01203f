// A narrative slide: tiles from placeholders, their pop-in, the stroke and the end of the slide.
#include "frame/widgets/NarrativeSlide.h"

#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/ParticleSystem.h"
#include "frame/audio/AudioStatic.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/kit/Check.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/widgets/NarrativeSlideTile.h"
#include "frame/values/Notifications.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"

namespace {

// Turns a layout's placeholders into tiles and ends the slide once one stroke has lit them all.
// onEnter builds the hidden tiles and the particles and starts the timer for showEndTiles. The
// touch handlers feed each piece of the stroke to checkTileHit, which raises tilesSwitchedOn, and
// lifting the finger compares that count with the number of tiles. A full stroke and bypassTiles
// both end in postAllTilesSwitched by way of one shared timer.
constexpr const char* SHOW_TILES_KEY = "NarrativeSlide.showEndTiles";
constexpr const char* TILES_READY_KEY = "NarrativeSlide.tilesReady";
// One key for both ways to the end, so a bypass during the stroke's wait re-arms the one timer.
constexpr const char* ALL_SWITCHED_KEY = "NarrativeSlide.allTilesSwitched";

// The player copies its gender into the sound manager when it is created, so that copy is
// the default answer (female while there is no manager).
bool soundManagersPlayerIsMale() {
    AudioManager* audio = AudioStatic::manager();
    return audio && audio->playerIsMale;
}

// A function-local static is built on first use, so the source does not depend on the order in
// which static objects are initialised.
std::function<bool()>& playerIsMaleSource() {
    static std::function<bool()> source = soundManagersPlayerIsMale;
    return source;
}

// Searches depth first, starting with the node itself, so the particle system may be the layout's
// root or lie at any depth below it.
eng::ParticleSystem* findParticles(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(node)) return particles;
    for (eng::Node* child : node->getChildren())
        if (auto* particles = findParticles(child)) return particles;
    return nullptr;
}

// A source handed in (the launch's, a test's) is dropped with the single instances.
const bool playerIsMaleSourceResetRegistered =
    kit::registerInstanceReset("NarrativeSlide::playerIsMaleSource", [] { NarrativeSlide::setPlayerIsMaleSource(nullptr); });

}  // namespace

NarrativeSlide* NarrativeSlide::createFromLayout(const std::string& layoutFile) {
    return readLayout<NarrativeSlide>(layoutFile.c_str());
}

void NarrativeSlide::setPlayerIsMaleSource(std::function<bool()> source) {
    // The stored function is never empty, which lets showGenderChild call it without a test.
    playerIsMaleSource() = source ? std::move(source) : std::function<bool()>(soundManagersPlayerIsMale);
}

NarrativeSlide::~NarrativeSlide() = default;

const layoutbind::Table<NarrativeSlide> NarrativeSlide::LAYOUT_BINDINGS = {
    .properties =
        {
            GF_LAYOUT_PROPERTY(NarrativeSlide, "_delayToShowEndTiles", delayToShowEndTiles),
            GF_LAYOUT_PROPERTY(NarrativeSlide, "_showParticlesOnStart", showParticlesOnStart),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(NarrativeSlide);

bool NarrativeSlide::bindCustomProperty(eng::Ref* target, const char* name, const eng::LayoutValue& value) {
    return layoutbind::bindProperty(*this, target, name, value, LAYOUT_BINDINGS);
}

void NarrativeSlide::onEnter() {
    eng::Layer::onEnter();
    initTiles();
    initParticles();
    // Relies on initTiles having looked up the container: a slide without one takes no touches.
    if (tileContainer) setTouchEnabled(true);
    showGenderChild();
    // A negative delay from the layout turns the automatic pop-in off; showEndTiles must then be
    // called from elsewhere.
    if (delayToShowEndTiles >= 0) scheduleOnce([this](float) { showEndTiles(); }, delayToShowEndTiles, SHOW_TILES_KEY);
    if (showParticlesOnStart) showingParticles = true;
}

void NarrativeSlide::onExit() {
    eng::Layer::onExit();
    unscheduleAllTimers();
    stopAllActions();
    // These raw pointers refer to children, so they are dropped before removeAllChildren lets
    // those children go.
    tiles.clear();
    particles = nullptr;
    tileContainer = nullptr;
    removeAllChildren();
}

void NarrativeSlide::showGenderChild() {
    eng::Node* genderNode = getChildByTag(GENDER_NODE_TAG);
    // Child 0 is the female picture and child 1 the male one; with fewer than two, visibility
    // stays as the layout set it.
    if (!genderNode || genderNode->getChildrenCount() < 2) return;
    const bool male = playerIsMaleSource()();
    genderNode->getChildren()[0]->setVisible(!male);
    genderNode->getChildren()[1]->setVisible(male);
}

void NarrativeSlide::initTiles() {
    tileContainer = getChildByTag(TILE_CONTAINER_TAG);
    if (!tileContainer) return;
    // A copy: the new tiles join the same container.
    const std::vector<eng::Node*> placeholders = tileContainer->getChildren();
    for (eng::Node* placeholder : placeholders) {
        NarrativeSlideTile* tile = NarrativeSlideTile::createNew();
        // A tile that cannot be created is skipped, and the stroke is measured against the tiles
        // that exist, not the placeholders.
        if (!tile) continue;
        tileContainer->addChild(tile);
        tile->setLocalZOrder(placeholder->getLocalZOrder());
        tile->setScaleX(placeholder->getScaleX());
        tile->setScaleY(placeholder->getScaleY());
        tile->setPosition(placeholder->getPosition());
        tiles.push_back(tile);
    }
    for (eng::Node* placeholder : placeholders) placeholder->setVisible(false);
    // Hides the tiles until showEndTiles; checkTileHit ignores a hidden container, so they cannot
    // be lit early.
    tileContainer->setVisible(false);
}

void NarrativeSlide::initParticles() {
    particles = findParticles(SpriteLoader::loadLayout(PARTICLE_LAYOUT));
    GF_CHECK_RETURN(particles, "COULD NOT LOAD PARTICLE SYSTEM!");
    // A node can have only one parent, so the system leaves its loaded layout before joining the
    // slide; passing false keeps its actions and timers.
    if (particles->getParent()) particles->removeFromParentAndCleanup(false);
    addChild(particles);
    // Emission waits for resetSystem in handleTouchesBegan.
    particles->stopSystem();
}

void NarrativeSlide::showEndTiles() {
    // Besides having nothing to show, an empty list would make the unsigned n - 1 below wrap
    // around, and tileContainer might be null.
    if (tiles.empty()) return;
    tileContainer->setVisible(true);
    const size_t n = tiles.size();
    for (size_t i = 0; i < n; ++i) tiles[i]->transitionIn(TILE_POP_STAGGER * static_cast<float>(i), TILE_POP_DURATION);
    // With 5 tiles the pops start at 0, 0.1, 0.2, 0.3 and 0.4 s, and readyAfter is 4 * 0.1 + 5 *
    // 0.5 = 2.9 s. Touch handling here goes by the container's visibility, not by tilesReady.
    const float readyAfter = static_cast<float>(n - 1) * TILE_POP_STAGGER + static_cast<float>(n) * TILE_POP_DURATION;
    scheduleOnce([this](float) { tilesReady = true; }, readyAfter, TILES_READY_KEY);
}

void NarrativeSlide::bypassTiles() {
    if (completed) return;
    // Blocks further touches and repeated calls. A finished stroke leaves this flag false, so a
    // bypass can still shorten its wait.
    completed = true;
    stopParticles();
    setTouchEnabled(false);
    scheduleAllTilesSwitched(BYPASS_DELAY);
}

void NarrativeSlide::scheduleAllTilesSwitched(float delay) {
    scheduleOnce([this](float) { postAllTilesSwitched(); }, delay, ALL_SWITCHED_KEY);
}

void NarrativeSlide::postAllTilesSwitched() {
    if (allTilesSwitchedPosted) return;
    // Set before posting, so an observer that calls back into the slide cannot cause a second
    // post.
    allTilesSwitchedPosted = true;
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ON_ALL_TILES_SWITCHED);
}

// Tests the segment between two touch points rather than the point alone, so a fast drag also
// lights tiles it jumped over. The box is converted from the parent's space to world space to
// compare with the touch.
void NarrativeSlide::checkTileHit(const eng::Vec2& point, const eng::Vec2& previousPoint) {
    if (tilesSwitchedOn >= static_cast<int>(tiles.size())) return;
    if (!tileContainer || !tileContainer->isVisible()) return;
    for (NarrativeSlideTile* tile : tiles) {
        const eng::Rect box = ZelbarUtilities::getWorldRect(tile->getBoundingBox(), tile->getParent());
        // Counting only tiles that are off adds each tile once per stroke, however often the
        // finger crosses it.
        if (CollisionDetection::doesLineIntersectRect(point, previousPoint, box) &&
            tile->getCurrentMode() == NarrativeSlideTile::OFF) {
            tile->switchOn();
            ++tilesSwitchedOn;
        }
    }
}

void NarrativeSlide::switchAllTilesOff() {
    // The count and the tile modes are reset together, because the count must equal the number of
    // lit tiles.
    tilesSwitchedOn = 0;
    for (NarrativeSlideTile* tile : tiles) tile->switchOff();
}

void NarrativeSlide::moveParticlesTo(const eng::Vec2& point) {
    if (particles) particles->setPosition(point);
}

void NarrativeSlide::stopParticles() {
    if (particles) particles->stopSystem();
}

void NarrativeSlide::handleTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (completed || touches.empty()) return;
    const eng::Vec2 point = ZelbarUtilities::convertTouchToScreenPoint(touches.front());
    if (showingParticles && particles) {
        moveParticlesTo(point);
        particles->resetSystem();
    }
    // No earlier point exists yet, so the segment has zero length and only tiles under the finger
    // are hit.
    checkTileHit(point, point);
    lastTouchPoint = point;
}

void NarrativeSlide::handleTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (completed || touches.empty()) return;
    const eng::Vec2 point = ZelbarUtilities::convertTouchToScreenPoint(touches.front());
    moveParticlesTo(point);
    checkTileHit(point, lastTouchPoint);
    lastTouchPoint = point;
}

void NarrativeSlide::handleTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (completed || touches.empty()) return;
    const eng::Vec2 point = ZelbarUtilities::convertTouchToScreenPoint(touches.front());
    moveParticlesTo(point);
    checkTileHit(point, lastTouchPoint);
    // The last segment has been tested by now. With 4 tiles, 3 lit switches everything off, while
    // 4 ends the slide after 0.18 s, just longer than the 0.15 s glow fade. In a container without
    // tiles, 0 < 0 is false and the first lifted touch ends the slide.
    if (tilesSwitchedOn < static_cast<int>(tiles.size())) {
        switchAllTilesOff();
    } else {
        setTouchEnabled(false);
        scheduleAllTilesSwitched(STROKE_END_DELAY);
    }
    stopParticles();
}
