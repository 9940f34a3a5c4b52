#pragma once
// The loupe of a pick: its size and zoom as the settings give them, how
// large its parts are at a monitor's scale, and where it goes beside the
// pointer so that it never covers a pixel it shows.
#include "os/Ports.h"

#include <optional>
#include <vector>

namespace ksr {

inline constexpr int kLoupeMinSize = 5;
inline constexpr int kLoupeMaxSize = 21;
inline constexpr int kLoupeMinZoom = 2;
inline constexpr int kLoupeMaxZoom = 16;
// From this zoom on, a grid runs between the pixels.
inline constexpr int kLoupeGridZoom = 6;

// LoupeSize as used: a value below 5 or above 21 is taken as the limit, an
// even one as the odd one below it (the pointer's pixel needs a middle).
int LoupeSizeOf(int setting);
// LoupeZoom as used: within 2..16.
int LoupeZoomOf(int setting);

// The loupe's parts in physical pixels, at its monitor's DPI.
struct LoupeLayout {
    int Cell = 0;   // one pixel of the screen, shown as Cell by Cell
    int Border = 0; // the window's frame
    int Band = 0;   // the code's band under the pixels
    int Gap = 0;    // between the area shown and the window
    int Width = 0;
    int Height = 0;
};
LoupeLayout LayoutLoupe(int size, int zoom, int dpi);

// The monitor that holds the point, else the one nearest to it; nullopt
// when there are none.
std::optional<MonitorArea> MonitorAt(const std::vector<MonitorArea>& monitors, ScreenPoint point);
bool OnAMonitor(const std::vector<MonitorArea>& monitors, ScreenPoint point);

// The loupe's window: off a corner of the size by size area round the
// pointer, so that no pixel of that area lies under it (nor is read back
// from it), right and below by preference, flipped left or up where the
// monitor would cut it; when no corner fits wholly, the one that shows the
// most of it.
ScreenRect PlaceLoupe(ScreenPoint pointer, int size, const LoupeLayout& layout,
                      const ScreenRect& monitor);

} // namespace ksr
