// The classes of the 36 story events. Each serves one number, or several (those with a `name`,
// set by the director as it builds them). What the events share as data (trigger tests,
// activations, markers, their conversations) is their row of StoryEventTable, read by
// TabledStoryEvent; each class adds what it does when triggered, while in progress and when
// it completes.
#pragma once

#include <initializer_list>

#include "storyline/StoryEvent.h"
#include "storyline/StoryEventTable.h"

class Region;

class TabledStoryEvent : public StoryEvent {
public:
    // The event's row (number 0..35).
    const StoryEventRow& row() const;

    bool isTriggeredAtMapLocation() override;
    bool isTriggeredOnLaunchMapPuzzle(PuzzleType::Type type) override;
    bool isTriggeredOnEnterHaven(WorldTile::HavenTypes haven) override;
    void setupStoryDependencies(const std::vector<Name>& activeEvents) override;
    void createQuestLocation() override;
    void loadCommon() override;
    void loadBlue() override;

    // The event's own village or ruin: false when it has none (or cannot find it).
    virtual bool getOwnPlace(ZelbarGridPosition& place) { return false; }
    // A marker the class works out (the row's OWN); false when it cannot place it yet.
    virtual bool getOwnMarker(ZelbarGridPosition& tile) { return false; }

protected:
    void loadConversations();
    // The village of Fraust nearest the row's place; false when Fraust has no village list.
    bool findFraustVillage(ZelbarGridPosition& village) const;
    // True when the event serves one of the numbers; else the failed check is logged.
    bool servesOneOf(std::initializer_list<Name> names, const char* check) const;
    // Marks the tile at `place` in the current region solved or unsolved.
    static void setCurrentRegionTileSolved(const ZelbarGridPosition& place, bool solved);
    // The region at a key of the world; null without a game or such a region.
    static Region* regionAt(const ZelbarGridPosition& key);
};

// One number, fixed.
template <StoryEventNames::Name NUMBER>
class FixedStoryEvent : public TabledStoryEvent {
public:
    Name getName() const override { return NUMBER; }
};

// Several numbers: the director sets `name`.
template <StoryEventNames::Name FIRST>
class SharedStoryEvent : public TabledStoryEvent {
public:
    Name getName() const override { return name; }
    Name name = FIRST;
};

// 0: the intro slideshow.
class IntroNarrative : public FixedStoryEvent<StoryEventNames::INTRO_NARRATIVE> {
public:
    void loadCommon() override;
    void onTriggered() override;
    void onExitSlideshow(int index) override;
};

// 1: the tutorial shrine's conversations and the Eidolon slide.
class TutorialStoryEvent : public FixedStoryEvent<StoryEventNames::TUTORIAL> {
public:
    static constexpr int TUTORIALS_LEFT_FOR_SLIDE = 5;
    void loadBlue() override;
    void onTriggered() override;
    void onSolvePuzzle() override;
    void onRetreatFromPuzzle() override;
};

// 2: the inn, cycling through its chatter.
class TalkToBeasley : public FixedStoryEvent<StoryEventNames::TALK_TO_BEASLEY> {
public:
    void onTriggered() override;
    void onExitConversation(int index) override;
    void onCompleted() override;
};

// 3: a villager's chatter, by region and village.
class TalkToVillagers : public FixedStoryEvent<StoryEventNames::TALK_TO_VILLAGERS> {
public:
    void loadCommon() override;
    void onTriggered() override;
    // The conversation for the player's village; -1 (logged) when the list has none for it.
    int chooseConversation();

    int fraustFirstConversation = -1;
    int homeConversationIndex = -1;
    int cascaidesFirstConversation = -1;
    int everflectFirstConversation = -1;
};

// 4, 6: the first haven.
class FraustHavenStart : public SharedStoryEvent<StoryEventNames::FRAUST_HAVEN_START_1> {
public:
    void loadBlue() override;
    void setupStoryDependencies(const std::vector<Name>& activeEvents) override;
    void onTriggered() override;
    void onExitHaven() override;
};

// 5, 7: the village attacks of the first haven, with their story boards.
class FraustVillageAttack : public TabledStoryEvent {
public:
    bool getOwnPlace(ZelbarGridPosition& place) override;
    void onBecomeActive() override;
};

class FirstVillageAttack : public FraustVillageAttack {
public:
    Name getName() const override { return FIRST_VILLAGE_ATTACK; }
    void onTriggered() override;
    void onSolvePuzzle() override;
    void onCompleted() override;
};

class HomeVillageAttack : public FraustVillageAttack {
public:
    static const ZelbarGridPosition NEXT_VILLAGE_NEAR;
    Name getName() const override { return HOME_VILLAGE_ATTACK; }
    void onTriggered() override;
    void onSolvePuzzle() override;
    void onRetreatFromPuzzle() override;
    void onCompleted() override;
};

// 8.
class Crossroads : public FixedStoryEvent<StoryEventNames::CROSSROADS> {
public:
    void onTriggered() override;
};

// 9, 10.
class EastWestRoad : public SharedStoryEvent<StoryEventNames::EAST_ROAD> {
public:
    void loadBlue() override;
    void onTriggered() override;
};

// 11-14: Trevask and Ostrel.
class FraustSecondHaven : public SharedStoryEvent<StoryEventNames::TREVASK_1> {
public:
    // 2 for 11 and 12, 3 for 13 and 14; 0 (logged) for another number.
    WorldTile::HavenTypes getHavenType() const;
    void loadBlue() override;
    void setupStoryDependencies(const std::vector<Name>& activeEvents) override;
    void onTriggered() override;
    void onExitHaven() override;
};

// 15-20: the villages near Trevask and Ostrel.
class SecondHavenVillageAttack : public SharedStoryEvent<StoryEventNames::TREVASK_VILLAGE_ATTACK_1> {
public:
    void loadBlue() override;
    bool getOwnPlace(ZelbarGridPosition& place) override;
    void onBecomeActive() override;
    void onTriggered() override;
    void onCompleted() override;
};

// 21: Hana as a foe.
class HannaAttack : public FixedStoryEvent<StoryEventNames::HANA_FIGHT> {
public:
    void onTriggered() override;
    void onSolvePuzzle() override;
};

// 22, 24: Cazmir Outpost.
class CascaidesHaven : public SharedStoryEvent<StoryEventNames::CAZMIR_1> {
public:
    void loadBlue() override;
    void setupStoryDependencies(const std::vector<Name>& activeEvents) override;
    void onTriggered() override;
    void createQuestLocation() override;
    void updateQuestLocation() override;
    // Beyond Fraust's southern edge, pointing to its south-west corner.
    static const ZelbarGridPosition FRAUST_POINTER;
};

// 23.
class SaveHana : public FixedStoryEvent<StoryEventNames::SAVE_HANA> {
public:
    void onTriggered() override;
    void onSolvePuzzle() override;
    void onCompleted() override;
};

// 25, 34: the sanctuaries' doors.
class SanctuaryEntrance : public TabledStoryEvent {
public:
    void onTriggered() override;
    void onCompleted() override;

protected:
    virtual RegionType::Type sanctuaryRegion() const = 0;
    virtual const char* notActiveRegionCheck() const = 0;
};

class RedSanctuaryEntrance : public SanctuaryEntrance {
public:
    Name getName() const override { return RED_SANCTUARY_ENTRANCE; }

protected:
    RegionType::Type sanctuaryRegion() const override { return RegionType::Cascaides; }
    const char* notActiveRegionCheck() const override { return "Cascaides is not the active region!"; }
};

class YellowSanctuaryEntrance : public SanctuaryEntrance {
public:
    Name getName() const override { return YELLOW_SANCTUARY_ENTRANCE; }

protected:
    RegionType::Type sanctuaryRegion() const override { return RegionType::Everflect; }
    const char* notActiveRegionCheck() const override { return "Everflect is not the active region!"; }
};

// 26, 35: the sanctuaries' floors, a conversation per floor and the closing slide.
class SanctuaryInterior : public TabledStoryEvent {
public:
    void loadBlue() override;
    void onSolvePuzzle() override;
    void onExitConversation(int index) override;
    void onCompleted() override;

protected:
    virtual int firstFloor() const = 0;  // AuthoredPuzzle::Type of the floor that plays conversation 0
};

class RedSanctuaryInterior : public SanctuaryInterior {
public:
    Name getName() const override { return RED_SANCTUARY_ASCENT; }

protected:
    int firstFloor() const override;
};

class YellowSanctuaryInterior : public SanctuaryInterior {
public:
    Name getName() const override { return YELLOW_SANCTUARY_ASCENT; }

protected:
    int firstFloor() const override;
};

// 27.
class BukkiStealsYourShit : public FixedStoryEvent<StoryEventNames::BUKKI_STEALS_YOUR_SHIT> {
public:
    void onTriggered() override;
};

// 28, 33: Camp Tallisk.
class EverflectHaven : public SharedStoryEvent<StoryEventNames::CAMP_TALLISK_1> {
public:
    void loadBlue() override;
    void onTriggered() override;
    bool getOwnMarker(ZelbarGridPosition& tile) override;
};

// 29.
class CatchBukki : public FixedStoryEvent<StoryEventNames::BUKKIS_VILLAGE> {
public:
    void onBecomeActive() override;
    void onTriggered() override;
    void onCompleted() override;
};

// 30-32: the quest ruins of Everflect.
class RuinStoryEvent : public SharedStoryEvent<StoryEventNames::RUIN_1> {
public:
    void loadBlue() override;
    bool getOwnPlace(ZelbarGridPosition& place) override;
    bool getOwnMarker(ZelbarGridPosition& tile) override { return getOwnPlace(tile); }
    void onBecomeActive() override;
    void onTriggered() override;
    void onSolvePuzzle() override;
    void onCompleted() override;

    int ruinIndex = -1;

private:
    bool _missingRuinLogged = false;
};
