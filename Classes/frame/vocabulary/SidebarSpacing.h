// The sidebar's item-slot pitch, which the map item's full-screen picture reads too. The
// sidebar inherits it, so it keeps the owner's spelling (PuzzleSidebar::Y_SPACING).
#pragma once

struct SidebarSpacing {
    static constexpr float Y_SPACING = 60;
};
