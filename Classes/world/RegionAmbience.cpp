// The region kinds' ambience events, by kind number, and which uses know each row.
#include "world/RegionAmbience.h"

#include "frame/audio/AudioStatic.h"

namespace RegionAmbience {

namespace {
// One line of the table below. A kind without a row has no ambience for any use; the two flags
// only narrow ROOMS and HAVEN_STOP, and MAP looks at neither.
struct Row {
    RegionType::Type kind;
    AudioManager::Event event;
    bool rooms;      // started by the quiet rooms
    bool havenStop;  // stopped by the haven's buildings
};
constexpr Row ROWS[] = {
    {RegionType::Fraust, AudioManager::FX_AmbiancesFraust, true, true},
    {RegionType::Kabuzan, AudioManager::FX_AmbiancesKabuzan, true, true},
    {RegionType::Cascaides, AudioManager::FX_AmbiancesKabuzan, false, false},
    {RegionType::Dekku, AudioManager::FX_AmbiancesDekku, true, true},
    {RegionType::Everflect, AudioManager::FX_AmbiancesDekku, false, false},
    {RegionType::Fogs, AudioManager::FX_AmbiancesTheFogs, true, true},
    {RegionType::Endwilde, AudioManager::FX_AmbiancesTheEndwilde, true, true},
    {RegionType::TheLongFlame, AudioManager::FX_AmbiancesTheLongFlame, true, true},
    {RegionType::TheLongFlameWestCorridor, AudioManager::FX_AmbiancesTheLongFlame, true, false},
    {RegionType::TheLongFlameEastCorridor, AudioManager::FX_AmbiancesTheLongFlame, true, false},
};

// MAP falls to the default and so knows each row. A new Use would do the same until it gets its
// own case and flag here.
bool known(const Row& row, Use use) {
    switch (use) {
        case ROOMS: return row.rooms;
        case HAVEN_STOP: return row.havenStop;
        default: return true;
    }
}
}  // namespace

// A row must match the kind and be known to the use. TheLongFlameWestCorridor with HAVEN_STOP
// matches its row, but havenStop is false, so the loop runs out and EVENT_COUNT comes back.
AudioManager::Event forRegion(RegionType::Type kind, Use use) {
    for (const Row& row : ROWS)
        if (row.kind == kind && known(row, use)) return row.event;
    return AudioManager::EVENT_COUNT;
}

// EVENT_COUNT only marks "none" and must not reach startEvent.
void start(RegionType::Type kind, Use use) {
    const AudioManager::Event event = forRegion(kind, use);
    if (event != AudioManager::EVENT_COUNT) AudioStatic::startEvent(event);
}

}  // namespace RegionAmbience
