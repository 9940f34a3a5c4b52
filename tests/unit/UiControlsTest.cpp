// The controls' own rules: which changes raise events, lists and colour rows,
// the up-down buttons, the drawing surface and the status bar.
#include "ui/Widgets.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace ksr::ui {
namespace {

// One of every control kind with events, each handler counting its calls.
class ControlsFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The recorded errors are shared beyond one test. Errors left by an earlier test would
        // fail the check in EventRules.
        ClearRecordedErrors();
        group.SetParent(&form);
        // The check box lies in the group, not directly on the form, so that disabling the group
        // can be seen to block its clicks.
        check.SetParent(&group);
        radio.SetParent(&group);
        radio.SetItems({"SDI表示", "MDI表示"});
        combo.SetParent(&form);
        combo.SetItems({"標準", "太字"});
        list.SetParent(&form);
        list.AddItem("one", "C:\\one\\a.exe");
        list.AddItem("two", "C:\\two\\b.exe");
        colours.SetParent(&form);
        colours.AddItem(" COLOR000", 0x0000FF);
        colours.AddItem(" COLOR001", 0x00FF00);
        colourBox.SetParent(&form);
        swatches.SetParent(&form);
        // Each row is a colour cell without text followed by a name cell without colour.
        swatches.SetRows({{"Default.CLR", {{0x0000FF, {}, 7}, {kNoColour, "Default.CLR", 0}}},
                          {"Blue.CLR", {{0xFF0000, {}, 7}, {kNoColour, "Blue.CLR", 0}}}});
        edit.SetParent(&form);
        typed.SetParent(&form);
        // An Edit starts read-only. This one is opened for typing, while the other stays as it is
        // and serves the up-down buttons.
        typed.SetReadOnly(false);
        upDown.SetParent(&form);
        upDown.SetRange(1, 99);
        // Associating writes the position into the edit box, so it shows "1" from here on.
        upDown.SetAssociate(&edit);
        button.SetParent(&form);
        picture.SetParent(&form);
        image.SetParent(&form);
        link.SetParent(&form);

        // Handlers come last, after items, range and association are set, so that no event of the
        // set-up is counted.
        check.OnClick = Counter("check.click");
        radio.OnClick = Counter("radio.click");
        combo.OnChange = Counter("combo.change");
        list.OnClick = Counter("list.click");
        list.OnDblClick = Counter("list.dblclick");
        colours.OnClick = Counter("colours.click");
        colours.OnDblClick = Counter("colours.dblclick");
        colourBox.OnChange = Counter("colourBox.change");
        swatches.OnClick = Counter("swatches.click");
        edit.OnChange = Counter("edit.change");
        typed.OnChange = Counter("typed.change");
        upDown.OnClick = Counter("upDown.click");
        button.OnClick = Counter("button.click");
        picture.OnClick = Counter("picture.click");
        picture.OnCaptureLost = Counter("picture.captureLost");
        image.OnClick = Counter("image.click");
        link.OnClick = Counter("link.click");
    }

    // An event that never fires leaves no key in the map. An expected empty map therefore means
    // that nothing at all was raised.
    std::function<void()> Counter(const std::string& name) {
        return [this, name] { ++events[name]; };
    }

    // The form is declared before the controls placed on it, so it is destroyed after them.
    Form form;
    GroupBox group;
    CheckBox check;
    RadioGroup radio;
    ComboBox combo;
    ListBox list;
    ColorListBox colours;
    ColorBox colourBox;
    SwatchListBox swatches;
    Edit edit;
    Edit typed;
    UpDown upDown;
    Button button;
    BitmapButton picture;
    Image image;
    LinkLabel link;
    std::map<std::string, int> events;
};

using Events = std::map<std::string, int>;

// One row of the event table: an action on a fresh fixture and the full set of events it must
// raise, with their counts.
struct EventCase {
    const char* what;
    // The action takes the fixture from outside the class, which is why the fixture's members are
    // public.
    std::function<void(ControlsFixture&)> act;
    Events expected;
};

// The case by its name in test listings.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.what;
}

// Adds the table's parameter to the common fixture; the plain tests below use the fixture without
// it.
class EventRules : public ControlsFixture, public ::testing::WithParamInterface<EventCase> {};

// Each case gets its own set-up. The table shows the pattern: check boxes and radio groups raise a
// click when code changes their value, while lists, drop-downs, edit boxes and up-down buttons
// stay silent for code and speak only for the user. User actions on a control that is disabled,
// hidden or inside a disabled group do nothing.
TEST_P(EventRules, RaiseExactlyTheClassLibrarysEvents) {
    GetParam().act(*this);
    // The whole map is compared, so an unexpected extra event fails the case just as a missing one
    // does.
    EXPECT_EQ(events, GetParam().expected) << GetParam().what;
    // An ignored action, such as a click on a disabled button, must not be recorded as an error
    // either.
    EXPECT_TRUE(RecordedErrors().empty());
}

// clang-format off
const EventCase kEventCases[] = {
    {"check box set from code to a new value", [](auto& f) { f.check.SetChecked(true); }, {{"check.click", 1}}},
    {"check box set from code to its value", [](auto& f) { f.check.SetChecked(false); }, {}},
    {"check box set twice from code", [](auto& f) { f.check.SetChecked(true); f.check.SetChecked(true); }, {{"check.click", 1}}},
    {"check box clicked", [](auto& f) { f.check.UserClick(); }, {{"check.click", 1}}},
    {"radio group set from code", [](auto& f) { f.radio.SetItemIndex(1); }, {{"radio.click", 1}}},
    {"radio group set from code to its value", [](auto& f) { f.radio.SetItemIndex(1); f.radio.SetItemIndex(1); }, {{"radio.click", 1}}},
    {"radio group: user picks the selected item", [](auto& f) { f.radio.SetItemIndex(0); f.radio.UserSelect(0); }, {{"radio.click", 1}}},
    {"radio group: user picks another item", [](auto& f) { f.radio.UserSelect(1); }, {{"radio.click", 1}}},
    {"drop-down set from code", [](auto& f) { f.combo.SetItemIndex(1); }, {}},
    {"drop-down: user selects", [](auto& f) { f.combo.UserSelect(1); }, {{"combo.change", 1}}},
    {"colour drop-down set from code", [](auto& f) { f.colourBox.SetItemIndex(3); }, {}},
    {"colour drop-down: user selects", [](auto& f) { f.colourBox.UserSelect(3); }, {{"colourBox.change", 1}}},
    {"list set from code", [](auto& f) { f.list.SetItemIndex(1); }, {}},
    {"list: user selects", [](auto& f) { f.list.UserSelect(1); }, {{"list.click", 1}}},
    {"list: double click on another row", [](auto& f) { f.list.UserDoubleClick(1); }, {{"list.click", 1}, {"list.dblclick", 1}}},
    {"list: double click on the selected row", [](auto& f) { f.list.SetItemIndex(1); f.list.UserDoubleClick(1); }, {{"list.dblclick", 1}}},
    {"colour list set from code", [](auto& f) { f.colours.SetItemIndex(1); }, {}},
    {"colour list: user selects", [](auto& f) { f.colours.UserSelect(0); }, {{"colours.click", 1}}},
    {"colour list: double click", [](auto& f) { f.colours.UserDoubleClick(1); }, {{"colours.click", 1}, {"colours.dblclick", 1}}},
    {"swatch list set from code", [](auto& f) { f.swatches.SetItemIndex(1); }, {}},
    {"swatch list: user selects", [](auto& f) { f.swatches.UserSelect(1); }, {{"swatches.click", 1}}},
    {"edit box the user types in: set from code", [](auto& f) { f.typed.SetText("Mine"); }, {}},
    {"edit box the user types in: typed", [](auto& f) { f.typed.UserEdit("Mine"); }, {{"typed.change", 1}}},
    {"edit box the user types in: typed what it holds", [](auto& f) { f.typed.SetText("Mine"); f.typed.UserEdit("Mine"); }, {}},
    {"read-only edit box: typed", [](auto& f) { f.edit.UserEdit("12"); }, {}},
    {"disabled edit box: typed", [](auto& f) { f.typed.SetEnabled(false); f.typed.UserEdit("Mine"); }, {}},
    {"up-down position set from code", [](auto& f) { f.upDown.SetPosition(50); }, {}},
    {"up-down clicked up", [](auto& f) { f.upDown.UserUpDown(true); }, {{"upDown.click", 1}}},
    {"up-down clicked down at its minimum", [](auto& f) { f.upDown.SetPosition(1); f.upDown.UserUpDown(false); }, {}},
    {"button clicked", [](auto& f) { f.button.UserClick(); }, {{"button.click", 1}}},
    {"picture button clicked", [](auto& f) { f.picture.UserClick(); }, {{"picture.click", 1}}},
    {"picture button loses the capture of a press", [](auto& f) { f.picture.UserMouseDown({}); f.picture.UserCaptureLost(); f.picture.UserCaptureLost(); }, {{"picture.captureLost", 1}}},
    {"picture button loses a capture it does not hold", [](auto& f) { f.picture.UserMouseDown({}); f.picture.UserMouseUp({}); f.picture.UserCaptureLost(); }, {}},
    {"image clicked", [](auto& f) { f.image.UserClick(); }, {{"image.click", 1}}},
    {"link clicked", [](auto& f) { f.link.UserClick(); }, {{"link.click", 1}}},
    {"disabled button clicked", [](auto& f) { f.button.SetEnabled(false); f.button.UserClick(); }, {}},
    {"hidden check box clicked", [](auto& f) { f.check.SetVisible(false); f.check.UserClick(); }, {}},
    {"check box in a disabled group clicked", [](auto& f) { f.group.SetEnabled(false); f.check.UserClick(); }, {}},
    {"disabled colour drop-down: user selects", [](auto& f) { f.colourBox.SetEnabled(false); f.colourBox.UserSelect(2); }, {}},
    {"disabled check box set from code", [](auto& f) { f.check.SetEnabled(false); f.check.SetChecked(true); }, {{"check.click", 1}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ui, EventRules, ::testing::ValuesIn(kEventCases));

// A swatch list's row keeps its cells with it; a row replaced keeps the
// selection, and the typed text stays when the edit box takes it.
TEST_F(ControlsFixture, SwatchRowsAndTypedTextStayWithTheirControls) {
    swatches.SetItemIndex(1);
    // Row 0 is replaced while row 1 is selected; the selection and the cells of row 1 must not
    // move.
    swatches.SetRow(0, {"Red.CLR", {{0x0000C8, {}, 7}, {kNoColour, "Red.CLR", 0}}});
    EXPECT_EQ(swatches.ItemIndex(), 1);
    EXPECT_EQ(swatches.ItemText(0), "Red.CLR");
    EXPECT_EQ(swatches.Cells(0).front().Swatch, 0x0000C8);
    EXPECT_EQ(swatches.Cells(1).back().Text, "Blue.CLR");
    EXPECT_THROW(swatches.Cells(2), std::out_of_range);
    swatches.Clear();
    EXPECT_EQ(swatches.Count(), 0);
    // After Clear there is no row 0 to replace, so even the first index is out of range.
    EXPECT_THROW(swatches.SetRow(0, {}), std::out_of_range);
    typed.UserEdit("Mine");
    EXPECT_EQ(typed.Text(), "Mine");
    // This box is read-only, so typing leaves the "1" that the up-down buttons wrote into it.
    edit.UserEdit("12");
    EXPECT_EQ(edit.Text(), "1");
}

TEST_F(ControlsFixture, UserActionsChangeTheValueBeforeTheHandlerRuns) {
    bool checkedSeen = false;
    // Replaces the counting handler with one that reads the control from inside the event, where
    // an application's handler would read it.
    check.OnClick = [&] { checkedSeen = check.Checked(); };
    check.UserClick();
    EXPECT_TRUE(checkedSeen);

    // Starts at a value that is neither a row nor the -1 of no selection, so a handler that never
    // ran is told apart.
    int indexSeen = -2;
    combo.OnChange = [&] { indexSeen = combo.ItemIndex(); };
    combo.UserSelect(1);
    EXPECT_EQ(indexSeen, 1);
    EXPECT_EQ(combo.Text(), "太字");

    std::string textSeen;
    // From 9 a click up gives 10. The handler must already find the new text in the associated
    // edit box, not just the new position in the buttons.
    upDown.SetPosition(9);
    upDown.OnClick = [&] { textSeen = edit.Text(); };
    upDown.UserUpDown(true);
    EXPECT_EQ(textSeen, "10");
}

// A click handler that puts the radio group back (the SDI question answered
// No) runs again for that change and leaves the value it set.
TEST_F(ControlsFixture, RadioHandlerMayPutTheSelectionBack) {
    // Set before the handler below is attached, so this change is not among the clicks counted.
    radio.SetItemIndex(1);
    int clicks = 0;
    // The pick of row 0 runs the handler once; it selects row 1, which runs the handler again
    // inside the first call. The second run finds row 1 and changes nothing, so the count ends at
    // 2.
    radio.OnClick = [&] {
        ++clicks;
        if (radio.ItemIndex() == 0) {
            radio.SetItemIndex(1);
        }
    };
    radio.UserSelect(0);
    EXPECT_EQ(radio.ItemIndex(), 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsFixture, RowNumbersOutsideAListThrowThePlatformsError) {
    // The list has two rows, 0 and 1, so 2 is the first index past its end.
    EXPECT_THROW(list.SetItemIndex(2), std::out_of_range);
    EXPECT_THROW(list.ItemText(-1), std::out_of_range);
    EXPECT_THROW(colours.SetItemColor(5, 0), std::out_of_range);
    // Two past the last row: inserting there would leave a gap.
    EXPECT_THROW(colourBox.InsertItem(colourBox.Count() + 1, "x", 0), std::out_of_range);
    // -1 is a valid argument for the selection, meaning none, although it is no valid row for
    // ItemText.
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
}

// A radio group clamps an index from code into -1..n-1, as the class
// library's does, instead of failing.
TEST_F(ControlsFixture, RadioGroupClampsAnIndexFromCode) {
    int clicks = 0;
    radio.OnClick = [&] { ++clicks; };
    // With two items the highest index is 1, so 7 becomes 1 and -9 below becomes -1. Both change
    // the selection, and each raises one click.
    radio.SetItemIndex(7);
    EXPECT_EQ(radio.ItemIndex(), 1);
    radio.SetItemIndex(-9);
    EXPECT_EQ(radio.ItemIndex(), -1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsFixture, ListRowsKeepTheirAttachedTextUntilCleared) {
    // The row was not selected before. The double click selects it first, so ItemIndex already
    // points at the row whose attached text is wanted.
    list.UserDoubleClick(1);
    EXPECT_EQ(list.ItemData(list.ItemIndex()), "C:\\two\\b.exe");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear drops the selection together with the rows, so no index is left pointing at a row that
    // is gone.
    EXPECT_EQ(list.ItemIndex(), -1);
}

// Marks and the view belong to the drawing: the rows' colours stay, and
// new rows come without marks.
TEST_F(ControlsFixture, ColourListMarksAndViewLeaveTheRowsColours) {
    colours.SetItemMarked(1, true);
    // A view that inverts each colour: 0x0000FF is shown as 0xFFFF00 while ItemColor still returns
    // 0x0000FF.
    colours.SetColourView([](TColor colour) { return colour ^ 0xFFFFFF; });
    EXPECT_FALSE(colours.ItemMarked(0));
    EXPECT_TRUE(colours.ItemMarked(1));
    EXPECT_EQ(colours.ItemColor(0), 0x0000FFu);
    EXPECT_EQ(colours.ShownColor(0), 0xFFFF00u);
    // A colour set while a view is active is stored as given and goes through the view only when
    // shown: 0x123456 appears as 0xEDCBA9.
    colours.SetItemColor(0, 0x123456);
    EXPECT_EQ(colours.ShownColor(0), 0xEDCBA9u);
    // An empty function takes the view away, and the stored colour shows again.
    colours.SetColourView({});
    EXPECT_EQ(colours.ShownColor(0), 0x123456u);
    EXPECT_THROW(colours.SetItemMarked(2, true), std::out_of_range);
    // Row 1 was marked above. Replacing the rows with the same texts must still drop the mark.
    colours.SetItems({{" COLOR000", {}, 0}, {" COLOR001", {}, 0}});
    EXPECT_FALSE(colours.ItemMarked(1));
}

// The colour drop-down as the main window uses it: two rows inserted in front
// of the platform's list, then changed row by row.
TEST(UiColorBox, StartsWithThePlatformsColoursAndTakesRowsInFront) {
    ColorBox box;
    ASSERT_EQ(box.Count(), ColorBox::StandardCount());
    // Sixteen standard colours, four extended ones and thirty system colours, in that order; the
    // row numbers below build on it.
    ASSERT_EQ(box.Count(), 16 + 4 + 30);
    EXPECT_EQ(box.ItemHeight(), 16);
    EXPECT_EQ(box.ItemIndex(), -1);

    // Red is in the lowest byte and blue in the highest: row 9, 0x0000FF, is red and row 12,
    // 0xFF0000, is blue.
    const TColor standard[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                 0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(box.ItemColor(i), standard[i]) << "row " << i;
    }
    EXPECT_EQ(box.ItemColor(16), 0xC0DCC0); // money green
    EXPECT_EQ(box.ItemColor(17), 0xF0CAA6); // sky blue
    EXPECT_EQ(box.ItemColor(18), 0xF0FBFF); // cream
    EXPECT_EQ(box.ItemColor(19), 0xA4A0A0); // medium grey

    std::map<std::string, int> names;
    // Starting below zero lets index 0 pass. From there each system colour must have a higher
    // index than the one before, which also rules out duplicates.
    int previousIndex = -1;
    for (int i = 20; i < box.Count(); ++i) {
        const TColor c = box.ItemColor(i);
        EXPECT_TRUE(IsSystemColour(c)) << "row " << i;
        EXPECT_GT(SystemColourIndex(c), previousIndex) << "row " << i;
        previousIndex = SystemColourIndex(c);
    }
    for (int i = 0; i < box.Count(); ++i) {
        EXPECT_FALSE(box.ItemText(i).empty()) << "row " << i;
        // Each text is counted under its own key, so two equal names would make the map smaller
        // than the list.
        ++names[box.ItemText(i)];
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(box.Count())) << "names are unique";
    // Together with the rising order this fixes rows 20 to 35: sixteen rows that end at index 15
    // can only be indexes 0 to 15 without a gap.
    EXPECT_EQ(box.ItemColor(20 + 15), static_cast<TColor>(0x8000000F)); // button face

    // Each insertion in front of the selected row moves the selection down by one: 2 becomes 3,
    // then 4.
    box.SetItemIndex(2);
    box.InsertItem(0, "カスタムカラー...", 0xFFFFFF);
    box.InsertItem(1, "変更前の色", 0xFFFFFF);
    EXPECT_EQ(box.Count(), ColorBox::StandardCount() + 2);
    EXPECT_EQ(box.ItemText(0), "カスタムカラー...");
    EXPECT_EQ(box.ItemText(1), "変更前の色");
    // Black was row 0 of the platform's list and is now row 2, so standard row n is found at n +
    // 2.
    EXPECT_EQ(box.ItemColor(2), 0x000000);
    EXPECT_EQ(box.ItemText(2), "黒");
    EXPECT_EQ(box.ItemIndex(), 4) << "the selected row stays selected";

    // Text and colour of an inserted row change separately, and the row stays where it is.
    box.SetItemText(1, "エラー。変更不可。");
    box.SetItemColor(1, 0x0080FF);
    box.SetItemIndex(1);
    EXPECT_EQ(box.ItemText(1), "エラー。変更不可。");
    EXPECT_EQ(box.Selected(), 0x0080FF);
}

// What a screen reader calls each control: a name given, else the caption
// shown, else the hint, else the name of the control that holds it.
TEST(UiAccessibleName, ComesFromTheNearestControlThatNamesIt) {
    Form form;
    form.SetCaption("Kestrune");
    PageControl pages;
    pages.SetParent(&form);
    TabSheet sheet;
    sheet.SetParent(&pages);
    sheet.SetCaption("全体画面");
    GroupBox group;
    group.SetParent(&sheet);
    group.SetCaption("フォント");
    ComboBox faces;
    faces.SetParent(&group);
    faces.SetItems({"ＭＳ Ｐゴシック"});
    faces.SetItemIndex(0);
    faces.SetHint("フォントの種類を設定します。");
    ComboBox styles;
    styles.SetParent(&group);
    styles.SetItems({"標準", "太字"});
    Edit size;
    size.SetParent(&group);
    size.SetText("9");
    BitmapButton copy;
    copy.SetParent(&group);
    copy.SetHint("CLIPにカラー情報をコピーします。");
    // This panel has no caption, hint or given name, so a search for a name passes through it to
    // the form.
    Panel bare;
    bare.SetParent(&form);
    Image icon;
    icon.SetParent(&bare);
    CheckBox check;
    check.SetParent(&bare);
    check.SetCaption("KSRを最前面表示");
    check.SetHint("a hint");
    Label empty;
    empty.SetParent(&bare);
    BitmapButton about;
    about.SetParent(&bare);
    about.SetAccessibleName("バージョン情報");

    // Points at the controls above, which outlive the table; the last field explains the case when
    // it fails.
    struct Case {
        const Control* Which;
        const char* Name;
        const char* Why;
    };
    const Case cases[] = {
        {&form, "Kestrune", "a form by its caption"},
        {&pages, "全体画面", "a page control by its active page"},
        {&group, "フォント", "a group by its caption"},
        {&faces, "フォントの種類を設定します。", "the hint, not the row shown"},
        {&styles, "フォント", "the group names what lies in it"},
        {&size, "フォント", "an edit box's text is its value"},
        {&copy, "CLIPにカラー情報をコピーします。", "a picture button by its hint"},
        {&check, "KSRを最前面表示", "the caption before the hint"},
        {&icon, "Kestrune", "through a bare panel to the form"},
        {&empty, "Kestrune", "an empty caption names nothing"},
        {&about, "バージョン情報", "a name given"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Which->AccessibleName(), c.Name) << c.Why;
    }

    // Changed only after the table has run, since these names would alter the results for the list
    // of faces and the icon.
    faces.SetAccessibleName("フォント名");
    bare.SetAccessibleName("操作");
    EXPECT_EQ(faces.AccessibleName(), "フォント名") << "a name given wins over the hint";
    // The panel now has a name, so the search from the icon stops there and no longer reaches the
    // form.
    EXPECT_EQ(icon.AccessibleName(), "操作") << "a holder's given name";
}

// Where the opened colour drop-down starts, with room for eight rows.
TEST(UiColorBox, OpensAtTheSelectedRowWithTheRowsAboveItInSight) {
    struct Case {
        int Selected;
        int Count;
        int Top;
    };
    // With room for eight rows the top row is the selected one less 7, but not below 0: row 7
    // gives 0, row 8 gives 1, row 20 gives 13 and row 51 gives 44.
    const Case cases[] = {
        {-1, 52, 0},             // nothing selected
        {0, 52, 0},  {1, 52, 0}, // "変更前の色" with "カスタムカラー..." above it
        {7, 52, 0},              // the last row that fits with every row above it
        {8, 52, 1},  {20, 52, 13}, {51, 52, 44}, // the selected row at the bottom
        {4, 5, 0},                               // fewer rows than room
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorBox::OpenedTopRow(c.Selected, c.Count, 8), c.Top)
            << "selected " << c.Selected << " of " << c.Count;
    }
}

TEST(UiUpDown, HoldsItsRangeAndWritesItsPositionIntoTheEdit) {
    Form form;
    Edit edit;
    UpDown upDown;
    edit.SetParent(&form);
    upDown.SetParent(&form);
    edit.SetText("1");
    upDown.SetRange(1, 99);
    upDown.SetAssociate(&edit);
    int clicks = 0;
    upDown.OnClick = [&] { ++clicks; };

    struct Step {
        std::function<void()> act;
        int position;
        const char* text;
    };
    // The steps run in order on the same controls, each starting from the state the one before has
    // left. Narrowing the range to 1..50 thus meets position 98 and brings it to 50.
    const Step steps[] = {
        {[&] { upDown.SetPosition(9); }, 9, "9"},
        {[&] { upDown.SetPosition(0); }, 1, "1"},
        {[&] { upDown.SetPosition(150); }, 99, "99"},
        {[&] { upDown.UserUpDown(true); }, 99, "99"},
        {[&] { upDown.UserUpDown(false); }, 98, "98"},
        {[&] { upDown.SetRange(1, 50); }, 50, "50"},
        {[&] { upDown.SetRange(-10, 10); }, 10, "10"},
        {[&] { upDown.SetPosition(-7); }, -7, "-7"},
        // A box showing what the buttons cannot hold is brought back into
        // their range by a click at either end.
        {[&] { upDown.SetRange(1, 99); }, 1, "1"},
        {[&] {
             // The position is already 1 here and only the box is wrong. The click must rewrite
             // the text even though the position has nowhere to go.
             edit.SetText("-9");
             upDown.UserUpDown(false);
         },
         1, "1"},
        {[&] { upDown.UserUpDown(false); }, 1, "1"},
        {[&] {
             // The same at the upper end: the position stays 99 and the text 7500 is replaced by
             // it.
             upDown.SetPosition(99);
             edit.SetText("7500");
             upDown.UserUpDown(true);
         },
         99, "99"},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(upDown.Position(), step.position);
        EXPECT_EQ(edit.Text(), step.text);
    }
    // Three clicks count: 99 down to 98, and the two that correct "-9" and "7500". The clicks at
    // an end with the right text already in the box raise nothing, and neither do positions or
    // ranges set from code.
    EXPECT_EQ(clicks, 3);
    // A minimum above the maximum is refused with an exception, not swapped or clamped.
    EXPECT_THROW(upDown.SetRange(5, 4), std::invalid_argument);
}

// The magnifier: 25 blocks of 4 by 4 and a grey frame on the centre block.
TEST(UiImage, SurfaceKeepsFilledBlocksAndTheFrame) {
    Image area;
    area.SetBounds(133, 41, 20, 20);
    // Setting bounds alone makes no surface; it comes into being with the first drawing.
    EXPECT_FALSE(area.HasSurface());
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i) {
            // The colour tells the block: red is ten times the column, green ten times the row.
            // Pixel (3, 4) lies in column 0, row 1 and so must read Rgb(0, 10, 7).
            area.FillRect(4 * i, 4 * j, 4 * i + 4, 4 * j + 4, Rgb(i * 10, j * 10, 7));
        }
    }
    // The rectangle ends before 12, so the frame, one pixel wide, runs along rows and columns 8
    // and 11 and leaves the inner 2 by 2 pixels untouched.
    area.FrameRect(8, 8, 12, 12, 0xA4A0A0);
    ASSERT_TRUE(area.HasSurface());
    EXPECT_EQ(area.SurfaceWidth(), 20);
    EXPECT_EQ(area.SurfaceHeight(), 20);
    EXPECT_EQ(area.Pixel(0, 0), Rgb(0, 0, 7));
    EXPECT_EQ(area.Pixel(19, 19), Rgb(40, 40, 7));
    EXPECT_EQ(area.Pixel(3, 4), Rgb(0, 10, 7));
    // Checks all four sides at once: p is the column of the left and right sides in the first line
    // and the row of the top and bottom in the second.
    for (int p : {8, 11}) {
        for (int q = 8; q < 12; ++q) {
            EXPECT_EQ(area.Pixel(p, q), 0xA4A0A0);
            EXPECT_EQ(area.Pixel(q, p), 0xA4A0A0);
        }
    }
    for (int p : {9, 10}) {
        for (int q : {9, 10}) {
            EXPECT_EQ(area.Pixel(p, q), Rgb(20, 20, 7)) << "centre shows the cursor's colour";
        }
    }
    EXPECT_EQ(area.Pixel(12, 12), Rgb(30, 30, 7)) << "right and bottom are exclusive";

    area.FillRect(-5, -5, 2, 2, 0x123456); // clipped at the edge
    // Of the rectangle only pixels 0 and 1 in each direction lie on the surface; pixel (2, 2)
    // keeps its block's colour.
    EXPECT_EQ(area.Pixel(1, 1), 0x123456);
    EXPECT_EQ(area.Pixel(2, 2), Rgb(0, 0, 7));

    // Setting a picture drops the drawn surface, so the two are not held together.
    area.SetPicture(Picture::Icon(100));
    EXPECT_FALSE(area.HasSurface());
}

TEST(UiStatusBar, ResizeRunsOnceShownAndOnEveryLaterChangeOfSize) {
    Form form;
    StatusBar bar;
    bar.SetParent(&form);
    bar.AddPanel(200);
    bar.AddPanel(70);
    int resizes = 0;
    bar.OnResize = [&] { ++resizes; };
    bar.SetBounds(0, 287, 327, 21);
    EXPECT_EQ(resizes, 0) << "no size is reported before the form is shown";

    form.Show();
    EXPECT_EQ(resizes, 1);
    // Only the new width counts: 327 to 100 raises the second event, while the move in the next
    // line keeps the size and raises none.
    bar.SetBounds(0, 287, 100, 21);
    bar.SetBounds(10, 287, 100, 21); // moved only
    EXPECT_EQ(resizes, 2);
    // Showing the form again with the size unchanged is not a resize; the event at showing belongs
    // to a size not yet reported.
    form.Hide();
    form.Show();
    EXPECT_EQ(resizes, 2);

    bar.SetPanelWidth(0, 257);
    bar.SetPanelText(0, "    title");
    EXPECT_EQ(bar.PanelWidth(0), 257);
    EXPECT_EQ(bar.PanelText(0), "    title");
    // There are two panels, 0 and 1, so 2 is out of range.
    EXPECT_THROW(bar.SetPanelWidth(2, 1), std::out_of_range);
}

TEST(UiPageControl, PagesFillTheDisplayArea) {
    PageControl pages;
    TabSheet sheet;
    // The size is set before the page is added, so the page must take its place on joining and not
    // only at the next resize.
    pages.SetBounds(0, 0, 327, 242);
    sheet.SetParent(&pages);
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(pages.Page(0), &sheet);
    EXPECT_EQ(sheet.Width(), 327 - PageControl::kPageLeft - PageControl::kPageRight);
    // A later resize has to reach the page without any call on it: its height becomes 200 less the
    // top and bottom margins.
    pages.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(sheet.Height(), 200 - PageControl::kPageTop - PageControl::kPageBottom);
}

} // namespace
} // namespace ksr::ui
