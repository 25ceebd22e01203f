// The place-name label lives in world/effects/; this name stays for the code that includes it.
#pragma once

#include "world/effects/MapLabelNode.h"
