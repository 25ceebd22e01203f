/*
 * The save slot screen's scene function, which returns a null pointer.
 */
#include "game/SaveSlotScreen.h"

eng::Scene* SaveSlotScreen::scene() { return nullptr; }
