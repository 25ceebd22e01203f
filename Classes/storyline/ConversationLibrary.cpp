// The one list of every script, and the look-ups by name and by owning event.
#include <algorithm>

#include "storyline/ConversationScript.h"

namespace play {

// Joins the three tables once, on the first call, and answers look-ups by scanning the result. The
// list is static and const, so the pointers findScript returns stay valid. If two scripts shared a
// name, the first would win.
const std::vector<Script>& allScripts() {
    static const std::vector<Script> scripts = [] {
        std::vector<Script> all = storyScripts();
        for (auto table : {villageChatterScripts(), innChatterScripts()})
            all.insert(all.end(), table.begin(), table.end());
        return all;
    }();
    return scripts;
}

const Script* findScript(const std::string& name) {
    for (const Script& script : allScripts())
        if (name == script.name) return &script;
    return nullptr;
}

std::vector<std::string> scriptNamesOfEvent(int event) {
    std::vector<const Script*> owned;
    for (const Script& script : allScripts())
        if (script.owner.ownedBy(event)) owned.push_back(&script);
    // Stable, so scripts with equal indexes keep their order in the joined list.
    std::stable_sort(owned.begin(), owned.end(),
                     [](const Script* a, const Script* b) { return a->owner.index < b->owner.index; });
    std::vector<std::string> names;
    for (const Script* script : owned) names.emplace_back(script->name);
    return names;
}

}  // namespace play
