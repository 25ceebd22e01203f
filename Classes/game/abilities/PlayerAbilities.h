// The player's set of elemental abilities. No code makes an ability, so the set is always empty;
// the ability kinds join it with their own work. It still has its place in the player block.
#pragma once

#include <string>

#include <pugixml.hpp>

class PlayerAbilities {
public:
    static constexpr const char* SAVE_KEY = "abilities";

    PlayerAbilities();
    // A loaded game: the saved ability types would unlock abilities of the set, which has none.
    explicit PlayerAbilities(pugi::xml_node player);
    ~PlayerAbilities();

    // "<abilities>", one "<ability>" type "</ability>" per unlocked ability, "</abilities>".
    std::string getDataAsString() const;
};
