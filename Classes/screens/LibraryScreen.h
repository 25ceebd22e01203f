// The haven's library: the abilities the haven offers on a shelf that a drag pans, one bought
// with attribute points by a tap, asked as a question that waits for its answer. Icons only
// show while they lie wholly on the shelf. Nothing in the game opens it yet (the spire's way
// there does nothing), and nothing makes an ability, so in a game the shelf is empty; the host
// opens it by option.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"
#include "screens/HavenRoom.h"

namespace eng {
class LabelTTF;
}
namespace gfgesture {
class PanGestureRecognizer;
class TapGestureRecognizer;
}  // namespace gfgesture
class Ability;

class LibraryScreen : public HavenRoom {
public:
    // The pan moves the shelf this much of the finger's horizontal movement.
    static constexpr float PAN_FACTOR = 0.4f;
    static constexpr int NO_SELECTION = -1;

    // The hub the scene shows; set by scene().
    static GameManager* _manager;
    static eng::Scene* scene(GameManager* hub);

    LibraryScreen() : HavenRoom("LibraryScreen") {}

    void onEnter() override;
    void onExit() override;

    // A tap at a design point: the ability under it, if any, asked for.
    void onTap(const eng::Vec2& location);
    // A pan's horizontal movement since its last report; `start` is where the finger went down.
    void onPan(const eng::Vec2& start, float deltaX);
    // Each shown icon visible only while it lies wholly on the shelf.
    void hideAbilitiesOutOfRange();

    float getScrollOffset() const { return _scrollOffset; }
    Ability* getSelectedAbility() const { return _selectedAbility; }
    int getSelectedIndex() const { return _selectedIndex; }
    eng::Node* getShelfContent() const { return _content; }

    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;
    static const layoutbind::Table<LibraryScreen> LAYOUT_BINDINGS;

    eng::LabelTTF* _statsText = nullptr;
    eng::Node* _abilitiesShelf = nullptr;

protected:
    void refreshStats() override;

private:
    void addGestures();
    // The abilities the display shows now (after opening and after each purchase).
    void collectShownAbilities();
    void placeContent();
    // Where the display's content starts on the shelf: its lowest, leftmost point at the
    // shelf's corner.
    static eng::Vec2 originFor(eng::Node* content);

    eng::Node* _content = nullptr;  // the player's ability display, kept by the ability set
    eng::Vec2 _origin;
    float _scrollOffset = 0;
    std::vector<Ability*> _shown;  // kept by the ability set
    Ability* _selectedAbility = nullptr;
    int _selectedIndex = NO_SELECTION;
    bool _panOnShelf = false;
};
