// The storm's particles: the choice by element, the placement and the rate by the time left.
#include "puzzlescene/StormGraphics.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/widgets/ParticleSystem.h"
#include "frame/layout/LayoutUtil.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"

namespace {

// Chooses one of six particle systems by the puzzle's strongest element and drives its emission
// rate from the time left. createNew reads the layer from its layout and attaches the puzzle;
// onEnter then looks the element up in the table and stores the active system with its two rates.
// setTimeLeft works from those stored values, so it does nothing before onEnter has run, nor after
// stop, which leaves the rate as it stands.
struct StormLook {
    int element;  // PuzzleDifficulty's colour index
    // A pointer to member, because the table is shared by all storms; onEnter resolves it against
    // its own instance.
    eng::ParticleSystemQuad* StormGraphics::*particles;
    float startRate;
    float fullRate;
};

// Heavy weathers (water, life, fire) emit many small particles, the others few large ones.
const StormLook STORM_LOOKS[] = {
    {0, &StormGraphics::_particlesEarth, 3, 8},  {1, &StormGraphics::_particlesLight, 3, 8},
    {2, &StormGraphics::_particlesWater, 10, 80}, {3, &StormGraphics::_particlesLife, 10, 80},
    {4, &StormGraphics::_particlesFog, 3, 8},
};
// Taken for any index outside 0 to 4, including the -1 that onEnter passes when there is no
// puzzle.
const StormLook OTHER_STORM = {-1, &StormGraphics::_particlesFire, 10, 80};

const StormLook& lookFor(int element) {
    for (const StormLook& look : STORM_LOOKS)
        if (look.element == element) return look;
    return OTHER_STORM;
}

}  // namespace

StormGraphics* StormGraphics::createNew(Puzzle* puzzle) {
    StormGraphics* storm = readLayout<StormGraphics>();
    if (!storm) return nullptr;
    storm->_puzzle = puzzle;
    // Balanced by the release in the destructor.
    if (puzzle) puzzle->retain();
    return storm;
}

StormGraphics::~StormGraphics() {
    if (_puzzle) _puzzle->release();
}

void StormGraphics::onEnter() {
    eng::Layer::onEnter();
    // All are hidden first so that only the chosen one shows; a member the layout did not bind is
    // null and skipped.
    for (eng::ParticleSystemQuad* particles :
         {_particlesEarth, _particlesFire, _particlesLight, _particlesLife, _particlesFog, _particlesWater})
        if (particles) particles->setVisible(false);
    const int element = _puzzle ? _puzzle->getDifficulty()->getMaxElementIndex() : -1;
    const StormLook& look = lookFor(element);
    _active = this->*look.particles;
    _startRate = look.startRate;
    _fullRate = look.fullRate;
    // With _active null, setTimeLeft returns early too, so the layer stays without a storm.
    if (!_active) {
        eng::log("StormGraphics: the layout has no particles for element %d", element);
        return;
    }
    _active->setPositionX(eng::Director::getInstance()->getWinSize().width + OFF_SCREEN_X);
    _active->setVisible(true);
    _active->setEmissionRate(_startRate);
}

float StormGraphics::rateFor(float secondsLeft, float startRate, float fullRate) {
    // Without this, a negative time would push the rate past fullRate.
    if (secondsLeft <= 0) return fullRate;
    // Linear: with rates 10 and 80 and 5 seconds left, 10 + 5 / 10 * 70 = 45. More than
    // RAMP_SECONDS left would fall below startRate, which setTimeLeft prevents by returning first.
    return startRate + (RAMP_SECONDS - secondsLeft) / RAMP_SECONDS * (fullRate - startRate);
}

void StormGraphics::setTimeLeft(float seconds) {
    if (_stopped || !_active || seconds > RAMP_SECONDS) return;
    const float rate = rateFor(seconds, _startRate, _fullRate);
    _active->setEmissionRate(rate);
    eng::log("Storm emission rate: %f", rate);
}

const layoutbind::Table<StormGraphics> StormGraphics::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(StormGraphics, _particlesEarth),
            GF_LAYOUT_MEMBER(StormGraphics, _particlesFire),
            GF_LAYOUT_MEMBER(StormGraphics, _particlesLight),
            GF_LAYOUT_MEMBER(StormGraphics, _particlesLife),
            GF_LAYOUT_MEMBER(StormGraphics, _particlesFog),
            GF_LAYOUT_MEMBER(StormGraphics, _particlesWater),
        },
};
GF_REGISTER_LAYOUT_BINDINGS(StormGraphics);

bool StormGraphics::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}
