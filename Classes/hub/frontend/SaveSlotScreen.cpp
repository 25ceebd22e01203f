// The save slot screen: so far its scene, which the map asks for when the player quits.
#include "hub/frontend/SaveSlotScreen.h"

eng::Scene* SaveSlotScreen::scene() { return nullptr; }
