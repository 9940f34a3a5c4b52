// The font editor on headless controls, a fake font list and a simulated
// trading tool: loading FF0, the live and the kept writes, and the paths
// where nothing may be written.
#include "fonts/FontEditor.h"
#include "AppFakes.h"
#include "fonts/FontRecord.h"
#include "live/ToolCommands.h"
#include "settings/IniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <tuple>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kAppcfg = "C:\\Tool\\System\\Appcfg.ini";
constexpr const char* kTitle = "ツール";
const std::string kNoFontChosen =
    "フォントの種類が選ばれていないため、\nフォント設定を書き込みませんでした。";

// Fourteen comma-separated fields, of which the tests vary the first (height), the fifth (weight)
// and the last (face). Record(-12, 700, "X") gives "-12,0,0,0,700,0,0,0,128,3,2,1,50,X".
std::string Record(int height, int weight, const std::string& face) {
    return std::to_string(height) + ",0,0,0," + std::to_string(weight) + ",0,0,0,128,3,2,1,50," +
           face;
}

// Holds the editor with its controls and fakes. A test loads an Appcfg.ini, starts or stops the
// fake tool, acts as the user through ChooseFace, ChooseStyle and Click, then looks at the
// controls, the stored records, the posted messages and the dialogs.
class FontEditorTest : public ::testing::Test {
protected:
    FakeFiles Files;
    FakeFonts Fonts;
    FakeWindows Windows;
    FakeDialogs Dialogs;
    FakeScreen Screen;
    // Members are initialised in the order they are declared, so Tool and Windows must stay above
    // Link, Dialogs above Messages, and all of these and the controls above Editor.
    ToolIdentity Tool{"C:\\Tool\\", kTitle, "NetStockHighSpeed"};
    Notices Messages{Dialogs};
    ToolLink Link{Windows, Tool};
    ui::ComboBox Names;
    ui::ComboBox Style;
    ui::Edit Size;
    ui::UpDown SizeUD;
    ui::Label Sample;
    FontEditor Editor{{Names, Style, Size, SizeUD, Sample}, Link, Fonts, Screen, Messages};
    // Null until the first Load, and replaced by each further one.
    std::unique_ptr<IniFile> Appcfg;
    // The font the sample starts with. Tests expect it back after a load that finds no face to
    // show.
    ui::FontSpec DesignFont;
    // Passed to Editor.Load by Load. A test that wants the list filled later sets it before
    // calling Load.
    FontListFill Fill = FontListFill::Now;

    void SetUp() override {
        // The item index stands for the weight: 0 is written as 400 and 1 as 700.
        Style.SetItems({"標準", "太字"});
        SizeUD.SetAssociate(&Size);
        SizeUD.SetRange(1, 99);
        SizeUD.SetPosition(1);
        // Appcfg.get() is evaluated at each click, so after another Load the click works on the
        // new file.
        SizeUD.OnClick = [this] { Editor.FontSettingsChanged(Appcfg.get()); };
        DesignFont.Name = "Tahoma";
        DesignFont.Height = -11;
        DesignFont.Charset = ui::kShiftJisCharset;
        // The editor was built with the fixture, before SetUp runs, so the sample gets its design
        // font only now; this has to happen before the first Load.
        Sample.SetFont(DesignFont);
    }

    // Appcfg.ini with these lines in [FONT] (none: no section), loaded.
    void Load(std::initializer_list<std::string> fontLines) {
        std::string text = "[GLOBAL]\r\nIsMDI=1\r\n";
        // An empty list leaves out the section header too, so the file then has no [FONT] at all.
        if (fontLines.size() != 0) {
            text += "[FONT]\r\n";
            for (const std::string& line : fontLines) {
                text += line + "\r\n";
            }
        }
        text += "[BOARD]\r\nRows=20\r\n";
        // Put does not count in Files.Writes: tests find the count still at 0 after a Load.
        Files.Put(kAppcfg, text);
        Appcfg = std::make_unique<IniFile>(Files, kAppcfg, 2);
        Editor.Load(*Appcfg, Fill);
    }
    // The window gets the same title that Tool holds, so Link can recognise it. From then on a
    // change is written and announced at once.
    void Run() { Windows.StartTool(kTitle, false, true, true, true, true); }
    // Gives "-" for a key that is not there, so a test can tell a record never written from any
    // real one. It reads through the IniFile the editor is given; tests about the file itself
    // compare Files.BytesOf.
    std::string Stored(const std::string& key) { return Appcfg->ReadString("FONT", key, "-"); }
    std::vector<std::string> AllSix() {
        std::vector<std::string> values;
        for (int n = 0; n < kFontRecordCount; ++n) {
            values.push_back(Stored(FontKey(n)));
        }
        return values;
    }
    // Counts over the whole log of posts, so a test that loops over cases has to clear
    // Windows.Posts for each one.
    int FontReloads() const {
        int count = 0;
        for (const auto& post : Windows.Posts) {
            // The three comparisons give one bool, which adds 1 only when message and both
            // parameters match.
            count += post.Message == kToolReloadMessage && post.WParam == kReloadFonts &&
                     post.LParam == kReloadFontsParam;
        }
        return count;
    }
    // Compares exactly, case included. For a face not in the list the result is -1, which
    // ChooseFace passes on as "nothing selected".
    int IndexOf(const std::string& face) const {
        for (int i = 0; i < Names.Count(); ++i) {
            if (Names.ItemText(i) == face) {
                return i;
            }
        }
        return -1;
    }
    // What the user does: each raises nothing here, the editor is called as
    // the main window's handlers call it.
    void ChooseFace(const std::string& face) {
        Names.SetItemIndex(IndexOf(face));
        Editor.FontSettingsChanged(Appcfg.get());
    }
    void ChooseStyle(int item) {
        Style.SetItemIndex(item);
        Editor.FontSettingsChanged(Appcfg.get());
    }
    // Reaches the editor through SizeUD.OnClick, set in SetUp, and not by a direct call as the two
    // choices above do.
    void Click(bool up) { SizeUD.UserUpDown(up); }
    // Everything the group shows.
    auto Shown() const {
        // Only whether a face is selected is compared, not its index: the index may change when a
        // list holding one face grows to the full one.
        return std::make_tuple(Names.Text(), Names.ItemIndex() >= 0, Style.ItemIndex(), Size.Text(),
                               SizeUD.Position(), Sample.Font());
    }
};

// Points are -height * 72 / pixels per inch, rounded. At 96 pixels per inch -16 gives 12, and
// weight 700 selects item 1.
TEST_F(FontEditorTest, LoadShowsTheFirstRecordAndItsSample) {
    Load({"FF0=" + Record(-16, 700, "ＭＳ ゴシック")});
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    EXPECT_EQ("ＭＳ ゴシック", Names.Text());
    EXPECT_EQ(1, Style.ItemIndex());
    EXPECT_EQ("12", Size.Text());
    EXPECT_EQ(12, SizeUD.Position());
    EXPECT_EQ("ＭＳ ゴシック", Sample.Font().Name);
    EXPECT_EQ(12, Sample.Font().Size());
    EXPECT_TRUE(Sample.Font().Bold);
    EXPECT_EQ(ui::kShiftJisCharset, Sample.Font().Charset);
    EXPECT_EQ(0, Files.Writes);
}

// The default record is 9 points and regular, the same as a stored height of -12 with weight 400.
TEST_F(FontEditorTest, AMissingRecordShowsTheDefaultOne) {
    Load({});
    EXPECT_EQ("ＭＳ Ｐゴシック", Names.Text());
    EXPECT_EQ(0, Style.ItemIndex());
    EXPECT_EQ("9", Size.Text());
}

// Both loads use one enumeration. The second record also shows the rounding: -13 is 9.75 points,
// shown as 10.
TEST_F(FontEditorTest, TheListIsEnumeratedOnlyAtTheFirstLoad) {
    Load({});
    Load({"FF0=" + Record(-13, 400, "Tahoma")});
    EXPECT_EQ(1, Fonts.NameEnumerations);
    EXPECT_EQ(5, Names.Count());
    EXPECT_EQ("Tahoma", Names.Text());
}

// Names are compared as spelt, even where Windows would treat them as one font. Style and size are
// still taken from the record; only the face and the sample are not.
TEST_F(FontEditorTest, AFaceInAnotherCaseIsNotFound) {
    Load({"FF0=" + Record(-13, 700, "ｍｓ ｐゴシック")});
    EXPECT_THAT(Dialogs.Texts(), ElementsAre("フォント\n[ｍｓ ｐゴシック]\nが存在しません。"));
    EXPECT_EQ(kNoticeFlags, Dialogs.Messages[0].Flags);
    EXPECT_EQ(-1, Names.ItemIndex());
    EXPECT_EQ(1, Style.ItemIndex());
    EXPECT_EQ("10", Size.Text());
    EXPECT_EQ(DesignFont, Sample.Font());
}

// An Appcfg.ini saved as UTF-8 gives face names the tool cannot read: the
// notice says so, and what the name reads as, rather than naming mojibake.
TEST_F(FontEditorTest, AnAppcfgSavedAsUtf8IsSaidToBeInTheWrongEncoding) {
    // The raw bytes matter here, so the file goes in directly and not through the Load helper,
    // which builds its own text.
    std::ifstream in(std::string(KSR_FIXTURES_DIR) + "/ini/appcfg-utf8-bom.ini", std::ios::binary);
    // Without this stop a missing fixture would be tested as an empty file.
    ASSERT_TRUE(in);
    Files.Put(kAppcfg, std::string(std::istreambuf_iterator<char>(in), {}));
    Appcfg = std::make_unique<IniFile>(Files, kAppcfg, 2);
    Editor.Load(*Appcfg, Fill);
    EXPECT_THAT(
        Dialogs.Texts(),
        ElementsAre(
            "C:\\Tool\\System\\Appcfg.ini\nは、トレーディングツールの文字コード "
            "(Shift-JIS) で保存されていないため、フォントの種類を読み取れません "
            "(UTF-8 として読むと「ＭＳ Ｐゴシック」)。\nフォントの種類を選び直してください。"));
    // The face is lost, but the numbers are plain ASCII in both encodings, so bold and 12 points
    // are still read.
    EXPECT_EQ(-1, Names.ItemIndex());
    EXPECT_EQ(1, Style.ItemIndex());
    EXPECT_EQ("12", Size.Text());
    EXPECT_EQ(0, Files.Writes);
}

TEST_F(FontEditorTest, ALoadThatFindsNoFacePutsTheDesignSampleBack) {
    Load({"FF0=" + Record(-16, 700, "Tahoma")});
    // Makes sure the sample really left the design font, or the last check would prove nothing.
    ASSERT_EQ("Tahoma", Sample.Font().Name);
    Load({"FF0=" + Record(-16, 700, "Gone")});
    EXPECT_EQ(DesignFont, Sample.Font());
}

// FF1 starts with a value that is no record, to show that it is replaced, while a key that is not
// a font record stays.
TEST_F(FontEditorTest, WithTheToolRunningAChangeWritesSixRecordsInOneWriteThenOneNotice) {
    Load({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック"), "FF1=old", "Other=kept"});
    Run();
    const int writesBefore = Files.Writes;
    ChooseStyle(1);
    EXPECT_EQ(writesBefore + 1, Files.Writes);
    // The records come in pairs: the chosen size, one point more, one point less. From 9 points at
    // 96 pixels per inch: 9 * 96 / 72 = 12, 10 points is 13.33 and so -13, 8 points is 10.67 and
    // so -11.
    EXPECT_THAT(
        AllSix(),
        ElementsAre(Record(-12, 700, "ＭＳ Ｐゴシック"), Record(-12, 700, "ＭＳ Ｐゴシック"),
                    Record(-13, 700, "ＭＳ Ｐゴシック"), Record(-13, 700, "ＭＳ Ｐゴシック"),
                    Record(-11, 700, "ＭＳ Ｐゴシック"), Record(-11, 700, "ＭＳ Ｐゴシック")));
    EXPECT_EQ("kept", Stored("Other"));
    EXPECT_EQ(1, FontReloads());
    EXPECT_TRUE(Sample.Font().Bold);

    Click(true);
    EXPECT_EQ(Record(-13, 700, "ＭＳ Ｐゴシック"), Stored("FF0"));
    ChooseFace("Tahoma");
    EXPECT_EQ(Record(-13, 700, "Tahoma"), Stored("FF0"));
    // One notice for each of the three changes: style, size and face.
    EXPECT_EQ(3, FontReloads());
    EXPECT_EQ("Tahoma", Sample.Font().Name);
    EXPECT_EQ(10, Sample.Font().Size());
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

// The sample follows the controls at once although the file does not.
TEST_F(FontEditorTest, WithTheToolStoppedNothingIsWrittenUntilKeep) {
    Load({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック")});
    const std::string before = Files.BytesOf(kAppcfg);
    Click(false);
    ChooseFace("ＭＳ ゴシック");
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
    EXPECT_EQ(0, FontReloads());
    EXPECT_EQ("ＭＳ ゴシック", Sample.Font().Name);
    EXPECT_EQ(8, Sample.Font().Size());

    EXPECT_TRUE(Editor.KeepFontSettings(*Appcfg));
    EXPECT_EQ(Record(-11, 400, "ＭＳ ゴシック"), Stored("FF0"));
    // One point above the chosen 8 is 9 points, height -12. FF3 is bold even though the chosen
    // style is regular.
    EXPECT_EQ(Record(-12, 700, "ＭＳ ゴシック"), Stored("FF3"));
    EXPECT_EQ(0, FontReloads());
}

// Keep writes what the user changed and nothing else: no records made up
// for a file without them, no second write of what a live change wrote.
TEST_F(FontEditorTest, KeepWritesOnlyAChangeNotYetWritten) {
    Load({});
    const int writes = Files.Writes;
    // Nothing was changed since the load, so there is nothing to keep; the default record shown
    // must not end up in the file.
    EXPECT_FALSE(Editor.KeepFontSettings(*Appcfg));
    EXPECT_EQ(writes, Files.Writes);
    EXPECT_EQ("-", Stored("FF0"));

    Run();
    ChooseStyle(1);
    EXPECT_EQ(writes + 1, Files.Writes);
    // The live write already covered the change, so it no longer counts as unwritten.
    EXPECT_FALSE(Editor.KeepFontSettings(*Appcfg));
    EXPECT_EQ(writes + 1, Files.Writes);

    // A change made while the tool was stopped, kept after it started.
    Windows.StopTool();
    Click(true);
    Run();
    EXPECT_TRUE(Editor.KeepFontSettings(*Appcfg));
    EXPECT_EQ(Record(-13, 700, "ＭＳ Ｐゴシック"), Stored("FF0"));
    // Still the one notice of the live change: keeping posts none, even with the tool running.
    EXPECT_EQ(1, FontReloads());
}

// "Default" is an entry of the list but no face that can be written. Both the live change and a
// direct write turn it down before asking for the font's family, and without a notice, unlike the
// case where no face is selected.
TEST_F(FontEditorTest, TheDefaultEntryWritesNothingButTheSampleFollows) {
    Load({});
    Run();
    const std::string before = Files.BytesOf(kAppcfg);
    ChooseFace("Default");
    EXPECT_FALSE(Editor.WriteFontSettings(*Appcfg));
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
    EXPECT_EQ(0, FontReloads());
    EXPECT_THAT(Fonts.FamilyQueries, IsEmpty());
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    EXPECT_EQ("Default", Sample.Font().Name);
}

TEST_F(FontEditorTest, AFaceGoneSinceTheLoadWritesNothingAndSaysSo) {
    Load({});
    Run();
    // Only the family goes; the list was filled at the load and still offers the name. The face is
    // therefore looked up again at the time of writing.
    Fonts.Families.erase("Tahoma");
    ChooseFace("Tahoma");
    EXPECT_EQ("-", Stored("FF1"));
    EXPECT_EQ(0, FontReloads());
    EXPECT_THAT(Dialogs.Texts(), ElementsAre("フォント\n[Tahoma]\nが存在しません。"));
}

TEST_F(FontEditorTest, WithNoFaceSelectedNothingIsWrittenAndTheUserIsTold) {
    Load({"FF0=" + Record(-12, 400, "Gone")});
    Run();
    // Drops the notice of the load, so the check below sees only those of the two refused writes.
    Dialogs.Messages.clear();
    const std::string before = Files.BytesOf(kAppcfg);
    ChooseStyle(1);
    EXPECT_FALSE(Editor.KeepFontSettings(*Appcfg));
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
    EXPECT_EQ(0, FontReloads());
    EXPECT_THAT(Fonts.FamilyQueries, IsEmpty());
    // One notice for the live change and one for the keep: each refused attempt is reported.
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(kNoFontChosen, kNoFontChosen));

    ChooseFace("ＭＳ Ｐゴシック");
    // The bold chosen while no face was selected was not lost; it is written together with the
    // face.
    EXPECT_EQ(Record(-12, 700, "ＭＳ Ｐゴシック"), Stored("FF0"));
    EXPECT_EQ(1, FontReloads());
}

// A stored FF0 that cannot be read: said with the record's name, no face,
// the height and weight it still holds (the default record's where it holds
// none), and nothing written from it until a face is chosen; the rest of the
// file is left alone.
TEST_F(FontEditorTest, AnUnreadableRecordIsSaidAndNothingIsBuiltOnItUntilAFaceIsChosen) {
    // Height and weight are judged separately. With weight x and height -16 the size stays 12 and
    // the style falls back to regular; with height z and weight 700 the size falls back to 9 and
    // bold stays. Records with too few fields are unreadable too.
    const struct {
        std::string Line;
        int Style;
        const char* Size;
        int Height; // written once a face is chosen
    } cases[] = {
        {"FF0=-12,0,0,0,400", 0, "9", -12},
        {"FF0=", 0, "9", -12},
        {"FF0=abc,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", 0, "9", -12},
        {"FF0=-12,0,0,0,bold,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", 0, "9", -12},
        // Thirteen fields: the user's 12 pt bold stays.
        {"FF0=-16,0,0,0,700,0,0,0,128,3,2,1,50", 1, "12", -16},
        {"FF0=-16,0,0,0,x,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", 0, "12", -16},
        {"FF0=z,0,0,0,700,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック", 1, "9", -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        Dialogs.Messages.clear();
        // Each case starts as the first did: tool stopped, no notices, no posts.
        Windows.StopTool();
        Windows.Posts.clear();
        Load({c.Line, "FF1=old"});
        EXPECT_THAT(Dialogs.Texts(), ElementsAre("フォント設定\n[FF0]\nを読み込めません。\n"
                                                 "フォントの種類を選び直してください。"));
        EXPECT_EQ(-1, Names.ItemIndex());
        EXPECT_EQ(c.Style, Style.ItemIndex());
        EXPECT_EQ(c.Size, Size.Text());
        EXPECT_EQ(DesignFont, Sample.Font());

        Run();
        // Picks the other style, so that there is a real change which the editor has to refuse
        // while no face is selected.
        Style.SetItemIndex(c.Style == 0 ? 1 : 0);
        Editor.FontSettingsChanged(Appcfg.get());
        EXPECT_EQ("old", Stored("FF1"));
        EXPECT_EQ(0, FontReloads());

        // Puts the style back. This is refused as well, and only the face chosen next leads to a
        // write, hence the single reload below.
        ChooseStyle(c.Style);
        ChooseFace("ＭＳ ゴシック");
        const int weight = c.Style == 1 ? 700 : 400;
        EXPECT_EQ(Record(c.Height, weight, "ＭＳ ゴシック"), Stored("FF0"));
        // FF5 is one point smaller and bold in every case. From 12 points, 11 points is 14.67
        // pixels and so -15, which is -16 + 1; from 9 points, -12 becomes -11.
        EXPECT_EQ(Record(c.Height + 1, 700, "ＭＳ ゴシック"), Stored("FF5"));
        EXPECT_EQ(1, FontReloads());
    }
}

// A size outside the buttons' range is shown and written as stored until
// the user clicks; the sample stays within the sizes the buttons give.
TEST_F(FontEditorTest, AStoredSizeOutsideTheRangeIsShownAndWrittenAsStored) {
    Load({"FF0=" + Record(-200, 400, "ＭＳ Ｐゴシック")});
    EXPECT_EQ("150", Size.Text());
    // The buttons' position is held at the limit while the text shows the stored 150, so the two
    // differ until a click.
    EXPECT_EQ(99, SizeUD.Position());
    Run();
    ChooseStyle(1);
    // The heights come from the stored 150 points and not from position 99: 151 points is 201.33
    // and 149 is 198.67 pixels.
    EXPECT_THAT(
        AllSix(),
        ElementsAre(Record(-200, 700, "ＭＳ Ｐゴシック"), Record(-200, 700, "ＭＳ Ｐゴシック"),
                    Record(-201, 700, "ＭＳ Ｐゴシック"), Record(-201, 700, "ＭＳ Ｐゴシック"),
                    Record(-199, 700, "ＭＳ Ｐゴシック"), Record(-199, 700, "ＭＳ Ｐゴシック")));

    Load({"FF0=" + Record(12, 400, "ＭＳ Ｐゴシック")});
    // A positive height gives a negative size: -12 * 72 / 96 = -9. One point less is -10, which
    // makes the height 13 in FF5.
    EXPECT_EQ("-9", Size.Text());
    EXPECT_EQ(1, SizeUD.Position());
    EXPECT_TRUE(Editor.WriteFontSettings(*Appcfg));
    EXPECT_EQ(Record(12, 400, "ＭＳ Ｐゴシック"), Stored("FF0"));
    EXPECT_EQ(Record(13, 700, "ＭＳ Ｐゴシック"), Stored("FF5"));
}

// Either button brings such a size back into 1..99 at the first click, and
// the sample stays readable meanwhile: face and style at the design's size.
TEST_F(FontEditorTest, TheFirstClickBringsAStoredSizeBackIntoTheButtonsRange) {
    // Clicks count from the held position. For 150 that is 99: down gives 98, or 130.67 pixels,
    // written as -131, and up stays at 99, or -132. For -9 it is 1: down stays at 1, written as
    // -1, and up gives 2, written as -3. A click that cannot move the position still makes a
    // change.
    const struct {
        int Height;
        const char* Shown;
        bool Up;
        const char* Clicked;
        int Written;
    } cases[] = {
        {-200, "150", false, "98", -131},   {-200, "150", true, "99", -132},
        {-10000, "7500", true, "99", -132}, {-10000, "7500", false, "98", -131},
        {12, "-9", false, "1", -1},         {12, "-9", true, "2", -3},
    };
    Run();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Height) + (c.Up ? " up" : " down"));
        // The tool runs throughout, so this also shows that the load posts nothing: the single
        // reload counted below belongs to the click.
        Windows.Posts.clear();
        Load({"FF0=" + Record(c.Height, 700, "ＭＳ Ｐゴシック")});
        EXPECT_EQ(c.Shown, Size.Text());
        EXPECT_EQ(DesignFont.Height, Sample.Font().Height);
        EXPECT_EQ("ＭＳ Ｐゴシック", Sample.Font().Name);
        EXPECT_TRUE(Sample.Font().Bold);
        Click(c.Up);
        EXPECT_EQ(c.Clicked, Size.Text());
        EXPECT_EQ(Record(c.Written, 700, "ＭＳ Ｐゴシック"), Stored("FF0"));
        EXPECT_EQ(1, FontReloads());
    }
}

// The notice depends on the write having worked, or the tool would reload records that never
// changed. The sample does not depend on it and shows bold all the same.
TEST_F(FontEditorTest, ARefusedWriteChangesNoRecordAndSendsNoNotice) {
    Load({"FF0=" + Record(-12, 400, "ＭＳ Ｐゴシック")});
    Run();
    const std::string before = Files.BytesOf(kAppcfg);
    Files.FailWrite = FileError::AccessDenied;
    Style.SetItemIndex(1);
    EXPECT_THROW(Editor.FontSettingsChanged(Appcfg.get()), IniWriteError);
    EXPECT_EQ(before, Files.BytesOf(kAppcfg));
    EXPECT_EQ(0, FontReloads());
    EXPECT_TRUE(Sample.Font().Bold);
}

// A fault of the program in one of the font group's events names the file
// of the records in the error box.
TEST_F(FontEditorTest, AFaultInTheFontGroupNamesTheFileOfTheRecords) {
    // The recorded errors are shared by the whole test program, so those of earlier tests have to
    // go first.
    ui::ClearRecordedErrors();
    Load({});
    // at(0) on an empty vector throws std::out_of_range, standing in for a programming error
    // inside the handler.
    Style.OnChange = [] { std::vector<int>().at(0); };
    Style.UserSelect(1);
    ASSERT_EQ(1u, ui::RecordedErrors().size());
    // find giving 0 means that the message begins with this text. The detail is the wording of
    // libstdc++, so another standard library would fail here.
    EXPECT_EQ(0u,
              ui::RecordedErrors()[0].find(
                  "フォント設定\n[C:\\Tool\\System\\Appcfg.ini]\nの操作を、KSRの内部エラーのため"
                  "最後まで行えませんでした。\n(詳細: vector::_M_range_check"));
}

// At 120 pixels per inch -15 is 9 points, and writing gives the same height back. FF3 is 10
// points: 10 * 120 / 72 = 16.67, so -17.
TEST_F(FontEditorTest, TheRecordsFollowTheScreensPixelsPerInch) {
    Screen.Ppi = 120;
    Load({"FF0=" + Record(-15, 400, "ＭＳ Ｐゴシック")});
    EXPECT_EQ("9", Size.Text());
    EXPECT_TRUE(Editor.WriteFontSettings(*Appcfg));
    EXPECT_EQ(Record(-15, 400, "ＭＳ Ｐゴシック"), Stored("FF0"));
    EXPECT_EQ(Record(-17, 700, "ＭＳ Ｐゴシック"), Stored("FF3"));
}

// A load before the first paint lists only FF0's face: the group shows from
// the start what it shows once the whole list is there, with the same notice,
// and the faces are enumerated only when the list is completed.
struct LaterCase {
    const char* Name;
    // A whole line placed under [FONT]. A section header such as "[OTHER]" leaves [FONT] without
    // records.
    std::string Line;
    const char* Face; // shown in FontNameALL; empty: none selected
    // Null when the load must say nothing.
    const char* Notice;
};

// The case by its name in test listings.
void PrintTo(const LaterCase& c, std::ostream* os) {
    *os << c.Name;
}

class FontListLaterTest : public FontEditorTest, public ::testing::WithParamInterface<LaterCase> {};

// Takes a picture of the group and the notices after the short load, completes the list, and
// expects both unchanged; a notice already given is not repeated.
TEST_P(FontListLaterTest, TheGroupShowsTheSameBeforeAndAfterTheListIsFilled) {
    const LaterCase& c = GetParam();
    Fill = FontListFill::Later;
    Load({c.Line});
    EXPECT_EQ(0, Fonts.NameEnumerations);
    EXPECT_TRUE(Editor.FontNamesPending());
    EXPECT_EQ(c.Face, Names.Text());
    const std::vector<std::string> notices = Dialogs.Texts();
    if (c.Notice) {
        EXPECT_THAT(notices, ElementsAre(c.Notice));
    } else {
        EXPECT_THAT(notices, IsEmpty());
    }
    const auto before = Shown();

    Editor.FillPendingFontNames();
    EXPECT_FALSE(Editor.FontNamesPending());
    EXPECT_EQ(1, Fonts.NameEnumerations);
    EXPECT_EQ(5, Names.Count());
    EXPECT_EQ(before, Shown());
    EXPECT_EQ(notices, Dialogs.Texts());
    // A second call finds nothing pending and enumerates nothing.
    Editor.FillPendingFontNames();
    EXPECT_EQ(1, Fonts.NameEnumerations);
    EXPECT_EQ(0, Files.Writes);
}

const LaterCase kLaterCases[] = {
    {"Installed", "FF0=" + Record(-16, 700, "ＭＳ ゴシック"), "ＭＳ ゴシック", nullptr},
    {"DefaultEntry", "FF0=" + Record(-12, 400, "Default"), "Default", nullptr},
    {"MissingRecord", "[OTHER]", "ＭＳ Ｐゴシック", nullptr},
    {"AnotherCase", "FF0=" + Record(-13, 700, "ｍｓ ｐゴシック"), "",
     "フォント\n[ｍｓ ｐゴシック]\nが存在しません。"},
    {"NotInstalled", "FF0=" + Record(-13, 400, "Gone"), "", "フォント\n[Gone]\nが存在しません。"},
    {"Unreadable", "FF0=-12,0,0,0,400", "",
     "フォント設定\n[FF0]\nを読み込めません。\nフォントの種類を選び直してください。"},
};

// GoogleTest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Records, FontListLaterTest, ::testing::ValuesIn(kLaterCases),
                         [](const ::testing::TestParamInfo<LaterCase>& row) {
                             return std::string(row.param.Name);
                         });

// The short load checks FF0's face by its family alone, and this face has one without being in the
// list of names. The difference shows only when the full list arrives: the selection is then
// cleared and the notice given.
TEST_F(FontEditorTest, AFaceOnlyTheFamilyEnumerationFindsIsSaidWhenTheListIsFilled) {
    Fonts.Families["Extra"] = {FakeFonts::Font("Extra")};
    Fill = FontListFill::Later;
    Load({"FF0=" + Record(-16, 700, "Extra")});
    ASSERT_EQ("Extra", Names.Text());
    Editor.FillPendingFontNames();
    EXPECT_THAT(Dialogs.Texts(), ElementsAre("フォント\n[Extra]\nが存在しません。"));
    EXPECT_EQ(-1, Names.ItemIndex());
    EXPECT_EQ(DesignFont, Sample.Font());
}

// Later has an effect only while the names are still unknown. Once a load has enumerated them, the
// full list is used again and nothing is left pending.
TEST_F(FontEditorTest, ALaterLoadAfterTheListIsKnownFillsItAtOnce) {
    Load({});
    Fill = FontListFill::Later;
    Load({"FF0=" + Record(-13, 400, "Tahoma")});
    EXPECT_FALSE(Editor.FontNamesPending());
    EXPECT_EQ(5, Names.Count());
    EXPECT_EQ("Tahoma", Names.Text());
}

} // namespace
} // namespace ksr::test
