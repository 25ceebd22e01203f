// The region kinds' ambience events, by kind number.
#include "world/RegionAmbience.h"

#include "frame/audio/AudioStatic.h"

namespace RegionAmbience {

namespace {
struct Row {
    RegionType::Type kind;
    AudioManager::Event event;
};
constexpr Row ROWS[] = {
    {RegionType::Fraust, AudioManager::FX_AmbiancesFraust},
    {RegionType::Kabuzan, AudioManager::FX_AmbiancesKabuzan},
    {RegionType::Cascaides, AudioManager::FX_AmbiancesKabuzan},
    {RegionType::Dekku, AudioManager::FX_AmbiancesDekku},
    {RegionType::Everflect, AudioManager::FX_AmbiancesDekku},
    {RegionType::Fogs, AudioManager::FX_AmbiancesTheFogs},
    {RegionType::Endwilde, AudioManager::FX_AmbiancesTheEndwilde},
    {RegionType::TheLongFlame, AudioManager::FX_AmbiancesTheLongFlame},
    {RegionType::TheLongFlameWestCorridor, AudioManager::FX_AmbiancesTheLongFlame},
    {RegionType::TheLongFlameEastCorridor, AudioManager::FX_AmbiancesTheLongFlame},
};
}  // namespace

AudioManager::Event forRegion(RegionType::Type kind) {
    for (const Row& row : ROWS)
        if (row.kind == kind) return row.event;
    return AudioManager::EVENT_COUNT;
}

void start(RegionType::Type kind) {
    const AudioManager::Event event = forRegion(kind);
    if (event != AudioManager::EVENT_COUNT) AudioStatic::startEvent(event);
}

}  // namespace RegionAmbience
