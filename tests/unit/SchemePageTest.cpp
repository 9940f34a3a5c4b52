// The scheme library's page alone: the page's object over the colour
// group's editor, on headless controls, an in-memory file system, fake file
// dialogs and a name box that answers as a user types.
#include "colors/SchemePage.h"
#include "SchemeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The user of the name box: each name typed is confirmed with OK; a name
// with something wrong keeps the box up, saying what; when nothing is left
// to type the user gives up.
class FakeNamePrompt : public SchemeNamePrompt {
public:
    // Names are taken from the front, one per attempt, and the queue outlives a single box. A test
    // that opens two boxes queues both names at once: {"Mine", "Sky"} gives Mine to Save As and
    // Sky to the rename after it.
    std::deque<std::string> Typed;
    std::vector<std::string> Reasons;
    std::vector<std::string> Initials;

    std::optional<std::string> AskSchemeName(const std::string&, const std::string&,
                                             const std::string& initial,
                                             const Problem& problem) override {
        // Recorded once for each box opened, not for each name tried, so the length of Initials
        // tells how often the box came up.
        Initials.push_back(initial);
        while (!Typed.empty()) {
            const std::string name = Typed.front();
            Typed.pop_front();
            // An empty string from the callback means the name is acceptable; other text is the
            // reason shown to the user.
            const std::string wrong = problem(name);
            if (wrong.empty()) {
                return name;
            }
            Reasons.push_back(wrong);
        }
        return std::nullopt;
    }
};

// The schemes differ in content, so the bytes found at a path tell which scheme ended up there
// after a rename, a replacement or an exit.
const std::string kBlue = Lines({"[COLORS]", "COLOR000=0,0,64", "COLOR001=0,0,128"});
const std::string kRed = Lines({"[COLORS]", "COLOR000=200,0,0"});
// Rows of the colour drop-down: the platform's colours start at row 2.
constexpr int kRedRow = 2 + 9;
// Rows 9 and 10 of the platform's own list are red and lime; the two rows in front of them make
// that 11 and 12.
constexpr int kLimeRow = 2 + 10;

// Joins the fixture's editor, files and dialogs to a page and its controls. Tests act through Edit
// and Pick, then compare what the lists show with what the in-memory folder holds.
class SchemePageTest : public SchemeTest {
protected:
    ui::SwatchListBox SchemeList, ChangeList;
    ui::Button SaveAs, Rename, Delete, Import, Export, Revert, WritePatch, ApplyPatch;
    FakeNamePrompt Names;
    // The page is built from the controls and the name box above, so they must stay declared
    // before it: members are constructed in this order and destroyed in reverse, which takes the
    // page down first.
    SchemePage Page{{SchemeList, SaveAs, Rename, Delete, Import, Export, ChangeList, Revert,
                     WritePatch, ApplyPatch},
                    {Files, Dialogs, Messages, Names, Editor, Settings, Tool, Config, kProgram}};

    void SetUp() override {
        SchemeTest::SetUp();
        // A folder outside the Color folder, for the files that are imported, exported and used as
        // patches.
        Files.Folders.insert("C:\\U");
        Schemes({{"Default.CLR", kFive}, {"Blue.CLR", kBlue}, {"Red.CLR", kRed}});
        // No test calls FollowEdits itself. Edits made through the editor reach the page's strips
        // and change list by this hook.
        Editor.OnEdited = [this] { Page.FollowEdits(); };
    }
    // The editor's side is loaded before the page's. Whatever must be in place at loading, such as
    // Run, Describe or queued names, is set up before this call.
    void LoadPage() {
        Load();
        Page.Load();
    }
    // A colour of the drop-down into a row, as the user picks them.
    void Edit(int row, int colourRow) {
        // The row is one of the scheme's list, the colour row one of the drop-down: Edit(1,
        // kRedRow) turns COLOR001 into 255,0,0. The editor has to hear of the selected row before
        // the colour is picked, since the colour goes into that row.
        List.UserSelect(row);
        Editor.ListClicked();
        Box.UserSelect(colourRow);
        Editor.ColourListChanged();
    }
    void Pick(const std::string& name) {
        for (int i = 0; i < SchemeList.Count(); ++i) {
            // Compares the beginning only, because the active scheme's row carries a mark after
            // its name: "Blue.CLR" also finds "Blue.CLR (使用中)". The first match wins.
            if (SchemeList.ItemText(i).rfind(name, 0) == 0) {
                SchemeList.UserSelect(i);
                Page.SchemeSelected();
                return;
            }
        }
        // FAIL leaves only this helper. The calling test runs on with the selection it had, so
        // later failures may stem from this one.
        FAIL() << "no " << name;
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> rows;
        for (int i = 0; i < SchemeList.Count(); ++i) {
            rows.push_back(SchemeList.ItemText(i));
        }
        return rows;
    }
    // The change list as shown, one text per changed entry: key, description if there is one, old
    // value, arrow, new value.
    std::vector<std::string> Changes() const {
        std::vector<std::string> rows;
        for (int i = 0; i < ChangeList.Count(); ++i) {
            rows.push_back(ChangeList.ItemText(i));
        }
        return rows;
    }
    // A snapshot of the folder by file name and bytes, backups included. Comparing two of them
    // shows any file added, removed, renamed or rewritten.
    std::map<std::string, std::string> ColorFolder() const {
        std::map<std::string, std::string> all;
        // The trailing backslash keeps out paths that merely begin with the folder's name.
        const std::string prefix = std::string(kColor) + "\\";
        for (const auto& [path, entry] : Files.Files) {
            if (path.rfind(prefix, 0) == 0) {
                all[path.substr(prefix.size())] = entry.Bytes;
            }
        }
        return all;
    }
    // Leaving as the main window does.
    void PutBackAtExit() {
        // The order matters: the editor restores and closes its scheme before the page moves files
        // in the folder, and the settings come last. KeepAtExit follows the same order with the
        // keeping call of each.
        Editor.RestoreCLRFile();
        Editor.CloseCLRFile(false);
        Page.PutBack();
        Settings.Restore();
    }
    void KeepAtExit() {
        Editor.CloseCLRFile(true);
        Page.Keep();
        Settings.Release();
    }
};

TEST_F(SchemePageTest, TheCatalogueShowsEachSchemesFirstColoursAndMarksTheActiveOne) {
    // The leading minus in a description makes the entry uneditable. It goes by key, so it holds
    // for COLOR001 of each scheme in the catalogue.
    Describe(Lines({"[COLORS]", "COLOR001=-reserved"}));
    LoadPage();
    EXPECT_THAT(Listed(), ElementsAre("Default.CLR (使用中)", "Blue.CLR", "Red.CLR"));
    // The strip: the editable colours first (a reserved entry has none), as
    // wide as eight, then the name.
    const auto strip = [&](int row) {
        std::vector<TColor> colours;
        for (const ui::SwatchCell& cell : SchemeList.Cells(row)) {
            // The swatches are the cells without text; the cell with the name has no colour and is
            // left out.
            if (cell.Text.empty()) {
                colours.push_back(cell.Swatch);
            }
        }
        return colours;
    };
    const TColor none = kNoColour;
    // Default has five entries. Without the reserved COLOR001 four colours remain, and four empty
    // cells fill the strip up to eight.
    EXPECT_THAT(strip(0),
                ElementsAre(0, Rgb(1, 2, 3), kOrange, Rgb(9, 9, 9), none, none, none, none));
    // Blue's second colour, 0,0,128, is its COLOR001 and so is missing here as well.
    EXPECT_THAT(strip(1), ElementsAre(Rgb(0, 0, 64), none, none, none, none, none, none, none));
    EXPECT_EQ(SchemeList.Cells(1).back().Text, "Blue.CLR");
    // The open scheme's strip follows its rows.
    Edit(0, kRedRow);
    EXPECT_EQ(strip(0)[0], Rgb(255, 0, 0));
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

TEST_F(SchemePageTest, SaveAsSaysWhatIsWrongWithEachNameAndSavesTheRowsUnderAGoodOne) {
    // Names to refuse, each with the id of the text that must explain it. The order counts, as the
    // reasons are compared one by one.
    const struct {
        std::string Typed;
        int Reason;
    } cases[] = {
        {"", kStrNameEmpty},
        {"  ", kStrNameEmpty},
        {"a\\b", kStrNameSeparator},
        {"a/b", kStrNameSeparator},
        {"a:b", kStrNameBadCharacter},
        // What the box gives for a character Shift-JIS cannot hold.
        {"a?b", kStrNameBadCharacter},
        {"CON", kStrNameDevice},
        {"nul.txt", kStrNameDevice},
        {"COM1", kStrNameDevice},
        {"Mine.", kStrNameEndsInBlankOrDot},
        {"Mine ", kStrNameEndsInBlankOrDot},
        {std::string(300, 'a'), kStrNameTooLong},
        // The open scheme, which is also the active one.
        {"default", kStrCannotReplaceInUse},
    };
    std::vector<std::string> reasons;
    for (const auto& c : cases) {
        Names.Typed.push_back(c.Typed);
        reasons.push_back(LoadStr(c.Reason));
    }
    // The one good name goes last, so a single click on Save As works through thirteen refusals
    // and then succeeds.
    Names.Typed.push_back("Mine");
    LoadPage();
    Edit(1, kRedRow);
    Page.SaveAsClicked();
    EXPECT_THAT(Names.Reasons, ElementsAreArray(reasons));
    // One entry only: a refused name keeps the same box up instead of opening another. The
    // proposal is the open scheme's name without its extension.
    EXPECT_THAT(Names.Initials, ElementsAre("Default"));
    // The rows as they are, edits included; the open scheme unchanged (the
    // tool does not run).
    IniText made(Scheme("Mine.CLR"));
    // COLOR001 was edited and COLOR002 was not; both must arrive in the new file.
    EXPECT_EQ(made.Value("COLORS", "COLOR001"), "255,0,0");
    EXPECT_EQ(made.Value("COLORS", "COLOR002"), "1,2,3");
    EXPECT_EQ(Scheme(), kFive);
    EXPECT_THAT(Listed(), ElementsAre("Default.CLR (使用中)", "Blue.CLR", "Red.CLR", "Mine.CLR"));
    // The new scheme becomes the selected row of the library, while the editor's file list below
    // stays on Default.CLR.
    EXPECT_EQ(Page.SelectedScheme(), "Mine.CLR");
    EXPECT_THAT(Catalogue(), ElementsAre("Default.CLR", "Blue.CLR", "Red.CLR", "Mine.CLR"));
    EXPECT_EQ(FileList.Text(), "Default.CLR");
    // Not made the active scheme: the answer was no.
    EXPECT_THAT(Dialogs.Questions,
                ElementsAre(FormatStr(kStrAskUseNewScheme, std::string("Mine.CLR"))));
    EXPECT_EQ(Editor.CLRFile()->ShortName(), "Default.CLR");
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

TEST_F(SchemePageTest, SaveAsOverAnotherSchemeIsAskedAndKeepsABackup) {
    LoadPage();
    Names.Typed = {"blue", "blue"};
    // In order: do not replace Blue.CLR, then replace it after all, then do not make it the active
    // scheme.
    Dialogs.Answers = {false, true, false};
    Page.SaveAsClicked();
    // No: the name is asked again, starting from the one typed.
    EXPECT_THAT(Names.Initials, ElementsAre("Default", "blue"));
    // The question names the file as it is spelled in the folder, not as "blue" was typed.
    const std::string replace = FormatStr(kStrAskReplaceScheme, std::string("Blue.CLR"));
    EXPECT_THAT(
        Dialogs.Questions,
        ElementsAre(replace, replace, FormatStr(kStrAskUseNewScheme, std::string("Blue.CLR"))));
    EXPECT_EQ(Scheme("Blue.CLR"), kFive);
    KeepAtExit();
    EXPECT_EQ(Scheme("Blue.CLR"), kFive);
    // The replaced bytes live on under the old name with a time stamp added, and an exit that
    // keeps the work leaves that backup in place.
    EXPECT_EQ(Scheme("Blue.CLR.20070413_153012_045"), kBlue);
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

TEST_F(SchemePageTest, ANewSchemeMadeActiveIsOpenedAsPickingItWould) {
    LoadPage();
    Edit(1, kRedRow);
    Names.Typed = {"Mine"};
    // Make it active: yes; save the changes of Default.CLR: no.
    Dialogs.Answers = {true, false};
    Page.SaveAsClicked();
    EXPECT_EQ(Editor.CLRFile()->ShortName(), "Mine.CLR");
    // The active scheme is stored in the tool's settings file, as a path relative to the program.
    EXPECT_EQ(ProfileFile(Files, kAppcfg).ReadString("GLOBAL", "COLOR", ""), "Color\\Mine.CLR");
    EXPECT_EQ(FileList.Text(), "Mine.CLR");
    EXPECT_THAT(Listed(), ElementsAre("Default.CLR", "Blue.CLR", "Red.CLR", "Mine.CLR (使用中)"));
    // The red comes from Mine.CLR, which was saved with the edit. Default.CLR never received it,
    // as the second answer was no.
    EXPECT_EQ(List.ItemColor(1), Rgb(255, 0, 0));
    // The edit is part of the file just opened, so compared with that file nothing has changed.
    EXPECT_THAT(Changes(), IsEmpty());
    EXPECT_EQ(Scheme(), kFive);
    EXPECT_EQ(Dialogs.Questions.size(), 2u);
}

TEST_F(SchemePageTest, TheOpenAndTheActiveSchemeCannotBeRenamedOrDeleted) {
    LoadPage();
    // Another program names Blue as the active scheme while Default is open.
    Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=Color\\Blue.CLR"}));
    // Builds the list again from the changed settings file, which parts the active scheme from the
    // open one.
    Page.ShowCatalogue();
    EXPECT_THAT(Listed(), ElementsAre("Default.CLR", "Blue.CLR (使用中)", "Red.CLR"));
    const auto before = ColorFolder();
    // Each refusal is tried for both actions. The open scheme and the active one are refused with
    // different notices.
    const struct {
        const char* Scheme;
        void (SchemePage::*Action)();
        int Notice;
    } cases[] = {
        {"Default.CLR", &SchemePage::RenameClicked, kStrSchemeOpenRefused},
        {"Default.CLR", &SchemePage::DeleteClicked, kStrSchemeOpenRefused},
        {"Blue.CLR", &SchemePage::RenameClicked, kStrSchemeActiveRefused},
        {"Blue.CLR", &SchemePage::DeleteClicked, kStrSchemeActiveRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scheme);
        Dialogs.Messages.clear();
        // A name and a yes are ready, so an action that was not refused would go through and show.
        // Neither may be used: no box opens and no question is asked.
        Names.Typed = {"Other"};
        Dialogs.Answers = {true};
        Pick(c.Scheme);
        (Page.*c.Action)();
        EXPECT_THAT(Dialogs.Texts(), ElementsAre(FormatStr(c.Notice, std::string(c.Scheme))));
        EXPECT_THAT(Names.Initials, IsEmpty());
        EXPECT_THAT(Dialogs.Questions, IsEmpty());
    }
    EXPECT_EQ(ColorFolder(), before);
}

TEST_F(SchemePageTest, RenameTakesANewNameOnlyUnderTheRules) {
    LoadPage();
    Pick("Blue.CLR");
    // "red" clashes with Red.CLR whatever the case, "Sky/Blue" holds a separator, and "Sky" is
    // accepted, all in the same box.
    Names.Typed = {"red", "Sky/Blue", "Sky"};
    Page.RenameClicked();
    EXPECT_THAT(Names.Reasons, ElementsAre(LoadStr(kStrNameExists), LoadStr(kStrNameSeparator)));
    EXPECT_THAT(Names.Initials, ElementsAre("Blue"));
    // The renamed scheme moves to the end of the catalogue instead of keeping its old place.
    EXPECT_THAT(Listed(), ElementsAre("Default.CLR (使用中)", "Red.CLR", "Sky.CLR"));
    EXPECT_EQ(Page.SelectedScheme(), "Sky.CLR");
    EXPECT_EQ(Scheme("Sky.CLR"), kBlue);
    // Its own name in another case is a new name for it.
    Names.Typed = {"SKY"};
    Page.RenameClicked();
    EXPECT_THAT(Catalogue(), ElementsAre("Default.CLR", "Red.CLR", "SKY.CLR"));
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

TEST_F(SchemePageTest, PutBackAtExitLeavesTheColorFolderAsItWasAndKeepLeavesTheWork) {
    // Both rounds share one fixture, so each sets up its schemes afresh and empties the messages
    // and questions at its end. The round that restores the folder comes first; the other leaves
    // its files behind.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep" : "put back");
        Files.Listing.clear();
        Schemes({{"Default.CLR", kFive}, {"Blue.CLR", kBlue}, {"Red.CLR", kRed}});
        Files.Put("C:\\U\\Green.CLR", Lines({"[COLORS]", "COLOR000=0,200,0"}));
        const auto start = ColorFolder();
        LoadPage();
        Edit(1, kRedRow);
        // Mine answers Save As and Sky the rename. Of the two answers below, the no declines to
        // make Mine.CLR active and the yes confirms the deletion.
        Names.Typed = {"Mine", "Sky"};
        Dialogs.Answers = {false, true};
        Page.SaveAsClicked();
        Pick("Blue.CLR");
        Page.RenameClicked();
        Pick("Red.CLR");
        Page.DeleteClicked();
        Dialogs.OpenAnswers = {std::string("C:\\U\\Green.CLR")};
        Page.ImportClicked();
        EXPECT_THAT(Catalogue(), ElementsAre("Default.CLR", "Mine.CLR", "Sky.CLR", "Green.CLR"));
        if (keep) {
            KeepAtExit();
            // The expected folder is worked out from the starting one: the rename moves Blue's
            // bytes to Sky.CLR, and the deletion turns Red.CLR into a stamped backup instead of
            // losing its bytes.
            auto kept = start;
            kept.erase("Blue.CLR");
            kept.erase("Red.CLR");
            kept["Sky.CLR"] = kBlue;
            kept["Red.CLR.20070413_153012_045"] = kRed;
            kept["Green.CLR"] = Lines({"[COLORS]", "COLOR000=0,200,0"});
            // The entry is read from the folder itself, so it asks only that Mine.CLR be there;
            // the Save As test checks what it holds.
            kept["Mine.CLR"] = Scheme("Mine.CLR");
            EXPECT_EQ(ColorFolder(), kept);
        } else {
            PutBackAtExit();
            EXPECT_EQ(ColorFolder(), start);
        }
        // The import's notice is the only message, so neither way of leaving had anything to
        // report.
        EXPECT_THAT(Dialogs.Texts(),
                    ElementsAre(FormatStr(kStrImported, std::string("Green.CLR"))));
        Dialogs.Messages.clear();
        Dialogs.Questions.clear();
    }
}

TEST_F(SchemePageTest, WhatCannotBePutBackIsTold) {
    LoadPage();
    Pick("Blue.CLR");
    Names.Typed = {"Sky"};
    // Undoing this rename at exit needs the name Blue.CLR to be free.
    Page.RenameClicked();
    // Someone makes a Blue.CLR of their own meanwhile: it is not overwritten.
    Files.Put(std::string(kColor) + "\\Blue.CLR", kRed);
    PutBackAtExit();
    // The file left under its new name is listed by its full path below the notice, and both files
    // keep their bytes.
    EXPECT_THAT(Dialogs.Texts(),
                ElementsAre(LoadStr(kStrLibraryNotPutBack) + "\n" + kColor + "\\Sky.CLR"));
    EXPECT_EQ(Scheme("Blue.CLR"), kRed);
    EXPECT_EQ(Scheme("Sky.CLR"), kBlue);
}

TEST_F(SchemePageTest, ImportOfAFileThatIsNoSchemeMakesNothing) {
    LoadPage();
    const auto before = ColorFolder();
    // A scheme needs a [COLORS] section with at least one numbered colour entry that can be read.
    // In the last case "red" is no colour value and NAME is no colour key.
    const struct {
        const char* What;
        std::optional<std::string> Bytes; // nullopt: no such file
        int Notice;
    } cases[] = {
        {"no file", std::nullopt, kStrImportUnreadable},
        {"empty", std::string(), kStrImportNotAScheme},
        {"binary", Fixture("clr/Binary.CLR"), kStrImportNotAScheme},
        {"no COLORS section", Lines({"[GLOBAL]", "COLOR000=1,2,3"}), kStrImportNotAScheme},
        {"no colour in it", Lines({"[COLORS]", "COLOR000=red", "NAME=1,2,3"}),
         kStrImportNotAScheme},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = "C:\\U\\Damaged.CLR";
        // All cases use the same path, so the file of the case before must go, or "no file" would
        // depend on the order. An empty string still makes a file, one of no bytes.
        Files.Files.erase(path);
        if (c.Bytes) {
            Files.Put(path, *c.Bytes);
        }
        Dialogs.Messages.clear();
        Dialogs.OpenAnswers = {path};
        Page.ImportClicked();
        EXPECT_THAT(Dialogs.Texts(), ElementsAre(FormatStr(c.Notice, path)));
        EXPECT_EQ(ColorFolder(), before);
        EXPECT_THAT(Listed(), ElementsAre("Default.CLR (使用中)", "Blue.CLR", "Red.CLR"));
    }
    EXPECT_EQ(Dialogs.Opened.at(0).Filter, LoadStr(kStrSchemeFilter));
}

TEST_F(SchemePageTest, ImportTakesAFreeNameBesideOneThatExists) {
    LoadPage();
    // Differs from Blue.CLR only in case, which counts as the same name.
    Files.Put("C:\\U\\blue.clr", kRed);
    Dialogs.OpenAnswers = {std::string("C:\\U\\blue.clr")};
    Page.ImportClicked();
    // The imported name keeps its own spelling, takes a number before the extension, and the
    // extension becomes CLR.
    EXPECT_EQ(Scheme("blue (2).CLR"), kRed);
    EXPECT_EQ(Scheme("Blue.CLR"), kBlue);
    EXPECT_EQ(Page.SelectedScheme(), "blue (2).CLR");
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(FormatStr(kStrImported, std::string("blue (2).CLR"))));
}

TEST_F(SchemePageTest, ExportWritesTheRowsWhereChosenButNotIntoTheColorFolder) {
    LoadPage();
    Edit(1, kRedRow);
    // The first target lies outside the Color folder and is written without a message; the second
    // lies inside it and is refused.
    Dialogs.SaveAnswers = {std::string("C:\\U\\Out.CLR"), std::string("C:\\T\\Color\\Out.CLR")};
    Page.ExportClicked();
    EXPECT_EQ(Dialogs.Saved.at(0).Name, "Default.CLR");
    EXPECT_EQ(Dialogs.Saved.at(0).Extension, "CLR");
    // The export holds the edited row as shown on screen, not the value the scheme had when it was
    // opened.
    EXPECT_EQ(IniText(Files.BytesOf("C:\\U\\Out.CLR")).Value("COLORS", "COLOR001"), "255,0,0");
    Page.ExportClicked();
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(LoadStr(kStrExportIntoColor)));
    EXPECT_FALSE(Files.FileExists("C:\\T\\Color\\Out.CLR"));
}

TEST_F(SchemePageTest, TheChangeListFollowsTheEditsAndPutsOneEntryBackLive) {
    // With the tool running, edits go into the scheme's file at once, which the check of the file
    // after the revert relies on.
    Run();
    Describe(Lines({"[COLORS]", "COLOR001=値上がり"}));
    LoadPage();
    EXPECT_THAT(Changes(), IsEmpty());
    EXPECT_FALSE(WritePatch.Enabled());
    Edit(1, kRedRow);
    Edit(3, kLimeRow);
    // Entries follow the order of the rows. COLOR003 has no description, so its values come
    // straight after the key.
    EXPECT_THAT(Changes(), ElementsAre("COLOR001 値上がり 255,128,0 → 255,0,0",
                                       "COLOR003 255,128,0 → 0,255,0"));
    const std::vector<ui::SwatchCell>& cells = ChangeList.Cells(0);
    // Text, old colour, text, new colour: the swatches stand at 1 and 3.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].Swatch, kOrange);
    EXPECT_EQ(cells[3].Swatch, Rgb(255, 0, 0));
    EXPECT_TRUE(WritePatch.Enabled());
    // There are changes, but no entry of the list is selected yet, so there is nothing to put
    // back.
    EXPECT_FALSE(Revert.Enabled());
    // The colour group's own Undo: the list follows.
    List.UserSelect(3);
    Editor.ListClicked();
    Editor.UndoClicked();
    EXPECT_THAT(Changes(), ElementsAre("COLOR001 値上がり 255,128,0 → 255,0,0"));
    // One entry put back from the page, written at once.
    const std::size_t posts = Windows.Posts.size();
    ChangeList.UserSelect(0);
    Page.ChangeSelected();
    EXPECT_TRUE(Revert.Enabled());
    Page.RevertClicked();
    EXPECT_THAT(Changes(), IsEmpty());
    EXPECT_FALSE(Revert.Enabled());
    EXPECT_EQ(List.ItemColor(1), kOrange);
    // The leading blank is the mark of an unchanged row; an edited one begins with an asterisk.
    EXPECT_EQ(List.ItemText(1), " 値上がり");
    EXPECT_EQ(IniText(Scheme()).Value("COLORS", "COLOR001"), "255,128,0");
    EXPECT_GT(Windows.Posts.size(), posts);
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

TEST_F(SchemePageTest, APatchIsWrittenOfTheChangesAndOneIsAppliedAsEditsUnlessALineIsBad) {
    Run();
    Describe(Lines({"[COLORS]", "COLOR004=-locked"}));
    LoadPage();
    Edit(1, kRedRow);
    Dialogs.SaveAnswers = {std::string("C:\\U\\Mine.txt")};
    Page.WritePatchClicked();
    EXPECT_EQ(Dialogs.Saved.at(0).Name, "Default.txt");
    // A patch names its scheme in a comment line, then gives one line per changed entry with the
    // new value.
    EXPECT_EQ(Files.BytesOf("C:\\U\\Mine.txt"), "; Default.CLR\r\nCOLOR001=255,0,0\r\n");

    // A line that is no colour: nothing changes, and its number is told.
    Files.Put("C:\\U\\Bad.txt", "COLOR002=10,20,30\r\n; note\r\nCOLOR003=red\r\n");
    // The file already holds the first edit. The bad patch must leave exactly these bytes.
    const std::string written = Scheme();
    Dialogs.OpenAnswers = {std::string("C:\\U\\Bad.txt")};
    Page.ApplyPatchClicked();
    EXPECT_THAT(
        Dialogs.Texts(),
        ElementsAre(FormatStr(kStrPatchBadLine, std::string("C:\\U\\Bad.txt"), std::string("3")) +
                    "\nCOLOR003=red"));
    EXPECT_THAT(Rows(),
                ElementsAre(" COLOR000", "*COLOR001", " COLOR002", " COLOR003", "■-locked"));
    EXPECT_EQ(Scheme(), written);

    // Keys the scheme lacks or cannot edit are named and skipped; the rest
    // are edits, written in one write while the tool runs.
    Dialogs.Messages.clear();
    // Line ends without a carriage return are accepted too.
    Files.Put("C:\\U\\Good.txt", "COLOR002=10,20,30\nCOLOR009=1,1,1\nCOLOR004=5,5,5\n");
    Dialogs.OpenAnswers = {std::string("C:\\U\\Good.txt")};
    const int writes = Files.Writes;
    Page.ApplyPatchClicked();
    // Missing keys come first and locked ones after a blank line, each group under its own
    // heading.
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(LoadStr(kStrPatchMissing) + "\nCOLOR009\n\n" +
                                             LoadStr(kStrPatchLocked) + "\nCOLOR004"));
    EXPECT_THAT(Rows(),
                ElementsAre(" COLOR000", "*COLOR001", "*COLOR002", " COLOR003", "■-locked"));
    EXPECT_EQ(Files.Writes - writes, 1);
    EXPECT_EQ(IniText(Scheme()).Value("COLORS", "COLOR002"), "10,20,30");
    // The locked entry keeps its value although the patch offered 5,5,5.
    EXPECT_EQ(IniText(Scheme()).Value("COLORS", "COLOR004"), "9,9,9");
    EXPECT_THAT(Changes(),
                ElementsAre("COLOR001 255,128,0 → 255,0,0", "COLOR002 1,2,3 → 10,20,30"));
    // Undone as every edit is.
    EXPECT_TRUE(Undo.Enabled());
    // A row changed by the patch is undone by itself: select it and press Undo.
    List.UserSelect(2);
    Editor.ListClicked();
    Editor.UndoClicked();
    EXPECT_EQ(IniText(Scheme()).Value("COLORS", "COLOR002"), "1,2,3");
}

} // namespace
} // namespace ksr::test
