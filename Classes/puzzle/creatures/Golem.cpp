// The golem: colour and health from the difficulty, painting, the elemental attack, death.
#include "puzzle/creatures/Golem.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "frame/values/PuzzleDifficulty.h"

namespace {

// Runs a golem whose colour decides its look, the tile type it paints under itself and how powers
// affect it. init chooses colour and health, and loading the layout also sets tileType, which
// painting and attacks then read. The golem repaints its cell on arrival, at each turn's end and
// after an attack it survives. Changing colour therefore goes through switchColor, which keeps
// colour, layout, tile type and health marks in step.
struct ColorLook {
    const char* layout;
    PuzzleTile::Type paints;
};
// By golem colour: Red .. Clear.
constexpr std::array<ColorLook, Golem::COLOR_COUNT> COLOR_LOOKS = {{
    {"RedGolem", PuzzleTile::EARTH},
    {"YellowGolem", PuzzleTile::LIGHT},
    {"BlueGolem", PuzzleTile::WATER},
    {"GreenGolem", PuzzleTile::LIFE},
    {"PurpleGolem", PuzzleTile::FOG},
    {"OrangeGolem", PuzzleTile::FIRE},
    {"ClearGolem", PuzzleTile::INVISIBLE_BLOCK},
}};

constexpr const char* MOVE_EVENT = "event:/FX_Puzzle/FX_GolemMove";
constexpr const char* DEATH_EVENT = "event:/FX_Puzzle/FX_GolemDeath";
constexpr const char* STUN_EVENT = "event:/FX_Puzzle/FX_GolemStun";

// Tiles of these four types keep their type under a golem; all others are overwritten.
bool paintsOver(const PuzzleTile* tile) {
    switch (tile->getType()) {
        case PuzzleTile::STAIRS_UP:
        case PuzzleTile::GATE:
        case PuzzleTile::LOCK:
        case PuzzleTile::GOLEM_PORTAL:
            return false;
        default:
            return true;
    }
}

}  // namespace

// Undoes the registration made in init, so no notification reaches a destroyed golem.
Golem::~Golem() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void Golem::init(PuzzleDifficulty* difficulty, ZelbarGridPosition at, int columnCount, int rowCount,
                 float boardOriginX, float boardOriginY, PuzzleTileGrid* boardTiles,
                 std::vector<PuzzleCreature*>* creatureList, int index, PuzzleType::Type puzzleKind) {
    // Set first because the choice of colour reads it.
    _kind = puzzleKind;
    // The colour must be known before initializeVisuals loads the layout for it.
    chooseColorAndHealth(difficulty);
    PuzzleCreature::init(difficulty, at, columnCount, rowCount, boardOriginX, boardOriginY, boardTiles, creatureList,
                         index, puzzleKind);
    setVisualsForHealth();
    // Painting needs the tileType that loading the layout has set.
    changeElementAtPosition(position, true);
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(Golem::changeElementAtItsPosition),
                                                        Notifications::TURN_ENDED);
}

// On the puzzle's reproducible chain, colour first, then health.
void Golem::chooseColorAndHealth(PuzzleDifficulty* difficulty) {
    if (!difficulty) {
        // A colour or health set beforehand is kept, here and below.
        if (color == UNDEFINED_COLOR) color = Clear;
        if (maxHealth == -1) maxHealth = 1;
        health = maxHealth;
        return;
    }
    if (color == UNDEFINED_COLOR) {
        const int largest = difficulty->getMaxElementIndex();
        // Colours are tried in order and the first to beat its own roll wins, so earlier ones have
        // the advantage. A fraction of 0.05 cannot beat a roll of at least 0.1, while 1 beats
        // every roll. A fraction of zero or less takes no roll from the chain.
        for (int id = Red; id <= Orange && color == UNDEFINED_COLOR; ++id) {
            const float fraction = difficulty->getElementOfID(id);
            if (fraction <= 0) continue;
            if (fraction > ZelbarUtilities::safeRandBetween(0.1f, 0.99f)) color = id;
        }
        if (color == UNDEFINED_COLOR) {
            const bool clear = ZelbarUtilities::safeRandBetween(0.0f, 1.0f) < 1.1f;
            // With no colour drawn the golem is Clear, except in a village attack, where it takes
            // the index from getMaxElementIndex.
            color = (clear && _kind != PuzzleType::VILLAGE_ATTACK) ? Clear : largest;
        }
    }
    if (maxHealth == -1) {
        if (difficulty->danger == -1) {
            maxHealth = 1;
        } else {
            const float y =
                ZelbarUtilities::safeRandBetween(0.0f, (difficulty->getTotalDifficulty() + difficulty->danger) * 2);
            // The roll is cut to a whole number. If difficulty and danger add up to 0.4, it
            // reaches at most 0.8 and health is 1; if they add up to 1, a roll of 1.3 gives 2.
            maxHealth = int(y) > 0 ? 2 : 1;
        }
    }
    health = maxHealth;
}

PuzzleTile::Type Golem::tileTypeOfColor(int golemColor) {
    if (golemColor < 0 || golemColor >= COLOR_COUNT) return PuzzleTile::UNDEFINED;
    return COLOR_LOOKS[golemColor].paints;
}

eng::Node* Golem::loadColorLayout(int golemColor) {
    if (golemColor < 0 || golemColor >= COLOR_COUNT) {
        GF_ASSERT(false, "Tried to create a golem of undefined color");
        return eng::Node::create();
    }
    // Loading a look also changes what the golem paints and which element it counts as when
    // attacked.
    tileType = COLOR_LOOKS[golemColor].paints;
    eng::Node* look = SpriteLoader::loadLayout(std::string(COLOR_LOOKS[golemColor].layout) + ".layout");
    return look ? look : eng::Node::create();
}

eng::Node* Golem::loadColorSprite(int golemColor) { return loadColorLayout(golemColor); }

eng::Node* Golem::initializeVisuals(PuzzleDifficulty*) { return loadColorSprite(color); }

void Golem::showHealthMarks(int twoTag, int oneTag) {
    if (!visuals) return;
    // Layouts without these marks are left as they are.
    if (eng::Node* two = visuals->getChildByTag(twoTag)) two->setVisible(health >= 2);
    if (eng::Node* one = visuals->getChildByTag(oneTag)) one->setVisible(health < 2);
}

void Golem::setVisualsForHealth() { showHealthMarks(TWO_HEALTH_CHILD, ONE_HEALTH_CHILD); }

void Golem::changeElementAtPosition(ZelbarGridPosition cell, bool silent) {
    PuzzleTile* tile = tileAt(cell);
    if (tile && paintsOver(tile)) tile->changeElementWithPower(tileType, silent);
}

void Golem::changeElementAtItsPosition(eng::Ref*) {
    // The observer stays registered until destruction, so a dead golem can still be notified and
    // must not paint.
    if (!isDead) changeElementAtPosition(position, false);
}

bool Golem::canEnterThisTileType(PuzzleTile* tile, bool isPlayerCell) {
    switch (tile->getType()) {
        case PuzzleTile::ROCKS:
        case PuzzleTile::LOCK:
            return false;
        case PuzzleTile::GATE:
            return tile->isWalkable();
        default:
            // Only a Clear golem keeps off the player's cell; a coloured one may enter it.
            return !(color == Clear && isPlayerCell);
    }
}

void Golem::moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) {
    // A Clear golem takes its Invisible Block away before leaving, while position is still the old
    // cell. A coloured one leaves its painted tiles behind as a trail.
    if (color == Clear) {
        PuzzleTile* under = tileAt(position);
        if (under && under->getType() == PuzzleTile::INVISIBLE_BLOCK)
            under->changeElementWithPower(PuzzleTile::EMPTY, false);
    }
    PuzzleCreature::moveToPosition(to, player);
    // The base move has updated position, so this paints the cell the golem now stands on.
    changeElementAtPosition(position, false);
}

void Golem::updateMovement(ZelbarGridPosition player) {
    AudioStatic::startEvent(MOVE_EVENT);
    moveInRandomDirection(player);
}

void Golem::takeDamage(int amount) {
    health -= amount;
    setVisualsForHealth();
    if (health <= 0) {
        // Damage beyond the remaining health does not leave it negative.
        health = 0;
        AudioStatic::startEvent(DEATH_EVENT);
        die();
    }
}

eng::Node* Golem::getDeathAnimation() {
    eng::Node* look = SpriteLoader::loadLayout("GolemDeathAnimation.layout");
    return look ? look : eng::Node::create();
}

void Golem::die() {
    // The death animation becomes a sibling with the golem's place and drawing order. It is added
    // before the base's die, while the node still has its parent.
    if (node && node->getParent()) {
        eng::Node* death = getDeathAnimation();
        death->setAnchorPoint(node->getAnchorPoint());
        death->setContentSize(node->getContentSize());
        death->setPosition(node->getPosition());
        node->getParent()->addChild(death, node->getLocalZOrder());
    }
    PuzzleCreature::die();
}

void Golem::freeze(int turns) {
    PuzzleCreature::freeze(turns);
    const std::string running = runningTimeline();
    // Only the idle timeline, or none, is replaced, so another running animation is not cut off.
    if (running.empty() || running == "Default Timeline") playTimeline("Immobile");
}

void Golem::updateStatusEffects() {
    // On the last frozen turn the idle timeline returns before the base updates the effects. Other
    // timelines are left running.
    if (isFrozen && frozenTurns <= 1) {
        const std::string running = runningTimeline();
        if (running.empty() || running == "Immobile") playTimeline("Default Timeline");
    }
    PuzzleCreature::updateStatusEffects();
}

void Golem::acceptBalancing() {
    // Empty has no golem colour of its own, so this turns the golem Clear.
    if (color != Clear) switchColor(PuzzleTile::EMPTY);
}

void Golem::switchColor(PuzzleTile::Type type) {
    // The colour comes first because the layout is chosen by it. The marks come last because they
    // belong to the new visuals.
    color = getGolemColorFromTileColor(type);
    replaceVisuals(loadColorSprite(color));
    setVisualsForHealth();
}

Golem::GolemColors Golem::getGolemColorFromTileColor(PuzzleTile::Type type) {
    switch (type) {
        case PuzzleTile::WATER: return Blue;
        case PuzzleTile::EARTH: return Red;
        case PuzzleTile::LIGHT: return Yellow;
        case PuzzleTile::FIRE: return Orange;
        case PuzzleTile::LIFE: return Green;
        case PuzzleTile::FOG: return Purple;
        default: return Clear;  // Empty, Rocks and every other type
    }
}

// A Clear golem takes the power's colour and ends the attack unfrozen; a coloured one is hurt
// by its own or the opposite element and only stunned by one it contains.
void Golem::acceptElementalAttack(PuzzleTile::Type power, int damage, int freezeTurns, int stunTurns) {
    // Remembered now because switchColor changes the colour, and the freeze step below still needs
    // to know.
    const bool wasClear = color == Clear;
    if (wasClear) {
        switchColor(power);
    } else {
        // tileType stands for the golem's own element: a Red golem counts as Earth.
        const Element mine = PuzzleTile::TypeToElement(tileType);
        const Element hit = PuzzleTile::TypeToElement(power);
        bool stunStep = false;
        if (mine.isEqual(hit) || mine.isOpposite(hit)) {
            GF_LOG("EQUAL OR OPPOSITE");
            // This may kill the golem, hence the isDead checks before the stun sound and before
            // repainting.
            takeDamage(damage);
            stunStep = true;
        } else if (mine.contains(hit)) {
            GF_LOG("CONTAINS");
            stunStep = true;
        }
        if (stunStep && stunTurns > 0) {
            if (!isDead) AudioStatic::startEvent(STUN_EVENT);
            stun(stunTurns);
        }
    }
    if (isDead) return;
    // After a switch this paints the new colour: a Clear golem hit by Water now stands on Water.
    changeElementAtPosition(position, false);
    // An attack on a frozen golem thaws it, even one with freezeTurns above zero; it is not frozen
    // anew.
    if (isFrozen) {
        thaw();
    } else if (freezeTurns > 0 && !wasClear) {
        freeze(freezeTurns);
    }
}
