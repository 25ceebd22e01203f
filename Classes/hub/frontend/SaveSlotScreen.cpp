#include "hub/frontend/SaveSlotScreen.h"

eng::Scene* SaveSlotScreen::scene() { return nullptr; }
