// What the haven's two quiet rooms (the meditation room and the library) do alike: the spire's
// prices behind them, the hub's per-frame update, the underscore music, a purchase asked as a
// question that waits for "Confirm Ok" (buy) or "Confirm Back" (cancel) while it blocks further
// requests, and the way back to the haven screen with the region's ambience.
//
// Nothing posts either answer yet (no confirmation overlay is set up), so a first request
// blocks its room until the room closes; the question is kept, not shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "world/RegionType.h"

class GameManager;
class Spire;

class HavenRoom : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    ~HavenRoom() override;

    void onExit() override;
    // The hub's update.
    void update(float dt) override;

    // Answers to an open request.
    void onConfirmOk(eng::Ref* = nullptr);
    void onConfirmBack(eng::Ref* = nullptr);

    bool isAllowingRequests() const { return _allowRequests; }
    // The question of the open request (the last one asked).
    const std::string& getQuestion() const { return _question; }
    Spire* getSpire() const { return _spire.get(); }

    // "%s %s for %d Attribute Points?" with "Buy" when affordable, else "You don't have %d
    // Attribute Points for %s".
    static std::string purchaseQuestion(const std::string& description, int cost, bool affordable);
    // The ambience a room's way back starts: 1 Fraust, 2 Kabuzan, 3 Dekku, 8 the Fogs, 9 the
    // Endwilde, 11 to 13 the Long Flame; EVENT_COUNT for the others.
    static int ambienceFor(RegionType::Type region);

protected:
    // The room's name, for its log lines.
    explicit HavenRoom(const char* name);
    // When shown: the spire's prices for the hub's player, the hub's update, the music.
    void openRoom(GameManager* hub);
    // Asks the question and blocks requests until an answer; `buy` runs on "Confirm Ok". False
    // (nothing asked) while a request is open.
    bool request(const std::string& question, std::function<void()> buy);
    // The stats text after a purchase.
    virtual void refreshStats() = 0;
    // Replaces the scene with the haven screen at once, with the button's sound and the
    // region's ambience.
    void backToHaven(GameManager* hub);

private:
    void stopObserving();

    const char* _name;
    std::unique_ptr<Spire> _spire;
    GameManager* _hub = nullptr;
    bool _allowRequests = true;
    std::string _question;
    std::function<void()> _buy;
};
