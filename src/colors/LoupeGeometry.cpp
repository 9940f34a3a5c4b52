/*
 * Works out the loupe's numbers from plain values, with no window and no state of its own. A
 * caller brings the two settings into range first, finds the pointer's monitor, lays the loupe out
 * at that monitor's DPI and passes the layout to the placing. LayoutLoupe and PlaceLoupe must be
 * given the same size, since neither checks it or brings it into range. Rectangles are half open:
 * Right and Bottom are the first pixel outside.
 */
#include "colors/LoupeGeometry.h"

#include "base/Dpi.h"
#include "base/Integers.h"

#include <algorithm>
#include <climits>

namespace ksr {
namespace {

// Design pixels, scaled to the monitor.
constexpr int kBorder = 1;
constexpr int kBand = 18;
constexpr int kGap = 12;

// At least 1, so that a thin part such as the border does not vanish at a small scale.
int Scaled(int value, int dpi) {
    return std::max(1, MulDiv(value, dpi, kDesignDpi));
}

// Both sides are tested before the product: two negative ones would multiply to a positive area
// for rectangles that lie apart.
long long Overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long width = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const long long height = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return width > 0 && height > 0 ? width * height : 0;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// Zero means that the point is inside. The + 1 comes from the open edge: with Right at 1920, a
// point at X 1920 is one pixel away, not none.
long long DistanceSquared(const ScreenRect& r, ScreenPoint p) {
    const long long dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
    const long long dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
    return dx * dx + dy * dy;
}

} // namespace

int LoupeSizeOf(int setting) {
    // Clamped before it is made odd. Both limits are odd, so the step down cannot leave the range:
    // 4 gives 5, 6 gives 5, 30 gives 21.
    const int size = std::clamp(setting, kLoupeMinSize, kLoupeMaxSize);
    return size % 2 == 0 ? size - 1 : size;
}

int LoupeZoomOf(int setting) {
    return std::clamp(setting, kLoupeMinZoom, kLoupeMaxZoom);
}

LoupeLayout LayoutLoupe(int size, int zoom, int dpi) {
    LoupeLayout layout;
    layout.Cell = Scaled(zoom, dpi);
    layout.Border = Scaled(kBorder, dpi);
    layout.Band = Scaled(kBand, dpi);
    layout.Gap = Scaled(kGap, dpi);
    layout.Width = 2 * layout.Border + size * layout.Cell;
    layout.Height = 2 * layout.Border + size * layout.Cell + layout.Band;
    return layout;
}

std::optional<MonitorArea> MonitorAt(const std::vector<MonitorArea>& monitors, ScreenPoint point) {
    std::optional<MonitorArea> nearest;
    long long best = LLONG_MAX;
    for (const MonitorArea& monitor : monitors) {
        const long long distance = DistanceSquared(monitor.Bounds, point);
        // Strictly less, so the earlier of two equally near monitors stays.
        if (distance < best) {
            best = distance;
            nearest = monitor;
        }
    }
    return nearest;
}

bool OnAMonitor(const std::vector<MonitorArea>& monitors, ScreenPoint point) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorArea& monitor) {
        return DistanceSquared(monitor.Bounds, point) == 0;
    });
}

ScreenRect PlaceLoupe(ScreenPoint pointer, int size, const LoupeLayout& layout,
                      const ScreenRect& monitor) {
    // For an odd size the pointer's pixel is the middle: size 9 gives 4, and the area runs from X
    // - 4 to X + 4, so X + 5 is the first column beyond it.
    const int half = size / 2;
    // The area's first pixel beyond it on each side, and the gap after it.
    const int right = pointer.X + half + 1 + layout.Gap;
    const int below = pointer.Y + half + 1 + layout.Gap;
    const int left = pointer.X - half - layout.Gap - layout.Width;
    const int above = pointer.Y - half - layout.Gap - layout.Height;
    // In order of preference, which the loop below relies on.
    const ScreenRect corners[] = {
        {right, below, right + layout.Width, below + layout.Height},
        {left, below, left + layout.Width, below + layout.Height},
        {right, above, right + layout.Width, above + layout.Height},
        {left, above, left + layout.Width, above + layout.Height},
    };
    const ScreenRect* best = &corners[0];
    // Below any overlap, so the first corner is taken even if it shows nothing; a later one must
    // show more to replace it.
    long long shown = -1;
    for (const ScreenRect& corner : corners) {
        if (Inside(corner, monitor)) {
            return corner;
        }
        const long long area = Overlap(corner, monitor);
        if (area > shown) {
            shown = area;
            best = &corner;
        }
    }
    return *best;
}

} // namespace ksr
