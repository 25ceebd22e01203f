// A narrative slide: a full-screen layer of glowing tiles that pop in after a pause and that
// the player must light in one continuous stroke. A stroke that misses one switches them all
// off again; a stroke that lights them all ends the slide by posting "OnAllTilesSwitched"
// (once per slide, whether the stroke or bypassTiles gets there first). Base of the story
// slides and of the puzzle overlays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class ParticleSystem;
}
class NarrativeSlideTile;

class NarrativeSlide : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int TILE_CONTAINER_TAG = 100;
    static constexpr int GENDER_NODE_TAG = 200;
    static constexpr float TILE_POP_STAGGER = 0.1f;
    static constexpr float TILE_POP_DURATION = 0.5f;
    static constexpr float STROKE_END_DELAY = 0.18f;
    static constexpr float BYPASS_DELAY = 0.01f;
    static constexpr const char* PARTICLE_LAYOUT = "TouchParticleBlue.layout";

    // A slide read from its layout file (rooted in NarrativeSlide).
    static NarrativeSlide* createFromLayout(const std::string& layoutFile);

    // Which child of the node tagged 200 shows: the player's gender. By default the sound
    // manager's copy of it (AudioManager::playerIsMale); null restores that default.
    static void setPlayerIsMaleSource(std::function<bool()> source);

    ~NarrativeSlide() override;
    void onEnter() override;
    void onExit() override;

    void initTiles();
    void initParticles();
    void showEndTiles();
    void allowShowingParticles() { showingParticles = true; }
    // Ends the slide at once (0.01 s later), whatever the tiles show.
    void bypassTiles();
    void checkTileHit(const eng::Vec2& point, const eng::Vec2& previousPoint);

    void handleTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void handleTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void handleTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Its layout binds no member, only the two custom properties.
    static const layoutbind::Table<NarrativeSlide> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override { return false; }
    bool bindCustomProperty(eng::Ref* target, const char* name, const eng::LayoutValue& value) override;

    const std::vector<NarrativeSlideTile*>& getTiles() const { return tiles; }
    int getTilesSwitchedOn() const { return tilesSwitchedOn; }
    bool areTilesReady() const { return tilesReady; }
    bool isCompleted() const { return completed; }
    float getDelayToShowEndTiles() const { return delayToShowEndTiles; }
    bool getShowParticlesOnStart() const { return showParticlesOnStart; }

protected:
    std::vector<NarrativeSlideTile*> tiles;  // children of the tile container
    eng::ParticleSystem* particles = nullptr;
    int tilesSwitchedOn = 0;
    eng::Node* tileContainer = nullptr;
    bool tilesReady = false;
    bool showingParticles = false;
    float delayToShowEndTiles = 1.0f;
    bool showParticlesOnStart = true;
    eng::Vec2 lastTouchPoint{-1, -1};
    bool completed = false;

private:
    void scheduleAllTilesSwitched(float delay);
    void postAllTilesSwitched();
    void switchAllTilesOff();
    void moveParticlesTo(const eng::Vec2& point);
    void stopParticles();
    void showGenderChild();
    bool allTilesSwitchedPosted = false;
};
