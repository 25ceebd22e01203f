// The host's region view (--region): one generated region shown by itself, for looking at it
// (and screenshots) by eye.
#pragma once

#include <string>

// Whether a region kind has this class name (Fraust, Cascaides, ...).
bool isRegionKindName(const std::string& kindName);
// Generates a region of the kind named (its class name) and shows it in a scene of its own;
// zoom 0 fits the whole region, else that scale centred on the start cell. False for a name
// that is no kind.
bool showRegion(const std::string& kindName, float zoom);
// Drops the shown region (before the engine is torn down).
void closeRegionView();
