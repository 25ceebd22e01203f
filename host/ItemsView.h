// --items: every item kind at once, to judge by eye how each reads at board size (on a ground
// cell, with its board-only shadow), in the sidebar and at half size (the end overlay).
#pragma once

// Shows the sheet as the running scene.
void showItemSheet();
