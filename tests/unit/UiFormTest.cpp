// Forms and the dispatcher: errors of handlers, modal results, closing, the
// hint switch, and the peers that mirror state into real windows.
#include "base/Errors.h"
#include "base/Sjis.h"
#include "ScriptedPlatform.h"
#include "ui/FormBinding.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ksr::ui {
namespace {

// The tests act as the user through calls such as UserClick and UserClose, then read back results,
// visibility and the texts of recorded errors. Errors, error box, platform and main form are state
// shared by the whole process, so this fixture resets them before a test and unhooks box, platform
// and main form after it. With no platform set, forms work without real windows. Where a test
// needs one, it plugs in a scripted platform, which plays the user in a modal dialog, or a
// recording one, which notes what the peers are told.
class UiForm : public ::testing::Test {
protected:
    void SetUp() override {
        // Errors left by an earlier test would upset the counts and indexes below. TearDown does
        // not clear them, so each test relies on this call.
        ClearRecordedErrors();
        // An empty function takes out a replaced box, so messages land in RecordedErrors, where
        // the tests look for them.
        SetErrorBox({});
        Application::SetPlatform(nullptr);
        Application::SetMainForm(nullptr);
    }
    void TearDown() override {
        // A test's box or platform may refer to objects that live no longer than the test. This
        // runs even after a failed ASSERT, which leaves only the test body.
        SetErrorBox({});
        Application::SetPlatform(nullptr);
        Application::SetMainForm(nullptr);
    }
};

using Dispatcher = UiForm;

// The sentence shown for an error whose control has no work text; a detail, if there is one, is
// appended after a line feed.
const std::string kInternal = "KSRの内部エラーのため、操作を最後まで行えませんでした。";

TEST_F(Dispatcher, ShowsWhatAUserActionsHandlerThrowsAndGoesOn) {
    Form form;
    ListBox list;
    Button button;
    list.SetParent(&form);
    button.SetParent(&form);
    list.AddItem("a");
    int clicks = 0;
    // The list has one item, so index 3 is out of range. Only the first click throws; the second
    // shows that the button still works after an error.
    button.OnClick = [&] {
        ++clicks;
        if (clicks == 1) {
            list.ItemText(3); // the platform's index error
        }
    };
    button.UserClick();
    button.UserClick();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0],
              kInternal + "\n(詳細: リストのインデックスが範囲を超えています (3))");

    // An int is not a std::exception, so there is no text to take a detail from.
    button.OnClick = [] { throw 42; };
    button.UserClick();
    ASSERT_EQ(RecordedErrors().size(), 2u);
    EXPECT_EQ(RecordedErrors()[1], kInternal) << "an unknown kind has no detail";
}

// Every error the box shows is the program's own Japanese text: an error
// that already names its file and what could not be done as it is; any
// other (a fault of the program) as what the control's work was, or the
// general sentence, with the error's own text as detail on a line of its
// own.
TEST_F(Dispatcher, EveryErrorIsShownInTheProgramsOwnWords) {
    const std::string work =
        "CLRファイル\n[C:\\T\\Color\\Blue.CLR]\nの操作を、KSRの内部エラーのため"
        "最後まで行えませんでした。";
    const struct {
        std::function<void()> Throw;
        bool WithWork;
        // The start of the expected message, not all of it: the range error of std::vector goes on
        // with numbers worded by the standard library.
        std::string Shown;
    } cases[] = {
        {[] { throw ShownError("C:\\T\\Appcfg.ini に書き込めません"); }, true,
         "C:\\T\\Appcfg.ini に書き込めません"},
        {[] { std::vector<int>().at(0); }, false, kInternal + "\n(詳細: vector::_M_range_check: "},
        {[] { std::vector<int>().at(0); }, true, work + "\n(詳細: vector::_M_range_check: "},
        {[] { throw std::invalid_argument("INI key given twice in one write"); }, true,
         work + "\n(詳細: INI key given twice in one write)"},
        {[] { throw 42; }, true, work},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty record, so index 0 is its own error.
        ClearRecordedErrors();
        Form form;
        GroupBox group;
        Button button;
        group.SetParent(&form);
        button.SetParent(&group);
        if (c.WithWork) {
            // Set on the group: its controls take it.
            group.SetErrorWork([&] { return work; });
        }
        button.OnClick = c.Throw;
        button.UserClick();
        ASSERT_EQ(RecordedErrors().size(), 1u);
        EXPECT_EQ(RecordedErrors()[0].substr(0, c.Shown.size()), c.Shown);
    }
}

// No box is wider than the screen: a long path in an error is broken after
// its folders, as in every notice.
TEST_F(Dispatcher, ALongPathInAnErrorIsBrokenIntoLinesTheScreenHolds) {
    std::string path = "C:";
    // Each folder is named after the length so far: "C:" has 2 bytes, so "\Folder2" makes it 10,
    // then "\Folder10" makes it 19, and so on up to at least 300. The path holds no space, so only
    // breaks put into it can shorten its pieces.
    while (path.size() < 300) {
        path += "\\Folder" + std::to_string(path.size());
    }
    ShowError(path + " に書き込めません");
    ASSERT_EQ(RecordedErrors().size(), 1u);
    std::string joined;
    for (const std::string& line : SplitAt(RecordedErrors()[0], "\n")) {
        // Spaces already allow a line to wrap, so the limit applies to each unbroken word, counted
        // in bytes.
        for (const std::string& word : SplitAt(line, " ")) {
            EXPECT_LE(word.size(), kMessageLineWidth) << word;
        }
        joined += line;
    }
    // Joining the lines with nothing between them must give the message back: a break adds a line
    // feed and loses no character.
    EXPECT_EQ(path + " に書き込めません", joined);
}

// Inside a handler an error stops that handler, as the platform's would, and
// is shown once by the outermost one.
TEST_F(Dispatcher, ErrorOfANestedHandlerStopsTheOuterHandler) {
    Form form;
    CheckBox outer;
    CheckBox inner;
    outer.SetParent(&form);
    inner.SetParent(&form);
    bool outerFinished = false;
    inner.OnClick = [] { throw ShownError("INI に書き込めません"); };
    outer.OnClick = [&] {
        // Setting the state from code runs inner's OnClick too, so its error passes through this
        // handler and the next line is not reached.
        inner.SetChecked(true);
        outerFinished = true;
    };
    outer.UserClick();
    EXPECT_FALSE(outerFinished);
    // The box changes before its handler runs, and the error does not undo that.
    EXPECT_TRUE(inner.Checked());
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0], "INI に書き込めません");

    // Code outside any handler (a test, the start-up) is an outermost level.
    inner.SetChecked(false);
    // Unchecking is a change as well, so OnClick throws again. The error is shown and not passed
    // on to the test, which would otherwise end here.
    EXPECT_EQ(RecordedErrors().size(), 2u);
}

TEST_F(Dispatcher, ErrorBoxIsReplaceable) {
    std::vector<std::string> shown;
    SetErrorBox([&](const std::string& message) { shown.push_back(message); });
    Form form;
    Button button;
    button.SetParent(&form);
    button.OnClick = [] { throw ShownError("boom"); };
    button.UserClick();
    EXPECT_EQ(shown, std::vector<std::string>{"boom"});
    // The replaced box takes the message instead of the record, not in addition to it.
    EXPECT_TRUE(RecordedErrors().empty());
}

// The exit dialog: three buttons with results 6, 7 and 2, the last also the
// cancel button (Esc). The user's part is a script run by its form peer.
class ExitDialog : public UiForm {
protected:
    void SetUp() override {
        // This must come first: it sets the platform to null and would undo the next line.
        UiForm::SetUp();
        Application::SetPlatform(&modal);
        dialog.SetBorder(BorderStyle::Dialog);
        dialog.SetClientSize(150, 100);
        for (auto* b : {&save, &recover, &cancel}) {
            b->SetParent(&dialog);
        }
        save.SetModalResult(kMrYes);
        recover.SetModalResult(kMrNo);
        cancel.SetModalResult(kMrCancel);
        // This makes it the button that CancelButton() returns, through which the tests press Esc.
        cancel.SetCancel(true);
        dialog.OnShow = [this] { ++shows; };
        dialog.OnClose = [this](CloseAction&) { ++closes; };
    }

    // Declared before the dialog, so it is destroyed after it; the buttons go before the dialog
    // that is their parent.
    test::ScriptedPlatform modal;
    Form dialog;
    Button save;
    Button recover;
    Button cancel;
    int shows = 0;
    int closes = 0;
};

TEST_F(ExitDialog, ModalResultComesFromTheButtonPressedOrTheCloseBox) {
    struct Case {
        const char* what;
        std::function<void(Form&)> user;
        // What ShowModal must return. A null user means that nobody answers, which counts as
        // cancelling.
        int result;
    };
    const Case cases[] = {
        {"Save", [this](Form&) { save.UserClick(); }, kMrYes},
        {"Recover", [this](Form&) { recover.UserClick(); }, kMrNo},
        {"Esc presses the cancel button", [](Form& f) { f.CancelButton()->UserClick(); },
         kMrCancel},
        {"close box", [](Form& f) { f.UserClose(); }, kMrCancel},
        {"a result set by a handler", [](Form& f) { f.SetModalResult(kMrOk); }, kMrOk},
        {"no answer at all", nullptr, kMrCancel},
    };
    int round = 0;
    for (const auto& c : cases) {
        ++round;
        // The script has to be in place before ShowModal, which runs it and returns only when the
        // dialog is closed.
        modal.Script(dialog, c.user);
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.what;
        EXPECT_FALSE(dialog.Visible()) << c.what;
        EXPECT_FALSE(dialog.Modal()) << c.what;
        // One dialog serves all the cases and the counters run on: in the third round both must be
        // 3. So each showing runs OnShow and OnClose once, whichever way it ends.
        EXPECT_EQ(shows, round) << c.what;
        EXPECT_EQ(closes, round) << c.what;
    }
    EXPECT_EQ(dialog.DefaultButton(), nullptr);
}

TEST_F(ExitDialog, DisabledButtonGivesNoResult) {
    // A disabled button ignores the click, so the script ends without a result, as if there had
    // been no answer.
    save.SetEnabled(false);
    modal.Script(dialog, [this](Form&) { save.UserClick(); });
    EXPECT_EQ(dialog.ShowModal(), kMrCancel);
}

TEST_F(ExitDialog, CloseHandlerThatRefusesKeepsTheDialogOpen) {
    // This replaces the fixture's handler, so it has to count the closes itself.
    dialog.OnClose = [this](CloseAction& action) {
        ++closes;
        if (closes == 1) {
            action = CloseAction::None;
        }
    };
    int rounds = 0;
    modal.Script(dialog, [&](Form&) {
        // Round 1 presses save, and the close with kMrYes is refused. The script then runs again;
        // round 2 presses recover, and that close goes through with kMrNo.
        ++rounds;
        EXPECT_EQ(dialog.ModalResult(), kMrNone) << "a refused close starts afresh";
        (rounds == 1 ? save : recover).UserClick();
    });
    EXPECT_EQ(dialog.ShowModal(), kMrNo);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(closes, 2);
    // The refused close never hid the dialog, so OnShow does not run a second time.
    EXPECT_EQ(shows, 1);
}

TEST_F(ExitDialog, ErrorInsideTheDialogIsShownAndTheDialogGoesOn) {
    save.OnClick = [] { throw ShownError("save failed"); };
    modal.Script(dialog, [this](Form&) { save.UserClick(); });
    // Shown inside the dialog even though ShowModal runs inside a handler.
    Form main;
    Button open;
    open.SetParent(&main);
    int result = -1;
    // If the error left ShowModal, this handler would stop before the assignment and result would
    // stay -1.
    open.OnClick = [&] { result = dialog.ShowModal(); };
    open.UserClick();
    // The button's result counts even though its own handler threw.
    EXPECT_EQ(result, kMrYes);
    EXPECT_EQ(RecordedErrors(), std::vector<std::string>{"save failed"});
}

TEST_F(ExitDialog, ShowingAVisibleFormModallyIsRefused) {
    dialog.Show();
    // The test calls ShowModal directly, outside any handler, so the error reaches the caller
    // instead of the box.
    EXPECT_THROW(dialog.ShowModal(), std::logic_error);
}

// The main window: its close handler shows the exit choice and may cancel.
TEST_F(UiForm, MainFormCloseMayBeCancelledByItsHandler) {
    Form main;
    Button exitButton;
    exitButton.SetParent(&main);
    exitButton.SetCancel(true);
    bool keepOpen = true;
    int closes = 0;
    main.OnClose = [&](CloseAction& action) {
        ++closes;
        if (keepOpen) {
            action = CloseAction::None;
        }
    };
    exitButton.OnClick = [&] { main.Close(); };
    // Create registers the form as the main form, which SetUp had left null.
    main.Create();
    ASSERT_EQ(Application::MainForm(), &main);
    // Run shows the form and, with no platform to deliver messages, returns while it is still
    // open.
    Application::Run(main);
    ASSERT_TRUE(main.Visible());

    main.CancelButton()->UserClick(); // Esc
    main.UserClose();                 // close box
    // Esc gets there through exitButton's OnClick and Close, the close box directly; both end in
    // OnClose, which refuses each time.
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(Application::Terminated());

    keepOpen = false;
    exitButton.UserClick();
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(main.Visible());
    // Closing the main form ends the program, but only once its handler lets the close through.
    EXPECT_TRUE(Application::Terminated());
}

TEST_F(UiForm, ShowHandlerMayCloseTheMainForm) {
    Form main;
    main.Create();
    // Set before Run, which shows the form: the close comes while the form is still being shown
    // and must count all the same.
    main.OnShow = [&] { main.Close(); };
    Application::Run(main);
    EXPECT_FALSE(main.Visible());
    EXPECT_TRUE(Application::Terminated());
}

TEST_F(UiForm, HeadlessOuterSizeIsTheClientPlusTheClassicFrame) {
    Form main;
    main.SetClientSize(327, 308);
    // The frame adds 6 to the width (327 + 6 = 333) and 25 to the height (308 + 25 = 333). The
    // constraints equal that outer size, so they leave it as it is.
    main.SetConstraints(333, 333);
    EXPECT_EQ(main.Width(), 333);
    EXPECT_EQ(main.Height(), 333);
    // A negative position is valid, for instance on a screen to the left of the main one, and Show
    // must not move the form.
    main.SetLeft(-100);
    main.SetTop(40);
    main.Show();
    EXPECT_EQ(main.Left(), -100);
    EXPECT_EQ(main.Top(), 40);
    EXPECT_EQ(main.ClientWidth(), 327);
}

TEST_F(UiForm, ShowHintSwitchesEveryHintOfTheForm) {
    Form main;
    Form other;
    PageControl pages;
    TabSheet sheet;
    GroupBox group;
    ColorBox colours;
    Button elsewhere;
    pages.SetParent(&main);
    sheet.SetParent(&pages);
    group.SetParent(&sheet);
    // The colour box sits four levels down (form, pages, sheet, group), so the switch has to reach
    // through every kind of container here.
    colours.SetParent(&group);
    colours.SetHint("選択したカラー情報を変更します。");
    elsewhere.SetParent(&other);

    main.SetShowHint(false);
    for (const Control* c :
         std::initializer_list<const Control*>{&main, &pages, &sheet, &group, &colours}) {
        EXPECT_FALSE(c->ShowHint());
    }
    EXPECT_TRUE(elsewhere.ShowHint()) << "another form keeps its own switch";
    // Switching hints off keeps their texts, so they are there again when it is switched on.
    EXPECT_EQ(colours.Hint(), "選択したカラー情報を変更します。");
    main.SetShowHint(true);
    EXPECT_TRUE(colours.ShowHint());
}

// Each kind takes from its design row what it shows: a caption, an edit
// box's text, the rows of a radio group or drop-down; a page's place is
// its page control's, whatever the row says.
TEST_F(UiForm, ADesignGivesEachKindTheTextsItShows) {
    Form form;
    Button button;
    CheckBox check;
    RadioGroup radio;
    GroupBox group;
    PageControl pages;
    TabSheet sheet;
    Panel panel;
    Label label;
    LinkLabel link;
    Edit edit;
    ComboBox combo;
    ListBox list;
    BitmapButton picture;
    // Each row gives name, parent, left, top, width, height, caption, rows, hint and enabled
    // state. An empty parent means the form. "無視" stands where the kind shows no caption, so it
    // must turn up nowhere.
    const design::ControlDesign rows[] = {
        {"Button", "", 1, 2, 75, 25, "実行", "", "ボタン", true},
        {"Check", "", 1, 30, 90, 17, "最前面", "", "", true},
        {"Radio", "", 1, 50, 90, 40, "表示", "SDI表示\nMDI表示", "", false},
        {"Group", "", 100, 1, 80, 60, "カラー", "", "", true},
        {"Pages", "", 100, 70, 120, 90, "", "", "", true},
        {"Sheet", "Pages", 9, 9, 9, 9, "配色", "", "", true},
        {"Panel", "", 1, 100, 60, 20, "パネル", "", "", true},
        {"Label", "", 1, 130, 40, 13, "サイズ", "", "", true},
        {"Link", "", 1, 150, 40, 13, "ホーム", "", "", true},
        {"Edit", "", 50, 130, 30, 21, "12", "", "", true},
        {"Combo", "", 50, 160, 90, 21, "無視", "標準\n太字\n", "", true},
        {"List", "", 150, 170, 90, 40, "無視", "a\nb", "", true},
        {"Picture", "", 150, 220, 23, 22, "無視", "", "スポイト", true},
    };
    const design::FormDesign design{"Test", "Kestrune",      300,     250,
                                    rows,   std::size(rows), nullptr, 0};
    // Rows and controls are matched by name, so each name here has to be spelled as in its row.
    ApplyDesign(form, design,
                {{"Button", &button},
                 {"Check", &check},
                 {"Radio", &radio},
                 {"Group", &group},
                 {"Pages", &pages},
                 {"Sheet", &sheet},
                 {"Panel", &panel},
                 {"Label", &label},
                 {"Link", &link},
                 {"Edit", &edit},
                 {"Combo", &combo},
                 {"List", &list},
                 {"Picture", &picture}});

    EXPECT_EQ(form.Caption(), "Kestrune");
    EXPECT_EQ(button.Caption(), "実行");
    EXPECT_EQ(button.Hint(), "ボタン");
    EXPECT_EQ(button.Bounds(), (Bounds{1, 2, 75, 25}));
    EXPECT_EQ(check.Caption(), "最前面");
    EXPECT_EQ(radio.Caption(), "表示");
    EXPECT_EQ(radio.Items(), (std::vector<std::string>{"SDI表示", "MDI表示"}));
    EXPECT_FALSE(radio.Enabled());
    EXPECT_EQ(group.Caption(), "カラー");
    EXPECT_EQ(sheet.Caption(), "配色");
    EXPECT_EQ(sheet.Parent(), &pages);
    // The 9, 9, 9, 9 of the sheet's row is ignored: the page fills the 120 by 90 of its page
    // control less the margins.
    EXPECT_EQ(sheet.Bounds(), (Bounds{PageControl::kPageLeft, PageControl::kPageTop,
                                      120 - PageControl::kPageLeft - PageControl::kPageRight,
                                      90 - PageControl::kPageTop - PageControl::kPageBottom}));
    EXPECT_EQ(panel.Caption(), "パネル");
    EXPECT_EQ(label.Caption(), "サイズ");
    EXPECT_EQ(link.Caption(), "ホーム");
    EXPECT_EQ(edit.Text(), "12");
    // A drop-down has rows, no caption; a last line feed ends a last empty row.
    ASSERT_EQ(combo.Count(), 3);
    EXPECT_EQ(combo.ItemText(1), "太字");
    EXPECT_EQ(combo.ItemText(2), "");
    // Kinds that show neither take only place, hint and state.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Bounds(), (Bounds{150, 170, 90, 40}));
    // A picture button shows no text, so its accessible name comes from the hint.
    EXPECT_EQ(picture.AccessibleName(), "スポイト");
    EXPECT_EQ(picture.Bounds(), (Bounds{150, 220, 23, 22}));
}

TEST_F(UiForm, FontComesFromTheNearestControlThatHasOne) {
    Form form;
    GroupBox group;
    Label sample;
    Label plain;
    group.SetParent(&form);
    sample.SetParent(&group);
    plain.SetParent(&group);
    // No control here has a font of its own yet, so the label gets the default one.
    EXPECT_EQ(plain.Font().Name, "Tahoma");
    EXPECT_EQ(plain.Font().Height, -11);

    // This is a copy of the inherited font; the label gets one of its own only with SetFont.
    FontSpec font = sample.Font();
    font.Name = "ＭＳ Ｐゴシック";
    font.SetSize(9);
    font.Bold = true;
    font.Charset = kShiftJisCharset;
    sample.SetFont(font);
    // Heights are negative, as Windows does for character height, at 96 dots per inch: 9 points *
    // 96 / 72 = 12.
    EXPECT_EQ(sample.Font().Height, -12);
    EXPECT_EQ(sample.Font().Size(), 9);
    EXPECT_EQ(plain.Font().Name, "Tahoma");
}

// A platform that records what the controls tell their peers.
struct Record {
    // A copy of the name, since StatusIcon is already destroyed when the log is read.
    std::string control;
    Change what;
    int index;
};

class RecordingPeer : public FormPeer {
public:
    // Both are held by reference, so the control and the platform that owns the log must outlive
    // the peer.
    RecordingPeer(Control& control, std::vector<Record>& log) : control_(control), log_(log) {}
    void Changed(Change what, int index) override {
        log_.push_back({control_.Name(), what, index});
    }
    // The control's address serves as a handle: never 0, and different for each living control.
    std::uintptr_t Handle() const override { return reinterpret_cast<std::uintptr_t>(&control_); }
    // A fixed outer rectangle; its width of 343 is what the form must report after Create.
    Bounds WindowBounds() const override { return {10, 20, 343, 347}; }
    void MoveTo(int, int) override {}
    void ApplyPosition() override {}
    void Show() override {}
    void Hide() override {}
    void BeginModal() override {}
    bool ProcessNextMessage() override { return false; }
    void EndModal() override {}

private:
    Control& control_;
    std::vector<Record>& log_;
};

class RecordingPlatform : public Platform {
public:
    std::unique_ptr<ControlPeer> CreatePeer(Control& control) override {
        created.push_back(control.Name());
        return std::make_unique<RecordingPeer>(control, log);
    }
    void ApplyCursor(Cursor) override {}
    std::vector<std::string> created;
    std::vector<Record> log;
};

TEST_F(UiForm, PeersAreMadeForTheTreeAndHearEveryChangeFromCode) {
    // Declared before the controls, so it is destroyed after them: their peers write into its log.
    RecordingPlatform platform;
    Application::SetPlatform(&platform);
    Form main;
    // Names are set before Create, because CreatePeer notes the name the control has at that
    // moment.
    main.SetName("MainForm");
    StatusBar bar;
    bar.SetName("StatusBar");
    bar.SetParent(&main);
    CheckBox topMost;
    topMost.SetName("TopMost");
    topMost.SetParent(&main);
    bool handleKnownAtCreate = false;
    // OnCreate may already use the window handle, so the form's peer must exist before the handler
    // runs.
    main.OnCreate = [&] { handleKnownAtCreate = main.Handle() != 0; };

    main.Create();
    EXPECT_TRUE(handleKnownAtCreate);
    // A parent's peer comes before those of its children, which follow in the order they were
    // added.
    EXPECT_EQ(platform.created, (std::vector<std::string>{"MainForm", "StatusBar", "TopMost"}));
    EXPECT_EQ(main.Width(), 343) << "outer size comes from the real window";

    {
        // The status icon is made at run time on the bar and released later.
        Image icon;
        icon.SetName("StatusIcon");
        // Joining a tree that already has peers makes the icon's peer at once, so its name has to
        // be set before this.
        icon.SetParent(&bar);
        EXPECT_EQ(platform.created.back(), "StatusIcon");
        EXPECT_NE(icon.Handle(), 0u);
        // Drops whatever was reported so far, so that only the next two changes are counted.
        platform.log.clear();
        icon.SetPicture(Picture::FromIconHandle(0x1234));
        topMost.SetChecked(true);
    }
    // The icon's destructor took it off the bar.
    EXPECT_EQ(bar.Children().size(), 0u);
    // Releasing the icon reports no change, so the log holds just the picture and the check mark.
    ASSERT_EQ(platform.log.size(), 2u);
    EXPECT_EQ(platform.log[0].control, "StatusIcon");
    EXPECT_EQ(platform.log[0].what, Change::Picture);
    EXPECT_EQ(platform.log[1].control, "TopMost");
    EXPECT_EQ(platform.log[1].what, Change::Checked);
}

} // namespace
} // namespace ksr::ui
