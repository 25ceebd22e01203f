// The staging rules every script keeps, as a check: an actor enters before it speaks,
// changes pose or leaves; an actor holds one slot at a time; a slot is never entered while
// another actor holds it.
#pragma once

#include <string>
#include <vector>

namespace play {
struct Script;

// One text per broken rule, naming the script, the cue (counted from 1) and the actor; empty
// when the script keeps every rule.
std::vector<std::string> stagingFaults(const Script& script);
}  // namespace play
