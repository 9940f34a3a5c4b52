// The screen colour picker alone: a fake screen of monitors, the scheme
// editor it feeds, headless controls.
#include "colors/ColourPicker.h"
#include "AppFakes.h"
#include "resources/Strings.h"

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
    SchemeEditor Editor{
        {FileList, Clip, Copy, Paste, Undo, Find, List, Box},
        {Files, System, Dialogs, Messages, Link, Tool, Config, Settings, "C:\\K\\"}};
    ColourPicker Picker{Area, Clip, Pixels, Editor, Config};

    void SetUp() override {
        Area.SetBounds(0, 0, 20, 20);
        Clip.SetColor(ui::kClBtnFace);
        Box.InsertItem(0, LoadStr(kStrCustomColour), ui::kClWhite);
        Box.InsertItem(1, LoadStr(kStrColourBefore), ui::kClWhite);
        Paste.SetEnabled(false);
        Find.SetEnabled(false);
    }
    void PickMode(int mode) {
        Files.Put("C:\\K\\KSR.INI", "[CONFIG]\r\nPickMode=" + std::to_string(mode) + "\r\n");
    }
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
    Pixels.Monitors = {{0, 0, 1024, 768}, {-1280, -300, 0, 724}};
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

} // namespace
} // namespace ksr::test
