// The <player> block: the player's values, its ability set, the regions entered and the
// player's settings (sound mutes, automatic placement), written and read from one table.
#include "engine/base/Log.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/RegionKey.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/DrawOptions.h"
#include "game/player/Player.h"
#include "game/save/BlockFields.h"
#include "game/save/GameSaves.h"

namespace {

constexpr const char* REGIONS_KEY = "unlockedRegions";
constexpr const char* REGION_KEY = "r";

// The colour a saved element name stands for; other names keep the element as it is.
bool elementForName(const std::string& name, Element& element) {
    if (name == "Red") element = Element::red();
    else if (name == "Yellow") element = Element::yellow();
    else if (name == "Blue") element = Element::blue();
    else return false;
    return true;
}

}  // namespace

// In the block's order.
const std::vector<BlockField<Player>>& Player::saveFields() {
    using P = Player;
    using W = SaveBlockWriter;
    using B = SaveElement;
    static const std::vector<BlockField<P>> fields = {
        {"name", [](W& w, const char* k, const P& p) { w.element(k, p._name); },
         [](const B& b, const char* k, P& p) { p._name = b.readText(k); }},
        flagField<P, &P::_isMale>("gender"),
        {"element", [](W& w, const char* k, const P& p) { w.element(k, p._element.toString()); },
         [](const B& b, const char* k, P& p) { elementForName(b.readText(k), p._element); }},
        {"hasRedPower", [](W& w, const char* k, const P& p) { w.element(k, p._unlockedPowers.hasRed()); },
         [](const B& b, const char* k, P& p) { p._unlockedPowers.addElement(b.readFlag(k), false, false); }},
        {"hasYellowPower", [](W& w, const char* k, const P& p) { w.element(k, p._unlockedPowers.hasYellow()); },
         [](const B& b, const char* k, P& p) { p._unlockedPowers.addElement(false, b.readFlag(k), false); }},
        {"hasBluePower", [](W& w, const char* k, const P& p) { w.element(k, p._unlockedPowers.hasBlue()); },
         [](const B& b, const char* k, P& p) { p._unlockedPowers.addElement(false, false, b.readFlag(k)); }},
        intField<P, &P::_knowledge, 0, MAX_SAVED_ATTRIBUTE>("knowledge"),
        intField<P, &P::_endurance, 0, MAX_SAVED_ATTRIBUTE>("endurance"),
        // Play leaves less experience than the next level needs, and no level a block holds
        // needs more than the last one: beyond it a won puzzle's sums leave an int.
        {"xp", [](W& w, const char* k, const P& p) { w.element(k, p._xp); },
         [](const B& b, const char* k, P& p) { p._xp = b.readIntInRange(k, 0, getXpToLevel(MAX_SAVED_LEVEL), 0); }},
        intField<P, &P::_attributePoints>("wisdomPt"),
        // A level outside 1..MAX_SAVED_LEVEL keeps the starting level: level 0 would level up for
        // nothing, and far beyond the cap the experience needed no longer fits an int.
        {"level", [](W& w, const char* k, const P& p) { w.element(k, p._level); },
         [](const B& b, const char* k, P& p) { p._level = b.readIntInRange(k, 1, MAX_SAVED_LEVEL, p._level); }},
        {PlayerAbilities::SAVE_KEY, [](W& w, const char*, const P& p) { w.raw(p._abilities->getDataAsString()); },
         [](const B& b, const char*, P& p) {
             delete p._abilities;
             p._abilities = new PlayerAbilities(b.node());
         }},
        {REGIONS_KEY,
         [](W& w, const char* k, const P& p) {
             w.open(k);
             for (const ZelbarGridPosition& key : p._unlockedRegions)
                 w.element(REGION_KEY, RegionKey::regionKeyText(key));
             w.close(k);
         },
         [](const B& b, const char* k, P& p) {
             for (const SaveElement& region : b.child(k).children(REGION_KEY)) {
                 const std::string text = region.text();
                 // A damaged key would unlock (0, 0), and the load would read that region's file.
                 if (!RegionKey::isRegionKeyText(text)) {
                     eng::log("Save block %s: \"%s\" is not a region key, skipped", region.path().c_str(),
                              text.c_str());
                     continue;
                 }
                 p.unlockRegionCoordinates(RegionKey::regionKeyStringToCoords(text));
             }
         }},
        {"muteSFX",
         [](W& w, const char* k, const P&) {
             AudioManager* audio = AudioStatic::manager();
             w.element(k, audio && audio->getMuteFXSetting());
         },
         [](const B& b, const char* k, P&) {
             if (AudioManager* audio = AudioStatic::manager()) audio->setMuteFXSetting(b.readFlag(k));
         }},
        // Read after muteSFX: with both settings known the sound manager applies them.
        {"muteMusic",
         [](W& w, const char* k, const P&) {
             AudioManager* audio = AudioStatic::manager();
             w.element(k, audio && audio->getMuteMXSetting());
         },
         [](const B& b, const char* k, P&) {
             if (AudioManager* audio = AudioStatic::manager()) {
                 audio->setMuteMXSetting(b.readFlag(k));
                 audio->loadAudioSettings();
             }
         }},
        {"taplessDrop", [](W& w, const char* k, const P&) { w.element(k, DrawOptions::taplessSet); },
         [](const B& b, const char* k, P&) { DrawOptions::taplessSet = b.readFlag(k); }},
    };
    return fields;
}

std::string Player::saveText() const { return writeBlock(SAVE_KEY, saveFields(), *this); }

void Player::updateSaveData() { GameSaves::updatePlayerSaveData(saveText()); }

void Player::loadPlayerSaveData() { loadFromText(GameSaves::getPlayerSaveData()); }

void Player::loadFromText(const std::string& text) {
    SaveBlockReader reader(text, SAVE_KEY);
    readBlock(reader.block(), saveFields(), *this);
}
