// The font group in the whole program: loaded with the trading tool, the
// three handlers wired to the editor, keep and restore.
#include "AppFixture.h"
#include "fonts/FontRecord.h"
#include "live/ToolCommands.h"

#include <gmock/gmock.h>

#include <functional>

namespace ksr::test {
namespace {

using ::testing::Contains;

// The folder constant is joined without a separator, so it has to end in a backslash.
const std::string kAppcfg = std::string(kNshFolder) + "System\\Appcfg.ini";

// Only FF0 is put in the file. FF1 to FF5 are absent, so a value found there later was written by
// the program.
std::string Appcfg(const std::string& ff0) {
    return Crlf({"[GLOBAL]", "IsMDI=1", "COLOR=Color\\Default.CLR", "[TOOLBAR]", "DOCKING=1",
                 "[TRBAR]", "DOCKING=1", "[TICKERBAR]", "DOCKING=1", "[FONT]",
                 ("FF0=" + ff0).c_str(), "ORDERFONT=0"});
}

class FontMainFormTest : public AppTest {
protected:
    TMainForm& Form() { return App->MainForm; }
    // With running set, the tool is found by its window and process; otherwise KSR.INI names its
    // folder. Everything must be in place before Start. A failed ASSERT here returns from this
    // helper only, not from the calling test.
    void StartNsh(bool running, const std::string& ff0) {
        Install(kNshFolder, kNshTitle, Appcfg(ff0));
        if (running) {
            P.Windows.StartTool(kNshTitle, false, true, true, true, true);
            P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "n.exe"};
        } else {
            P.Files.Put("C:\\Tools\\KSR.INI",
                        Crlf({"[CONFIG]", (std::string("TradingTool=") + kNshFolder).c_str()}));
        }
        Start();
        ASSERT_TRUE(Form().Visible());
    }
    // The default "-" marks a missing key, so a test can tell an absent record from a written one.
    std::string Stored(const char* key) {
        return IniFile(P.Files, kAppcfg, 0).ReadString("FONT", key, "-");
    }
    // Both the message and its parameter must match, so a reload notice for some other group of
    // settings is not counted.
    int FontReloads() const {
        int count = 0;
        for (const auto& post : P.Windows.Posts) {
            count += post.Message == kToolReloadMessage && post.WParam == kReloadFonts;
        }
        return count;
    }
    // Returns -1 when the face is not listed.
    int Row(const std::string& face) {
        for (int i = 0; i < Form().FontNameALL.Count(); ++i) {
            if (Form().FontNameALL.ItemText(i) == face) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(FontMainFormTest, LoadingShowsTheFirstRecord) {
    // Height -13 at 96 pixels per inch is 13 * 72 / 96 = 9.75, shown as 10, and weight 700 selects
    // style 1.
    StartNsh(false, "-13,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ ゴシック");
    EXPECT_EQ("ＭＳ ゴシック", Form().FontNameALL.Text());
    EXPECT_EQ(1, Form().FontStyleALL.ItemIndex());
    EXPECT_EQ("10", Form().FontSizeALL.Text());
    EXPECT_EQ("ＭＳ ゴシック", Form().FontFaceALL.Font().Name);
    EXPECT_TRUE(Form().FontFaceALL.Font().Bold);
    EXPECT_EQ("Default", Form().FontNameALL.ItemText(Row("Default")));
}

// Each of the three user events reaches the editor: with the tool running,
// six records and one reload notice.
TEST_F(FontMainFormTest, EachUserChangeWritesLiveWhileTheToolRuns) {
    // Each expected record differs from the starting one in a single field. The size step goes
    // from 9 to 10 points, and 10 * 96 / 72 = 13.3 gives height -13.
    struct Case {
        const char* Name;
        std::function<void(TMainForm&, int tahomaRow)> Act;
        const char* Expected;
    } cases[] = {
        {"face", [](TMainForm& f, int row) { f.FontNameALL.UserSelect(row); },
         "-12,0,0,0,400,0,0,0,128,3,2,1,50,Tahoma"},
        {"style", [](TMainForm& f, int) { f.FontStyleALL.UserSelect(1); },
         "-12,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"},
        {"size", [](TMainForm& f, int) { f.FontSizeALLUD.UserUpDown(true); },
         "-13,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh windows drop the posts of the previous case, which would otherwise add to the
        // reload count.
        P.Windows = FakeWindows();
        StartNsh(true, "-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック");
        c.Act(Form(), Row("Tahoma"));
        EXPECT_EQ(c.Expected, Stored("FF0"));
        // FF5 is the last of the six records and was not installed, so finding it shows that the
        // write went past FF0.
        EXPECT_NE("-", Stored("FF5"));
        EXPECT_EQ(1, FontReloads());
        EXPECT_THAT(ui::RecordedErrors(), ::testing::IsEmpty());
        // The program is destroyed before the next case starts, and the global main form is then
        // cleared so that it does not point at a destroyed form.
        App.reset();
        ui::Application::SetMainForm(nullptr);
    }
}

TEST_F(FontMainFormTest, AChangeWithTheToolStoppedIsWrittenAtKeepAndNotAtRestore) {
    const std::string ff0 = "-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック";
    StartNsh(false, ff0);
    const std::string before = P.Files.BytesOf(kAppcfg);
    Form().FontStyleALL.UserSelect(1);
    EXPECT_EQ(before, P.Files.BytesOf(kAppcfg));
    // The answer is queued before Close, which asks for it.
    AnswerExit(ui::kMrNo);
    Form().Close();
    EXPECT_EQ(before, P.Files.BytesOf(kAppcfg));

    App.reset();
    ui::Application::SetMainForm(nullptr);
    StartNsh(false, ff0);
    Form().FontStyleALL.UserSelect(1);
    AnswerExit(ui::kMrYes);
    Form().Close();
    EXPECT_EQ("-12,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", Stored("FF0"));
    // FF5 is one point smaller than the chosen 9: 8 * 96 / 72 = 10.7 gives -11.
    EXPECT_EQ("-11,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", Stored("FF5"));
    EXPECT_EQ(0, FontReloads());
}

TEST_F(FontMainFormTest, AnUnreadableRecordIsSaidAndTheRestOfTheToolLoads) {
    // Five fields are too few for a record, so no face can be selected, while the other groups
    // must still load.
    StartNsh(true, "-12,0,0,0,400");
    EXPECT_THAT(P.Dialogs.Texts(), Contains("フォント設定\n[FF0]\nを読み込めません。\n"
                                            "フォントの種類を選び直してください。"));
    EXPECT_EQ(-1, Form().FontNameALL.ItemIndex());
    EXPECT_EQ(1, Form().WindowStyle.ItemIndex());
    EXPECT_TRUE(Form().ToolBar.Checked());
    EXPECT_NE(nullptr, Form().Files.InitialSchemeFile());
    EXPECT_THAT(ui::RecordedErrors(), ::testing::IsEmpty());
}

TEST_F(FontMainFormTest, ASwitchToAnotherToolReusesTheFontList) {
    StartNsh(false, "-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック");
    Install(kNshFolder, kNshTitle, Appcfg("-16,0,0,0,400,0,0,0,128,3,2,1,50,Tahoma"));
    AnswerExit(ui::kMrYes);
    // With Shift held and a folder waiting in the dialog, closing leads to loading again, not to
    // the end of the program, so the form is visible afterwards.
    P.Keyboard.Held.insert(kVkShift);
    P.Dialogs.Folders.push_back(std::string("C:\\Program Files\\NetStockHighSpeed"));
    Form().Close();
    ASSERT_TRUE(Form().Visible());
    EXPECT_EQ("Tahoma", Form().FontNameALL.Text());
    EXPECT_EQ("12", Form().FontSizeALL.Text());
    // The count covers both loads: the second one must take the face names from the first.
    EXPECT_EQ(1, P.Fonts.NameEnumerations);
}

} // namespace
} // namespace ksr::test
