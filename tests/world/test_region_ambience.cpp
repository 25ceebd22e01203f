// The region ambience table as each of its users reads it: the map (with the market and the
// spire), the quiet rooms and the haven's buildings.
#include <utility>

#include <gtest/gtest.h>

#include "frame/audio/AudioManager.h"
#include "world/RegionAmbience.h"

namespace {

constexpr const char* FRAUST = "event:/FX_Ambiances/FX_AmbiancesFraust";
constexpr const char* KABUZAN = "event:/FX_Ambiances/FX_AmbiancesKabuzan";
constexpr const char* DEKKU = "event:/FX_Ambiances/FX_AmbiancesDekku";
constexpr const char* FOGS = "event:/FX_Ambiances/FX_AmbiancesTheFogs";
constexpr const char* ENDWILDE = "event:/FX_Ambiances/FX_AmbiancesTheEndwilde";
constexpr const char* FLAME = "event:/FX_Ambiances/FX_AmbiancesTheLongFlame";

// One row per kind, with the event path expected for each of the three uses.
struct Case {
    RegionType::Type kind;
    const char* map;        // nullptr: none
    const char* rooms;
    const char* havenStop;
};

// EVENT_COUNT stands for no ambience. It is turned into a null pointer here and not passed to
// eventPath, as it is not an event itself.
const char* pathOf(AudioManager::Event event) {
    return event == AudioManager::EVENT_COUNT ? nullptr : AudioManager::eventPath(event);
}

TEST(RegionAmbience, EachUseKnowsItsOwnKinds) {
    // The uses differ on purpose. Cascaides and Everflect borrow another kind's ambience for the
    // map but have none in rooms, and the two corridors sound in rooms but have nothing for the
    // haven stop. A new kind needs its own row here.
    const Case cases[] = {
        {RegionType::NONE, nullptr, nullptr, nullptr},
        {RegionType::Fraust, FRAUST, FRAUST, FRAUST},
        {RegionType::Kabuzan, KABUZAN, KABUZAN, KABUZAN},
        {RegionType::Dekku, DEKKU, DEKKU, DEKKU},
        {RegionType::Kuu, nullptr, nullptr, nullptr},
        {RegionType::Cascaides, KABUZAN, nullptr, nullptr},
        {RegionType::Everflect, DEKKU, nullptr, nullptr},
        {RegionType::NongShah, nullptr, nullptr, nullptr},
        {RegionType::Fogs, FOGS, FOGS, FOGS},
        {RegionType::Endwilde, ENDWILDE, ENDWILDE, ENDWILDE},
        {RegionType::TheGreatSea, nullptr, nullptr, nullptr},
        {RegionType::TheLongFlame, FLAME, FLAME, FLAME},
        {RegionType::TheLongFlameWestCorridor, FLAME, FLAME, nullptr},
        {RegionType::TheLongFlameEastCorridor, FLAME, FLAME, nullptr},
    };
    for (const Case& c : cases) {
        // Adds the kind's number to a failure message, as the checks below print just the use.
        SCOPED_TRACE(int(c.kind));
        const std::pair<RegionAmbience::Use, const char*> uses[] = {
            {RegionAmbience::MAP, c.map}, {RegionAmbience::ROOMS, c.rooms}, {RegionAmbience::HAVEN_STOP, c.havenStop}};
        for (const auto& [use, expected] : uses) {
            const char* path = pathOf(RegionAmbience::forRegion(c.kind, use));
            // Compares the characters and not the addresses. A null path fails here without being
            // read, so a missing event is reported as an ordinary failure.
            if (expected) EXPECT_STREQ(path, expected) << "use " << use;
            else EXPECT_EQ(path, nullptr) << "use " << use;
        }
    }
}

}  // namespace
