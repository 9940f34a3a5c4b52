// The screen colour picker alone: a fake screen of monitors, the scheme
// editor it feeds, headless controls.
#include "colors/ColourPicker.h"
#include "AppFakes.h"
#include "resources/Strings.h"

#include <cstdio>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr TColor kGrey = 0xA4A0A0;

class PickerTest : public ::testing::Test {
protected:
    FakeFiles Files{{"C:\\T", "C:\\T\\Color", "C:\\T\\System", "C:\\K"}};
    FakeSystemColours System;
    FakeDialogs Dialogs;
    FakeWindows Windows;
    FakePixels Pixels;
    Notices Messages{Dialogs};
    ToolIdentity Tool{"C:\\T\\", "Tool", "VadazAdazeDovuvo"};
    ToolLink Link{Windows, Tool};
    ProfileFile Config{Files, "C:\\K\\KSR.INI"};
    ui::RadioGroup Style;
    ui::CheckBox ToolBar, TabBar, TickerBar;
    SnapshottedFiles Settings{Files, Tool, Messages};
    ui::ComboBox FileList;
    ui::Panel Clip;
    ui::BitmapButton Copy, Paste, Undo, Find;
    ui::ColorListBox List;
    ui::ColorBox Box;
    ui::Image Area;
    ui::Loupe Loupe;
    SchemeEditor Editor{
        {FileList, Clip, Copy, Paste, Undo, Find, List, Box},
        {Files, System, Dialogs, Messages, Link, Tool, Config, Settings, "C:\\K\\"}};
    // Work the picker asks to run later, with its delay.
    std::vector<std::pair<unsigned, std::function<void()>>> Later;
    ColourPicker Picker{
        Area, Clip, Loupe, Pixels, Editor, Config, [this](unsigned ms, std::function<void()> work) {
            Later.emplace_back(ms, std::move(work));
        }};

    void SetUp() override {
        Area.SetBounds(0, 0, 20, 20);
        Clip.SetColor(ui::kClBtnFace);
        Box.InsertItem(0, LoadStr(kStrCustomColour), ui::kClWhite);
        Box.InsertItem(1, LoadStr(kStrColourBefore), ui::kClWhite);
        Paste.SetEnabled(false);
        Find.SetEnabled(false);
    }
    void PickMode(int mode) { Ini("PickMode=" + std::to_string(mode)); }
    void Ini(const std::string& lines) {
        Files.Put("C:\\K\\KSR.INI", "[CONFIG]\r\n" + lines + "\r\n");
    }
    // A drag begun and moved once to the point.
    void DragTo(int x, int y) {
        Pixels.Cursor = {x, y};
        Picker.BeginPick();
        Picker.UpdateMagnifier();
    }
    void Key(int key, bool shift = false) { Picker.KeyDown({key, shift}, true); }
    // A scheme whose rows 3 and 9 have the colour the fake screen shows at (x, y).
    void LoadSchemeWithTwoRowsOf(TColor colour) {
        std::string text = "[COLORS]\r\n";
        for (int i = 0; i < 12; ++i) {
            const TColor c = i == 3 || i == 9 ? colour : Rgb(i, 0, 250);
            text += "COLOR0" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=" +
                    std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," +
                    std::to_string(BlueOf(c)) + "\r\n";
        }
        Files.Put("C:\\T\\Color\\Default.CLR", text);
        Files.Put("C:\\T\\System\\Appcfg.ini", "[GLOBAL]\r\nCOLOR=Color\\Default.CLR\r\n");
        Settings.Open(2);
        Editor.ListCLRFiles();
        Editor.OpenCLRFile("");
    }
    void TearDown() override { ui::Application::SetCursor(ui::Cursor::Default); }
};

TEST_F(PickerTest, TheMagnifierShowsTheFiveByFiveAreaFourTimesWithAFramedCentre) {
    Pixels.Cursor = {100, 200};
    Picker.BeginPick();
    EXPECT_EQ(ui::Application::CurrentCursor(), ui::Cursor::Cross);
    Picker.UpdateMagnifier();
    EXPECT_EQ(Pixels.Reads, 1); // one copy of the screen per move
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool frame =
                x >= 8 && x < 12 && y >= 8 && y < 12 && (x == 8 || x == 11 || y == 8 || y == 11);
            const TColor expected = frame ? kGrey : Pixels.Colour(100 + x / 4 - 2, 200 + y / 4 - 2);
            ASSERT_EQ(Area.Pixel(x, y), expected) << x << "," << y;
        }
    }
    // A preview only: the clip and the buttons it enables stay as they were.
    EXPECT_EQ(Clip.Color(), Pixels.Colour(100, 200));
    EXPECT_EQ(Editor.ClipColour(), 0);
    EXPECT_FALSE(Paste.Enabled());
    EXPECT_TRUE(Clip.Hint().empty());
    Picker.PickAtCursor();
    EXPECT_EQ(ui::Application::CurrentCursor(), ui::Cursor::Default);
    EXPECT_FALSE(Picker.Picking());
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(100, 200));
    EXPECT_TRUE(Paste.Enabled());
    EXPECT_TRUE(Find.Enabled());
    // The magnifier keeps its last view.
    EXPECT_EQ(Area.Pixel(0, 0), Pixels.Colour(98, 198));
}

TEST_F(PickerTest, PixelsOnNoMonitorShowGreyAndAreNeverTaken) {
    // The primary monitor and one left of it that starts higher and ends
    // higher: below its bottom edge, left of the primary, lies no monitor.
    Pixels.Screens = {{{0, 0, 1024, 768}, 96}, {{-1280, -300, 0, 724}, 96}};
    struct Case {
        int X, Y;
        int GreyBlocks; // blocks of the 25 that lie on no monitor
        bool CentreShown;
    } cases[] = {
        {-1280, -300, 16, true}, // the left monitor's top left corner
        {-640, 0, 0, true},      // on the left monitor: negative coordinates
        {1023, 767, 16, true},   // the primary's bottom right corner
        {-1, 725, 12, false},    // in the gap below the left monitor
        {2000, 100, 25, false},  // beyond every monitor
    };
    TColor last = 0;
    for (const Case& c : cases) {
        Clip.SetColor(ui::kClBtnFace);
        Pixels.Cursor = {c.X, c.Y};
        Picker.BeginPick();
        Picker.UpdateMagnifier();
        int grey = 0;
        for (int j = 0; j < 5; ++j) {
            for (int i = 0; i < 5; ++i) {
                grey += Area.Pixel(4 * i + 1, 4 * j + 1) == kGrey ? 1 : 0;
            }
        }
        EXPECT_EQ(grey, c.GreyBlocks) << c.X << "," << c.Y;
        EXPECT_EQ(Clip.Color() != ui::kClBtnFace, c.CentreShown) << c.X << "," << c.Y;
        Picker.PickAtCursor();
        if (c.CentreShown) {
            last = Pixels.Colour(c.X, c.Y);
        }
        // Nothing on no monitor is ever taken: the clip keeps its colour.
        EXPECT_EQ(Editor.ClipColour(), last) << c.X << "," << c.Y;
        EXPECT_EQ(Clip.Color(), last) << c.X << "," << c.Y;
    }
}

TEST_F(PickerTest, PickModeOneStepsThroughTheRowsOfThePickedColour) {
    Pixels.Cursor = {30, 40};
    LoadSchemeWithTwoRowsOf(Pixels.Colour(30, 40));
    List.UserSelect(3);
    Editor.ListClicked();
    PickMode(1);
    Picker.PickAtCursor();
    EXPECT_EQ(List.ItemIndex(), 9);
    Picker.PickAtCursor();
    EXPECT_EQ(List.ItemIndex(), 3);
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    // PickMode is read at every pick: 0 only takes the colour.
    PickMode(0);
    Picker.PickAtCursor();
    EXPECT_EQ(List.ItemIndex(), 3);
    // A colour used nowhere: the notice, and the selection stays.
    PickMode(1);
    Pixels.Cursor = {31, 40};
    Picker.PickAtCursor();
    EXPECT_EQ(List.ItemIndex(), 3);
    EXPECT_THAT(Dialogs.Texts(), ElementsAre("見つかりませんでした。"));
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(31, 40));
}

TEST_F(PickerTest, TheHotKeyDuringADragPicksAtOnceAndEndsTheDrag) {
    Pixels.Cursor = {10, 10};
    Picker.BeginPick();
    Picker.UpdateMagnifier();
    Picker.PickAtCursor(); // the hot key
    EXPECT_FALSE(Picker.Picking());
    EXPECT_EQ(ui::Application::CurrentCursor(), ui::Cursor::Default);
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(10, 10));
    // Moves after it no longer magnify; the release picks again where it is.
    Pixels.Cursor = {50, 60};
    Picker.UpdateMagnifier();
    EXPECT_EQ(Area.Pixel(10, 10), Pixels.Colour(10, 10));
    Picker.PickAtCursor();
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(50, 60));
}

// The pick button lost the mouse capture (a box came up, another window
// took it): the pick ends with nothing picked, and the panel shows the clip
// again instead of the last preview.
TEST_F(PickerTest, LosingTheCaptureEndsThePickWithNothingPicked) {
    for (const bool clipSet : {false, true}) {
        SCOPED_TRACE(clipSet);
        if (clipSet) {
            Editor.SetClip(Rgb(1, 2, 3));
        }
        const TColor shown = clipSet ? Rgb(1, 2, 3) : ui::kClBtnFace;
        Pixels.Cursor = {100, 200};
        Picker.BeginPick();
        Picker.UpdateMagnifier();
        ASSERT_EQ(Clip.Color(), Pixels.Colour(100, 200));
        Picker.CancelPick();
        EXPECT_FALSE(Picker.Picking());
        EXPECT_EQ(ui::Application::CurrentCursor(), ui::Cursor::Default);
        EXPECT_EQ(Clip.Color(), shown);
        EXPECT_EQ(Editor.ClipColour(), clipSet ? Rgb(1, 2, 3) : 0);
        EXPECT_EQ(Paste.Enabled(), clipSet);
        // Moves after it neither magnify nor preview, and the release of
        // that press picks nothing.
        Pixels.Cursor = {300, 400};
        Picker.UpdateMagnifier();
        Picker.ReleaseAtCursor(true);
        EXPECT_EQ(Clip.Color(), shown);
        EXPECT_EQ(Editor.ClipColour(), clipSet ? Rgb(1, 2, 3) : 0);
        EXPECT_EQ(Area.Pixel(0, 0), Pixels.Colour(98, 198));
    }
    // The next press picks again.
    Picker.BeginPick();
    Picker.ReleaseAtCursor(true);
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(300, 400));
}

// The loupe shows what the same read shows the magnifier: LoupeSize by
// LoupeSize pixels round the pointer, one copy of the screen a move.
TEST_F(PickerTest, TheLoupeShowsTheMagnifiersReadLargerBesideThePointer) {
    Pixels.Screens = {{{0, 0, 1024, 768}, 144}};
    DragTo(100, 200);
    EXPECT_EQ(Pixels.Reads, 1);
    EXPECT_EQ(Pixels.ReadSizes.back(), std::make_pair(11, 11));
    ASSERT_TRUE(Loupe.Showing());
    const ui::LoupeView& view = Loupe.View();
    EXPECT_EQ(view.Size, 11);
    EXPECT_EQ(view.Cell, 12); // zoom 8 at 144 dpi
    EXPECT_EQ(view.Dpi, 144);
    EXPECT_TRUE(view.Grid);
    for (int j = 0; j < 11; ++j) {
        for (int i = 0; i < 11; ++i) {
            ASSERT_EQ(view.Pixels[static_cast<std::size_t>(j * 11 + i)],
                      Pixels.Colour(95 + i, 195 + j));
        }
    }
    const TColor centre = Pixels.Colour(100, 200);
    char code[8];
    std::snprintf(code, sizeof code, "#%02X%02X%02X", RedOf(centre), GreenOf(centre),
                  BlueOf(centre));
    EXPECT_EQ(view.Text, FormatStr(kStrLoupeText, code, "8"));
    // Right of and below the pixels it shows.
    EXPECT_GT(view.Place.Left, 105);
    EXPECT_GT(view.Place.Top, 205);
    // The magnifier is the middle of the same read.
    EXPECT_EQ(Area.Pixel(0, 0), Pixels.Colour(98, 198));
    Picker.PickAtCursor();
    EXPECT_FALSE(Loupe.Showing());
}

// A jump of the pointer under the loupe's last place: a copy of the screen
// then would show the loupe's own pixels. The loupe goes to its new place
// first, and the read follows once the screen shows what lay under it.
TEST_F(PickerTest, TheLoupeNeverShowsItselfAfterAJumpUnderIt) {
    constexpr TColor kLoupeInk = Rgb(80, 80, 96);
    const auto screen = Pixels.Colour;
    Pixels.Colour = [&](int x, int y) {
        const ui::Bounds& at = Loupe.View().Place;
        const bool underLoupe = Loupe.Showing() && x >= at.Left && x < at.Left + at.Width &&
                                y >= at.Top && y < at.Top + at.Height;
        return underLoupe ? kLoupeInk : screen(x, y);
    };
    DragTo(100, 100);
    const ui::Bounds first = Loupe.View().Place;
    // Into the middle of where the loupe is.
    Pixels.Cursor = {first.Left + first.Width / 2, first.Top + first.Height / 2};
    const int reads = Pixels.Reads;
    Picker.UpdateMagnifier();
    EXPECT_EQ(Pixels.Reads, reads);
    EXPECT_NE(Loupe.View().Place.Left, first.Left);
    ASSERT_EQ(Later.size(), 1u);
    EXPECT_GT(Later[0].first, 0u);
    std::exchange(Later, {})[0].second();
    EXPECT_EQ(Pixels.Reads, reads + 1);
    for (std::size_t i = 0; i < Loupe.View().Pixels.size(); ++i) {
        ASSERT_NE(Loupe.View().Pixels[i], kLoupeInk) << i;
    }
    EXPECT_EQ(Clip.Color(), screen(Pixels.Cursor.X, Pixels.Cursor.Y));
    EXPECT_EQ(Area.Pixel(0, 0), screen(Pixels.Cursor.X - 2, Pixels.Cursor.Y - 2));
    // A read asked for and overtaken by a later move, or by the end of the
    // drag, is not made.
    const ScreenPoint moved = Pixels.Cursor;
    const ui::Bounds second = Loupe.View().Place;
    Pixels.Cursor = {second.Left + 3, second.Top + 3};
    Picker.UpdateMagnifier();
    ASSERT_EQ(Later.size(), 1u);
    Pixels.Cursor = {moved.X + 1, moved.Y};
    Picker.UpdateMagnifier();
    const int afterMove = Pixels.Reads;
    std::exchange(Later, {})[0].second();
    EXPECT_EQ(Pixels.Reads, afterMove);
    const ui::Bounds third = Loupe.View().Place;
    Pixels.Cursor = {third.Left + 3, third.Top + 3};
    Picker.UpdateMagnifier();
    ASSERT_EQ(Later.size(), 1u);
    Picker.CancelPick();
    const int ended = Pixels.Reads;
    std::exchange(Later, {})[0].second();
    EXPECT_EQ(Pixels.Reads, ended);
    EXPECT_FALSE(Loupe.Showing());
    // The zoom changed while a read waits: the loupe, larger, stays off
    // the pixels to come.
    DragTo(100, 100);
    const ui::Bounds fourth = Loupe.View().Place;
    Pixels.Cursor = {fourth.Left + 3, fourth.Top + 3};
    Picker.UpdateMagnifier();
    ASSERT_EQ(Later.size(), 1u);
    Key(kVkAdd);
    std::exchange(Later, {})[0].second();
    for (std::size_t i = 0; i < Loupe.View().Pixels.size(); ++i) {
        ASSERT_NE(Loupe.View().Pixels[i], kLoupeInk) << i;
    }
}

// A second monitor left of the primary one, at 144 dpi: the pixels read in
// its negative coordinates, the loupe drawn at its scale and kept on it,
// and on the primary again at 96 in the same drag.
TEST_F(PickerTest, TheLoupeOnAMonitorLeftOfThePrimaryShowsItsPixelsAtItsScale) {
    Pixels.Screens = {{{0, 0, 1024, 768}, 96}, {{-1920, -200, 0, 880}, 144}};
    const struct {
        ScreenPoint At;
        int Cell;
        ScreenRect Monitor;
    } cases[] = {
        {{-1000, 300}, 12, {-1920, -200, 0, 880}},
        {{-3, 300}, 12, {-1920, -200, 0, 880}}, // at its right edge: flipped left
        {{500, 300}, 8, {0, 0, 1024, 768}},
    };
    Pixels.Cursor = cases[0].At;
    Picker.BeginPick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.At.X);
        Pixels.Cursor = c.At;
        Picker.UpdateMagnifier();
        for (auto& [delay, work] : std::exchange(Later, {})) {
            work();
        }
        const ui::LoupeView& view = Loupe.View();
        EXPECT_EQ(view.Cell, c.Cell);
        for (int j = 0; j < 11; ++j) {
            for (int i = 0; i < 11; ++i) {
                ASSERT_EQ(view.Pixels[static_cast<std::size_t>(j * 11 + i)],
                          Pixels.Colour(c.At.X - 5 + i, c.At.Y - 5 + j));
            }
        }
        EXPECT_GE(view.Place.Left, c.Monitor.Left);
        EXPECT_LE(view.Place.Left + view.Place.Width, c.Monitor.Right);
        EXPECT_EQ(Clip.Color(), Pixels.Colour(c.At.X, c.At.Y));
    }
    Picker.PickAtCursor();
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(500, 300));
}

TEST_F(PickerTest, LoupeSizeAndZoomComeFromKsrIniAndOffScreenPixelsShowGrey) {
    Ini("LoupeSize=6\r\nLoupeZoom=40");
    Pixels.Screens = {{{0, 0, 1024, 768}, 96}};
    DragTo(0, 0);
    EXPECT_EQ(Pixels.ReadSizes.back(), std::make_pair(5, 5));
    EXPECT_EQ(Loupe.View().Cell, 16);
    EXPECT_EQ(Loupe.View().Pixels[0], kGrey); // (-2, -2) lies on no monitor
    EXPECT_EQ(Loupe.View().Pixels[12], Pixels.Colour(0, 0));
    Picker.CancelPick();
    Ini("LoupeZoom=5");
    DragTo(40, 40);
    EXPECT_EQ(Pixels.ReadSizes.back(), std::make_pair(11, 11));
    EXPECT_EQ(Loupe.View().Cell, 5);
    EXPECT_FALSE(Loupe.View().Grid); // from zoom 6 on
    Pixels.Cursor = {2000, 40};      // beyond every monitor
    Picker.UpdateMagnifier();
    EXPECT_EQ(Loupe.View().Text, FormatStr(kStrLoupeText, LoadStr(kStrLoupeOffScreen), "5"));
}

// The arrows move the pointer (Shift: ten pixels), each move one read; the
// move the system then reports is that same one, and is not read again.
TEST_F(PickerTest, ArrowKeysMoveThePointerAndShowWhereItWent) {
    DragTo(100, 100);
    const struct {
        int Key;
        bool Shift;
        ScreenPoint To;
    } steps[] = {
        {kVkRight, false, {101, 100}}, {kVkDown, false, {101, 101}}, {kVkLeft, true, {91, 101}},
        {kVkUp, true, {91, 91}},       {kVkUp, false, {91, 90}},
    };
    int reads = Pixels.Reads;
    for (const auto& step : steps) {
        Key(step.Key, step.Shift);
        EXPECT_EQ(Pixels.Cursor.X, step.To.X);
        EXPECT_EQ(Pixels.Cursor.Y, step.To.Y);
        EXPECT_EQ(Pixels.Reads, ++reads);
        EXPECT_EQ(Clip.Color(), Pixels.Colour(step.To.X, step.To.Y));
        EXPECT_EQ(Loupe.View().Pixels[60], Pixels.Colour(step.To.X, step.To.Y));
        Picker.UpdateMagnifier(); // the system's report of that move
        EXPECT_EQ(Pixels.Reads, reads);
    }
    // A real move after it is read again.
    Pixels.Cursor = {300, 300};
    Picker.UpdateMagnifier();
    EXPECT_EQ(Pixels.Reads, reads + 1);
}

// The pointer kept on the monitors: an arrow at the edge shows where the
// system left it.
TEST_F(PickerTest, AnArrowPastTheScreensEdgeShowsWhereThePointerStayed) {
    DragTo(1020, 100);
    Key(kVkRight, true);
    EXPECT_EQ(Pixels.Cursor.X, 1023);
    EXPECT_EQ(Loupe.View().Pixels[60], Pixels.Colour(1023, 100));
    EXPECT_EQ(Clip.Color(), Pixels.Colour(1023, 100));
}

// Under Wine the system may tell of a key's move late, and another
// program's report of where the pointer was before may come after it: the
// drag goes on from where the keys put the pointer, and Enter picks there.
TEST_F(PickerTest, KeyMovesHoldWhenTheSystemTellsOfThemLate) {
    Pixels.MovesToldLate = true;
    DragTo(100, 100);
    Key(kVkRight);
    Key(kVkDown, true);
    EXPECT_EQ(Loupe.View().Pixels[60], Pixels.Colour(101, 110));
    // A late report of the place before the keys, then of their moves.
    Picker.UpdateMagnifier();
    EXPECT_EQ(Loupe.View().Pixels[60], Pixels.Colour(101, 110));
    Pixels.TellOfMove();
    Picker.UpdateMagnifier();
    Pixels.Cursor = {101, 100};
    Picker.UpdateMagnifier();
    EXPECT_EQ(Loupe.View().Pixels[60], Pixels.Colour(101, 110));
    Pixels.Cursor = {100, 100};
    Key(kVkReturn);
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(101, 110));
    // A move of the user's own after keys is followed as ever.
    DragTo(100, 100);
    Key(kVkLeft);
    Pixels.TellOfMove();
    Pixels.Cursor = {300, 300};
    Picker.UpdateMagnifier();
    EXPECT_EQ(Loupe.View().Pixels[60], Pixels.Colour(300, 300));
}

TEST_F(PickerTest, EnterPicksWhereThePointerIsAndTheReleaseAfterItPicksNothing) {
    Pixels.Cursor = {30, 40};
    LoadSchemeWithTwoRowsOf(Pixels.Colour(31, 40));
    PickMode(1);
    DragTo(30, 40);
    Key(kVkRight);
    Key(kVkReturn);
    EXPECT_FALSE(Picker.Picking());
    EXPECT_FALSE(Loupe.Showing());
    EXPECT_EQ(ui::Application::CurrentCursor(), ui::Cursor::Default);
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(31, 40));
    EXPECT_EQ(List.ItemIndex(), 3); // looked up, as a release would
    // Keys and moves of the press still held do nothing; nor does its release.
    Key(kVkRight);
    EXPECT_EQ(Pixels.Cursor.X, 31);
    Pixels.Cursor = {500, 500};
    Picker.ReleaseAtCursor(true);
    EXPECT_EQ(Editor.ClipColour(), Pixels.Colour(31, 40));
}

TEST_F(PickerTest, EscEndsTheDragWithNothingPicked) {
    Editor.SetClip(Rgb(1, 2, 3));
    DragTo(100, 200);
    ASSERT_EQ(Clip.Color(), Pixels.Colour(100, 200));
    Key(kVkEscape);
    EXPECT_FALSE(Picker.Picking());
    EXPECT_FALSE(Loupe.Showing());
    EXPECT_EQ(Clip.Color(), Rgb(1, 2, 3));
    Picker.ReleaseAtCursor(true);
    EXPECT_EQ(Editor.ClipColour(), Rgb(1, 2, 3));
}

// + and - and the wheel change the zoom within 2..16 with no new read; the
// zoom chosen holds for the next drag.
TEST_F(PickerTest, PlusMinusAndTheWheelZoomWithoutReadingAgain) {
    Ini("LoupeZoom=15");
    DragTo(100, 100);
    const int reads = Pixels.Reads;
    const struct {
        int Key;   // 0: the wheel
        int Delta; // of the wheel
        int Zoom;
    } steps[] = {
        {kVkOemPlus, 0, 16},           {kVkAdd, 0, 16},
        {0, ui::kWheelNotch, 16},      {kVkSubtract, 0, 15},
        {0, -3 * ui::kWheelNotch, 12}, {0, -30, 11},
        {kVkOemMinus, 0, 10},
    };
    for (const auto& step : steps) {
        if (step.Key != 0) {
            Key(step.Key);
        } else {
            Picker.Wheel(step.Delta);
        }
        EXPECT_EQ(Picker.Zoom(), step.Zoom);
        EXPECT_EQ(Loupe.View().Cell, step.Zoom);
    }
    EXPECT_EQ(Pixels.Reads, reads);
    for (int i = 0; i < 20; ++i) {
        Picker.Wheel(-ui::kWheelNotch);
    }
    EXPECT_EQ(Picker.Zoom(), 2);
    Picker.PickAtCursor();
    DragTo(100, 100);
    EXPECT_EQ(Loupe.View().Cell, 2);
    // Keys and the wheel outside a drag do nothing.
    Picker.PickAtCursor();
    Key(kVkAdd);
    Key(kVkRight);
    EXPECT_EQ(Picker.Zoom(), 2);
    EXPECT_TRUE(Pixels.Moves.empty());
}

// PickMode 2: an exact match is selected as with PickMode 1; without one,
// the near-match find takes the colour (and no notice says not found).
TEST_F(PickerTest, PickModeTwoFindsExactlyElseNear) {
    Pixels.Cursor = {30, 40};
    LoadSchemeWithTwoRowsOf(Pixels.Colour(30, 40));
    List.UserSelect(3);
    Editor.ListClicked();
    PickMode(2);
    std::vector<TColor> near;
    Picker.OnNoExactMatch = [&](TColor colour) { near.push_back(colour); };
    Picker.PickAtCursor();
    EXPECT_EQ(List.ItemIndex(), 9);
    EXPECT_TRUE(near.empty());
    Pixels.Cursor = {31, 40};
    Picker.PickAtCursor();
    EXPECT_EQ(List.ItemIndex(), 9);
    EXPECT_THAT(near, ElementsAre(Pixels.Colour(31, 40)));
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

} // namespace
} // namespace ksr::test
