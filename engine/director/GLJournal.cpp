// The recorded GL state calls: a graphics-context re-creation leaves its trail here for tests.
#include "engine/director/GLView.h"

namespace eng::gl {

namespace {
std::vector<std::string>& calls() {
    static std::vector<std::string> journal;
    return journal;
}
}  // namespace

void record(const std::string& call) { calls().push_back(call); }
const std::vector<std::string>& journal() { return calls(); }
void clearJournal() { calls().clear(); }

void invalidateStateCache() { record("invalidateStateCache"); }
void reloadDefaultShaders() { record("reloadDefaultShaders"); }
void initPrimitives() { record("initPrimitives"); }

}  // namespace eng::gl
