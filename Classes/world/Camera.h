// The camera lives in world/camera/; this name stays for the code that already includes it.
#pragma once

#include "world/camera/Camera.h"
