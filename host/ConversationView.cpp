// The --conversation view: a new game's hub, one conversation, the dialogue screen.
#include "host/ConversationView.h"

#include <memory>

#include "engine/Engine.h"
#include "frame/values/Element.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "screens/DialogueScreen.h"
#include "story/StoryScreenObserver.h"
#include "storyline/ScriptedConversation.h"

namespace {

constexpr const char* PLAYER_NAME = "Ash";

// Stands in for the story event that would have queued the conversation.
class HostObserver : public StoryScreenObserver {
public:
    void onStoryScreenComplete() override {
        eng::log("Host: the conversation %s has ended", name.c_str());
    }
    std::string name;
};

HostObserver observer;
std::unique_ptr<Conversation> shown;
GameManager* hub = nullptr;  // the creator's reference

}  // namespace

bool checkConversationName(const std::string& name, std::string& error) {
    std::unique_ptr<Conversation> conversation(createConversation(name));
    if (conversation) return true;
    error = "--conversation wants the name of a conversation (DialogA, LoreH, DialogFluff1, ...), got \"" + name + "\"";
    return false;
}

void showConversation(const std::string& name) {
    closeConversationView();
    shown.reset(createConversation(name));
    if (!shown) {
        eng::log("Cannot show conversation %s: there is none of that name", name.c_str());
        return;
    }
    observer.name = name;
    GameSaves::isNewGame = true;
    const Element blue = Element::blue();
    hub = new GameManager(PLAYER_NAME, &blue, false);
    eng::Director::getInstance()->replaceScene(DialogueScreen::scene(shown.get(), &observer, true));
    eng::log("Host: the conversation %s is shown", name.c_str());
}

void closeConversationView() {
    if (!hub) return;
    // The screen leaves the stage while its conversation and the hub it reads are still there.
    eng::Director::getInstance()->reset();
    if (GameManager::_instance == hub) GameManager::resetInstance();
    hub = nullptr;
    StateManager::resetInstance();
    shown.reset();
}
