// The player's set of elemental abilities: which are unlocked (the <abilities> part of the player
// block), which a spire or library shows for purchase (the display node: the icons in a row with
// their costs) and which icon a point hits. Nothing in a normal game makes an ability, so the set
// is empty and its save text is "<abilities></abilities>".
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "frame/kit/RefHolder.h"
#include "game/abilities/Ability.h"


class PlayerAbilities {
public:
    static constexpr const char* SAVE_KEY = "abilities";
    static constexpr const char* ABILITY_KEY = "ability";
    static constexpr float DISPLAY_SPACING = 10;
    static constexpr float ICON_SCALE = 0.25f;
    static constexpr const char* COST_FONT = "Cochin";
    static constexpr float COST_FONT_SIZE = 15;
    static constexpr float COST_DROP = 20;        // the cost label's centre below the icon's
    static constexpr float DISPLAY_END_PAD = 40;  // the display's width past its last icon
    static constexpr float DISPLAY_HEIGHT = 10;

    PlayerAbilities();
    // A loaded game: each saved type unlocks the set's abilities of that type.
    explicit PlayerAbilities(pugi::xml_node player);
    ~PlayerAbilities();
    PlayerAbilities(const PlayerAbilities&) = delete;
    PlayerAbilities& operator=(const PlayerAbilities&) = delete;

    // "<abilities>", one "<ability>" type "</ability>" per unlocked ability, "</abilities>".
    std::string getDataAsString() const;
    void loadSaveDate() {}

    bool isAbilityUnlocked(Ability::TYPE type) const;
    // Unlocks every ability of the type not unlocked yet.
    void unlockAbility(Ability::TYPE type);
    // The set's one way in; nothing in a normal game calls it.
    void addAbility(Ability* ability);
    const std::vector<Ability*>& getAbilitySet() const { return _view; }
    std::vector<Ability*> getUnlockedAbilities() const;

    // The shown ability whose icon holds the point (the display node's space), with its index
    // in the set; null and -1 when none.
    Ability* hitAbility(const eng::Vec2& point, int& index) const;

    // Every ability's icon hidden; each one still locked and available for purchase (of the
    // listed types, or of any type) shown in a row with its cost under it.
    void initDisplay();
    void initDisplayFromList(const std::vector<Ability::TYPE>& types);
    // Empties the display node.
    void cleanupDisplay();
    // Lets go of the cost labels the last display made (they stay on the display node).
    void forgetCostLabels() { _costLabels.clear(); }
    eng::Node* getDisplayNode() const { return _display.get(); }
    const std::vector<kit::RefHolder<eng::Node>>& getCostLabels() const { return _costLabels; }

private:
    void display(const std::vector<Ability::TYPE>* types);

    std::vector<kit::RefHolder<Ability>> _abilities;
    std::vector<Ability*> _view;  // the same abilities, for the shared hit test
    kit::RefHolder<eng::Node> _display;
    std::vector<kit::RefHolder<eng::Node>> _costLabels;
};
