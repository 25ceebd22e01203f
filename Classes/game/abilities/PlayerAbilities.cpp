// The ability set: unlocking, its save text, the purchase display and its hit test.
#include "game/abilities/PlayerAbilities.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/kit/Create.h"
#include "frame/values/Debug.h"
#include "game/save/SaveBlock.h"

// The display node exists from the start, so getDisplayNode can be attached to a scene before
// anything is shown in it.
PlayerAbilities::PlayerAbilities() : _display(kit::createAutoreleased<eng::Node>()) { ++Debug::NB_GAME_OBJECTS; }

PlayerAbilities::PlayerAbilities(pugi::xml_node player) : PlayerAbilities() {
    const SaveElement saved(player.child(SAVE_KEY), std::string("player/") + SAVE_KEY);
    for (const SaveElement& entry : saved.children(ABILITY_KEY)) {
        int type = 0;
        // Text that is no number and a number outside 0 to 12 are both skipped, and the remaining
        // entries are still read. The range test must precede the cast to Ability::TYPE below.
        if (!entry.textAsInt(type) || type < 0 || type >= Ability::TYPE_COUNT) {
            eng::log("Save block player: \"%s\" in %s is not an ability type (skipped)", entry.text().c_str(),
                     saved.path().c_str());
            continue;
        }
        unlockAbility(Ability::TYPE(type));
    }
}

PlayerAbilities::~PlayerAbilities() {
    cleanupDisplay();
    --Debug::NB_GAME_OBJECTS;
}

// Saves hold the enum's numbers, 3 for Freeze and 4 for Frost, so renumbering Ability::TYPE would
// change what existing saves mean. Locked abilities are left out.
std::string PlayerAbilities::getDataAsString() const {
    SaveBlockWriter writer;
    writer.open(SAVE_KEY);
    for (Ability* ability : _view)
        if (ability->isUnlocked()) writer.element(ABILITY_KEY, int(ability->getType()));
    writer.close(SAVE_KEY);
    return writer.text();
}

bool PlayerAbilities::isAbilityUnlocked(Ability::TYPE type) const {
    return std::any_of(_view.begin(), _view.end(),
                       [type](Ability* ability) { return ability->getType() == type && ability->isUnlocked(); });
}

void PlayerAbilities::unlockAbility(Ability::TYPE type) {
    for (Ability* ability : _view)
        if (ability->getType() == type && !ability->isUnlocked()) ability->unlock();
}

// Both lists must grow together: the first keeps the ability alive, the second holds the bare
// pointer the other methods walk. Those loops do not test for null, so null is turned away here.
void PlayerAbilities::addAbility(Ability* ability) {
    if (!ability) return;
    _abilities.emplace_back(ability);
    _view.push_back(ability);
}

std::vector<Ability*> PlayerAbilities::getUnlockedAbilities() const {
    std::vector<Ability*> unlocked;
    std::copy_if(_view.begin(), _view.end(), std::back_inserter(unlocked),
                 [](Ability* ability) { return ability->isUnlocked(); });
    return unlocked;
}

Ability* PlayerAbilities::hitAbility(const eng::Vec2& point, int& index) const {
    return CollisionDetection::hitObject(point, _view, index);
}

// Null means no filter by type, which differs from an empty list: that one shows nothing.
void PlayerAbilities::initDisplay() { display(nullptr); }

void PlayerAbilities::initDisplayFromList(const std::vector<Ability::TYPE>& types) { display(&types); }

void PlayerAbilities::display(const std::vector<Ability::TYPE>* types) {
    float x = 0;
    for (Ability* ability : _view) {
        eng::Node* icon = ability->getNode();
        // Hidden before the tests, so an icon shown earlier disappears once its ability is
        // unlocked or not listed.
        icon->setVisible(false);
        const bool listed = !types || std::find(types->begin(), types->end(), ability->getType()) != types->end();
        if (!listed || ability->isUnlocked() || !ability->isAvailableForPurchase()) continue;
        if (icon->getParent() != _display.get()) {
            icon->removeFromParent();
            _display->addChild(icon);
        }
        icon->setVisible(true);
        icon->setScale(ICON_SCALE);
        icon->setPosition(eng::Vec2(x, 0));
        // Room for the longest 32-bit int, 11 characters, plus the newline and the end mark: 13 in
        // all.
        char text[16];
        std::snprintf(text, sizeof text, "%d\n", ability->getCost());
        eng::LabelTTF* cost = eng::LabelTTF::create(text, COST_FONT, COST_FONT_SIZE);
        // Read after the scale and position are set, so the box is the icon as shown in the row.
        // An icon shown 40 wide at x 0 puts the next one at 50; if it is the last, the display is
        // 50 + 40 = 90 wide.
        const eng::Rect box = icon->getBoundingBox();
        cost->setPosition(eng::Vec2(box.getMidX(), box.getMidY() - COST_DROP));
        _display->addChild(cost);
        _costLabels.emplace_back(cost);
        x += box.size.width + DISPLAY_SPACING;
    }
    _display->setContentSize(eng::Size(x + DISPLAY_END_PAD, DISPLAY_HEIGHT));
}

// The icons leave the display together with the labels, but each ability still holds its own icon,
// so the next display can add it again.
void PlayerAbilities::cleanupDisplay() {
    _costLabels.clear();
    if (_display) _display->removeAllChildren();
}
