// The story's own boards that events launch: the two village defences, the rescue of the
// companion on her island and the fight against her. Each is its authored board under its kind
// with its own creatures, rules and the remarks of the people in it.
#pragma once

#include <vector>

#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/Puzzle.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/kinds/KindRemarks.h"
#include "puzzle/kinds/PathfindingPuzzle.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "puzzle/popins/PuzzleNarrativePopIn.h"

class HannaComponent;
class TrappedHanaComponent;


// A story village defence: its authored board, the player's start, and its Eidolons, each with
// one hit point (the defence is the story's, not the map's danger).
class StoryVillagePuzzle : public VillagePuzzle, public PuzzlePlayerSource {
public:
    static constexpr float BOARD_BLUE = 0.2f;
    static constexpr float CREATURE_BLUE = 1;
    static constexpr float CREATURE_DANGER = -1;  // one hit point each
    static constexpr int REMARK_MILLISECONDS = 3000;
    static const ZelbarGridPosition START_CELL;

    struct Eidolon {
        Golem::GolemColors colour;
        ZelbarGridPosition cell;
    };

    void initPlayerStartingSpot() override;
    void generateGolems() override;

protected:
    StoryVillagePuzzle(AuthoredPuzzle::Type board, std::vector<Eidolon> eidolons);
    void say(PuzzleNarrativePopIn::PopInType speaker, const char* text);

private:
    std::vector<Eidolon> eidolons;
};

// The first village: six blue Eidolons, won only when every one is destroyed.
class FirstVillagePuzzle : public StoryVillagePuzzle {
public:
    static constexpr int EIDOLONS = 6;
    static constexpr const char* STOP_THEM = "I have to stop the Eidolons before they reach the house!";
    static constexpr const char* USE_THE_POWER = "My power should be able to destroy them.";

    FirstVillagePuzzle();
    Puzzle* cloneAsNew() override;
    void onPlayerTurnEnded() override;
};

// The player's home village: six Eidolons of three colours, held off for six turns; a map is
// the reward.
class YourVillagePuzzle : public StoryVillagePuzzle {
public:
    static constexpr int TURN_LIMIT = 6;
    static constexpr int MAP_ITEM_TYPE = 32;
    static constexpr int WORLD_MAP_POWER = -1;
    static constexpr int RETREAT_TURN = 5;
    static constexpr const char* TRAGEDY = "Destroying these Eidolons is a tragedy, but a necessary one.";
    static constexpr const char* RETREAT = "The others cannot be beaten. We must fall back!";

    YourVillagePuzzle();
    Puzzle* cloneAsNew() override;
    void onPlayerTurnEnded() override;
};

// The companion is trapped on an island and walks about it on her own: the player has to come
// next to her, and a piece that lands on her makes her protest (once) and shake.
class SaveHanaPuzzle : public PathfindingPuzzle {
public:
    static constexpr const char* DESCRIPTION = "HANA is trapped, she needs your help!";
    static constexpr const char* FETCH_ME = "Over here! Come and get me off this island!";
    static constexpr const char* USELESS_POWERS = "My earth is no good against all this water!";
    static constexpr const char* WATCH_IT = "Hey! Watch it!";
    static constexpr int REMARK_MILLISECONDS = 5000;
    static constexpr int FETCH_PHASE = 0;
    static constexpr int COMPLAINT_PHASE = 2;
    static constexpr float REACH = 1;  // how near the player has to come
    static const ZelbarGridPosition HANA_CELL;

    SaveHanaPuzzle();
    Puzzle* cloneAsNew() override { return new SaveHanaPuzzle(); }

    void initPlayerStartingSpot() override {}
    void animatePuzzleAtEnd(Player*) override {}
    void addAdditionalElements() override;
    void setGoal() override;
    void onPhaseStarted() override;
    void onPlayerTurnEnded() override;
    void checkPuzzleEndCondition() override;

    TrappedHanaComponent* getHana() const { return hana; }
    bool hasComplainedOnce() const { return complainedOnce; }

private:
    TrappedHanaComponent* hana = nullptr;  // held by the puzzle's components
    bool complainedOnce = false;
};

// The boss fight against the companion: she comes onto the board every third component turn; the
// player wins by putting water on her three times or by reaching the goal. She talks as she is
// hurt, and the player speaks up if she is still unhurt late in the fight.
class HannaFightPuzzle : public virtual Puzzle, public PuzzlePlayerSource {
public:
    static constexpr const char* TAUNT = "You think you can stop me? Go on, try.";
    static constexpr const char* LUCKY_HIT = "Hmph. A lucky hit, nothing more.";
    static constexpr const char* GLOVES_OFF = "That's it. The gloves are coming off!";
    static constexpr const char* TRAPPED = "If I don't fight back, she'll trap me here.";
    static constexpr int REMARK_MILLISECONDS = 5000;
    static constexpr int PLAYER_REMARK_MILLISECONDS = 3000;
    static constexpr int TAUNT_PHASE = 2;
    static constexpr int TRAPPED_PHASE = 9;
    static constexpr int LUCKY_HIT_POINTS = 2;
    static constexpr int GLOVES_OFF_HIT_POINTS = 1;
    static const ZelbarGridPosition START_CELL;

    HannaFightPuzzle();
    Puzzle* cloneAsNew() override;

    bool hasEntranceVisuals() override { return false; }
    bool usePuzzleFrameZOrderHack() override { return true; }
    void initPlayerStartingSpot() override;
    void addAdditionalElements() override;
    void onGoalReached() override { goalReached = true; }
    void checkPuzzleEndCondition() override;
    void retreatFromPuzzle() override;
    void onPhaseStarted() override;
    bool didHanaNewlyTakeDamage() const;

    HannaComponent* getHana() const { return hana; }
    PuzzleNarrativePopIn* getCurrentRemark() const { return currentRemark.get(); }

private:
    // Her new remark in place of the current one (a fight without one has nothing to put away).
    void replaceCurrentRemark(const char* text);

    HannaComponent* hana = nullptr;  // held by the puzzle's components
    kit::RefHolder<PuzzleNarrativePopIn> currentRemark;
    bool goalReached = false;
    int previousHitPoints = -1;
};
