// The loupe's size and zoom from the settings, its layout at a monitor's
// DPI, and where it goes beside the pointer: never over a pixel it shows,
// flipped at the edges of the pointer's monitor, on monitors left of and
// above the primary one as well.
#include "colors/LoupeGeometry.h"

#include <gtest/gtest.h>

namespace ksr {
namespace {

TEST(LoupeSettings, OutOfRangeAndEvenValuesFallToTheNearestOddSizeAndZoomWithinLimits) {
    const struct {
        int Setting, Size, Zoom;
    } cases[] = {
        {11, 11, 11}, {5, 5, 5}, {21, 21, 16}, {4, 5, 4},      {0, 5, 2}, {-7, 5, 2},
        {12, 11, 12}, {6, 5, 6}, {22, 21, 16}, {1000, 21, 16}, {2, 5, 2}, {17, 17, 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoupeSizeOf(c.Setting), c.Size) << c.Setting;
        EXPECT_EQ(LoupeZoomOf(c.Setting), c.Zoom) << c.Setting;
    }
}

TEST(LoupeLayoutAt, EveryPartScalesWithTheMonitorsDpi) {
    const LoupeLayout at96 = LayoutLoupe(11, 8, 96);
    EXPECT_EQ(at96.Cell, 8);
    EXPECT_EQ(at96.Border, 1);
    EXPECT_EQ(at96.Width, 2 + 88);
    EXPECT_EQ(at96.Height, 2 + 88 + at96.Band);
    const LoupeLayout at144 = LayoutLoupe(11, 8, 144);
    EXPECT_EQ(at144.Cell, 12);
    EXPECT_EQ(at144.Width, 2 * at144.Border + 132);
    EXPECT_EQ(at144.Band, at96.Band * 3 / 2);
    EXPECT_EQ(at144.Gap, at96.Gap * 3 / 2);
    // The smallest loupe still has a whole pixel per cell.
    EXPECT_EQ(LayoutLoupe(5, 2, 48).Cell, 1);
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The pixels the loupe shows round the pointer.
ScreenRect AreaOf(ScreenPoint p, int size) {
    const int half = size / 2;
    return {p.X - half, p.Y - half, p.X + half + 1, p.Y + half + 1};
}

TEST(LoupePlace, RightBelowThePointerFlippedWhereTheMonitorEnds) {
    // A monitor left of the primary one, starting higher: all of it in
    // negative coordinates but its bottom.
    const ScreenRect left{-1280, -300, 0, 724};
    const ScreenRect primary{0, 0, 1024, 768};
    const LoupeLayout layout = LayoutLoupe(11, 8, 96); // 90 wide, 108 high
    const struct {
        const char* Where;
        ScreenRect Monitor;
        ScreenPoint Pointer;
        bool Right, Below;
    } cases[] = {
        {"middle", primary, {500, 400}, true, true},
        {"right edge", primary, {1000, 400}, false, true},
        {"bottom edge", primary, {500, 760}, true, false},
        {"bottom right corner", primary, {1023, 767}, false, false},
        {"top left corner", primary, {0, 0}, true, true},
        {"left monitor, middle", left, {-640, 0}, true, true},
        {"left monitor, its right edge", left, {-1, -290}, false, true},
        {"left monitor, its bottom", left, {-1270, 720}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        const ScreenRect place = PlaceLoupe(c.Pointer, 11, layout, c.Monitor);
        EXPECT_EQ(place.Right - place.Left, layout.Width);
        EXPECT_EQ(place.Bottom - place.Top, layout.Height);
        EXPECT_EQ(place.Left > c.Pointer.X, c.Right);
        EXPECT_EQ(place.Top > c.Pointer.Y, c.Below);
        EXPECT_FALSE(Overlaps(place, AreaOf(c.Pointer, 11)));
        // Wholly on the pointer's monitor.
        EXPECT_GE(place.Left, c.Monitor.Left);
        EXPECT_GE(place.Top, c.Monitor.Top);
        EXPECT_LE(place.Right, c.Monitor.Right);
        EXPECT_LE(place.Bottom, c.Monitor.Bottom);
    }
}

TEST(LoupePlace, NeverCoversAPixelItShowsWhereverThePointerIs) {
    const std::vector<MonitorArea> monitors{{{-1280, -300, 0, 724}, 96}, {{0, 0, 1024, 768}, 144}};
    for (const int size : {5, 11, 21}) {
        for (int y = -300; y < 768; y += 7) {
            for (int x = -1280; x < 1024; x += 13) {
                const std::optional<MonitorArea> monitor = MonitorAt(monitors, {x, y});
                ASSERT_TRUE(monitor);
                const LoupeLayout layout = LayoutLoupe(size, 16, monitor->Dpi);
                const ScreenRect place = PlaceLoupe({x, y}, size, layout, monitor->Bounds);
                ASSERT_FALSE(Overlaps(place, AreaOf({x, y}, size))) << x << "," << y;
            }
        }
    }
}

TEST(LoupePlace, AMonitorTooSmallForItGetsTheCornerThatShowsTheMost) {
    const ScreenRect tiny{0, 0, 120, 100};
    const LoupeLayout layout = LayoutLoupe(21, 16, 96); // 338 by 356
    const ScreenPoint pointer{100, 20};
    const ScreenRect place = PlaceLoupe(pointer, 21, layout, tiny);
    EXPECT_FALSE(Overlaps(place, AreaOf(pointer, 21)));
    // Left of the pointer (more room there) and below it.
    EXPECT_LT(place.Right, pointer.X);
    EXPECT_GT(place.Top, pointer.Y);
}

TEST(LoupeMonitor, ThePointersMonitorWithItsDpiElseTheNearest) {
    const std::vector<MonitorArea> monitors{{{0, 0, 1024, 768}, 96}, {{-1280, -300, 0, 724}, 144}};
    EXPECT_EQ(MonitorAt(monitors, {-1, 0})->Dpi, 144);
    EXPECT_EQ(MonitorAt(monitors, {0, 0})->Dpi, 96);
    // Below the left monitor, beside the primary: the primary is nearer.
    EXPECT_EQ(MonitorAt(monitors, {-3, 740})->Dpi, 96);
    EXPECT_EQ(MonitorAt(monitors, {-900, 740})->Dpi, 144);
    EXPECT_FALSE(MonitorAt({}, {0, 0}));
}

} // namespace
} // namespace ksr
