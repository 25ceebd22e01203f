// The conversation's steps, their builders, and the background of a play.
#include "storyline/Conversation.h"

#include <algorithm>

#include "engine/textures/TextureCache.h"
#include "frame/layout/SpriteLoader.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"

namespace {

// Turns a script into a list of steps and hands them out one at a time, and picks the name shown
// with a line and the picture behind a play. init must run before each play: it resets the state
// and lets createSteps fill the list through the addStep overloads. consumeNextStep then moves
// nextStep through that list while the steps themselves stay, so getCharacterNames can still scan
// them all. The background is worked out separately, from the script's own type or from the place,
// through the small tables here.
struct ActorDisplayName {
    Actor::Name actor;
    const char* name;
};
constexpr ActorDisplayName DISPLAY_NAMES[] = {
    {Actor::MASTER, "Master"},      {Actor::HAMISH, "Hamish"},       {Actor::BEASLEY, "Beasley"},
    {Actor::HANA, "Hana"},          {Actor::BUKKI, "Bukki"},         {Actor::VILLAGER_1, "Villager"},
    {Actor::VILLAGER_2, "Villager"}, {Actor::VILLAGER_3, "Villager"},
};
constexpr const char* STRANGER = "Stranger";

struct Background {
    int type;
    const char* image;
};
// Type 2 has no row, so backgroundImage falls back to OUTSIDE_FRAUST for it. A place never yields
// type 1, as its smallest result is 2; that picture needs a script that fixes it.
constexpr Background BACKGROUNDS[] = {
    {1, "bg_fraust_temple.png"},    {3, "bg_fraust_haven.png"},    {4, "bg_cascaides_out.png"},
    {5, "bg_cascaides_haven.png"},  {6, "bg_everflect_out.png"},   {7, "bg_everflect_haven.png"},
    {Conversation::SHRINE_BACKGROUND, "element-select_bg.png"},
};
constexpr const char* OUTSIDE_FRAUST = "bg_fraust_out.png";
constexpr const char* LOW_ANCHORED_IMAGE = "element-select_bg.png";

}  // namespace

void Conversation::init() {
    steps.clear();
    nextStep = 0;
    // Music and background are reset before createSteps runs, so values it sets survive; resetting
    // afterwards would wipe them.
    music.clear();
    backgroundType = BACKGROUND_FROM_PLACE;
    addStep(PAUSE, OPENING_PAUSE_SECONDS);
    createSteps();
}

void Conversation::addStep(Actor::Name actor, CharacterPose pose) {
    Step step;
    step.actor = actor;
    step.pose = pose;
    steps.push_back(step);
}

void Conversation::addStep(Actor::Name actor, CharacterAction action, CharacterPose pose) {
    Step step;
    step.actor = actor;
    step.characterAction = action;
    step.pose = pose;
    steps.push_back(step);
}

void Conversation::addStep(Actor::Name actor, const std::string& text, CharacterPose pose) {
    // The name is looked up when the step is built, so a player renamed after init keeps the old
    // name in this play.
    addStep(actor, displayNameFor(actor), text, pose);
}

void Conversation::addStep(Actor::Name actor, const std::string& displayName, const std::string& text,
                           CharacterPose pose) {
    Step step;
    step.actor = actor;
    step.pose = pose;
    step.text = text;
    step.displayName = displayName;
    steps.push_back(step);
}

void Conversation::addStep(SystemAction action, float seconds) {
    Step step;
    step.systemAction = action;
    step.seconds = seconds;
    steps.push_back(step);
}

void Conversation::addStep(SystemAction action, const std::string& imageName) {
    Step step;
    step.systemAction = action;
    step.imageName = imageName;
    steps.push_back(step);
}

Conversation::Step Conversation::consumeNextStep() {
    // Past the end the caller gets a default step, with no action, actor or text, and nextStep
    // stays put.
    if (!hasNextStep()) return Step();
    return steps[size_t(nextStep++)];
}

std::vector<Actor::Name> Conversation::getCharacterNames() const {
    std::vector<Actor::Name> names;
    for (const Step& step : steps) {
        if (step.actor != Actor::UNNAMED && std::find(names.begin(), names.end(), step.actor) == names.end())
            names.push_back(step.actor);
    }
    return names;
}

std::string Conversation::displayNameFor(Actor::Name actor) {
    if (actor == Actor::PLAYER) {
        const GameManager* hub = GameManager::_instance;
        // Without a hub or a player the name is empty, not STRANGER.
        return hub && hub->getPlayer() ? hub->getPlayer()->getName() : "";
    }
    for (const ActorDisplayName& entry : DISPLAY_NAMES)
        if (entry.actor == actor) return entry.name;
    return STRANGER;
}

int Conversation::backgroundTypeForPlace(const Place& place) {
    // Tested first, so a shrine wins over its region. The range check needs the shrine tiles to
    // stay consecutive in the enum.
    if (place.tile >= WorldTile::SHRINE_BLUE_RED && place.tile <= WorldTile::SHRINE_RED_YELLOW) return SHRINE_BACKGROUND;
    const int regionPart = place.region == RegionType::Cascaides ? 2 : place.region == RegionType::Everflect ? 3 : 1;
    // Even numbers are outside, odd ones havens: an Everflect haven gives 3 * 2 + 1 = 7. Any
    // region but Cascaides and Everflect counts as 1, NONE included.
    return regionPart * 2 + (place.tile == WorldTile::HAVEN ? 1 : 0);
}

int Conversation::backgroundTypeForPlay(const Place& place) const {
    return backgroundType != BACKGROUND_FROM_PLACE ? backgroundType : backgroundTypeForPlace(place);
}

const char* Conversation::backgroundImage(int type) {
    for (const Background& entry : BACKGROUNDS)
        if (entry.type == type) return entry.image;
    return OUTSIDE_FRAUST;
}

eng::Sprite* Conversation::loadBackgroundSprite(const Place& place) const {
    const char* image = backgroundImage(backgroundTypeForPlay(place));
    // Compares the text, because equal literals need not share an address.
    const eng::Vec2 anchor = std::string(image) == LOW_ANCHORED_IMAGE ? eng::Vec2(0.5f, 0.75f) : eng::Vec2(0.5f, 0.5f);
    return SpriteLoader::loadSprite(image, eng::PixelFormat::RGB565, anchor, eng::Vec2(0, 0));
}
