// The colour group's work alone: the scheme editor on headless controls, an
// in-memory file system and a simulated trading tool.
#include "base/IniText.h"
#include "colors/SchemeNames.h"
#include "SchemeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The list is not sorted, the extension matches in either case, and notes.txt is left out.
TEST_F(SchemeTest, CatalogueListsSchemesInTheFileSystemsOrder) {
    Schemes({{"A.CLR", kFive}, {"notes.txt", "x"}, {"b.clr", kFive}});
    // Put makes files, so the folder is entered by hand, in the set of folders and in the listing.
    Files.Folders.insert(std::string(kColor) + "\\X.CLR");
    Files.Listing[kColor].push_back("X.CLR");
    Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=Color\\A.CLR"}));
    Load();
    EXPECT_THAT(Catalogue(), ElementsAre("A.CLR", "b.clr", "X.CLR"));
    EXPECT_EQ(FileList.Text(), "A.CLR");
    // A folder named like a scheme is listed, but cannot be opened: the list
    // is emptied so that nothing can be written into a closed scheme.
    FileList.UserSelect(2);
    Editor.FileListChanged();
    EXPECT_THAT(Dialogs.Texts(),
                ElementsAre("CLRファイル\n[C:\\T\\Color\\X.CLR]\nが存在しません。"));
    EXPECT_EQ(Editor.CLRFile(), nullptr);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_FALSE(Box.Enabled());
    EXPECT_EQ(List.Hint(), LoadStr(kStrNoSchemeOpen));
    // A pick that fails must not reach the settings: the tool would be pointed at a scheme that
    // cannot be opened.
    EXPECT_EQ(Files.BytesOf(kAppcfg), Lines({"[GLOBAL]", "COLOR=Color\\A.CLR"}));
}

// One round of the test below: an edition, the COLOR value it finds, the scheme that must open,
// and the value left behind after another scheme is picked.
struct PathCase {
    const char* edition;
    const char* colorValue; // nullptr: no COLOR key
    const char* opened;
    const char* written; // COLOR after picking Red.CLR
};

// Reading is lenient: just the file name in COLOR counts, so D:\Other\Blue.CLR opens Blue.CLR in
// the tool's own Color folder, and a missing key means Default.CLR. Writing is strict: Zavaz-Ozi,
// in any case, gets the bare name "Red", the other editions "Color\Red.CLR".
TEST_F(SchemeTest, ColorNamesTheSchemeInEachEditionsForm) {
    const PathCase cases[] = {
        {"VadazAdazeDovuvo", "Color\\Blue.CLR", "Blue.CLR", "Color\\Red.CLR"},
        {"VadazAdazeDovuvo", "Blue.CLR", "Blue.CLR", "Color\\Red.CLR"},
        {"NetStockHighSpeed", "D:\\Other\\Blue.CLR", "Blue.CLR", "Color\\Red.CLR"},
        {"VadazAdazeDovuvo", nullptr, "Default.CLR", "Color\\Red.CLR"},
        {"Zavaz-Ozi", "Blue", "Blue.CLR", "Red"},
        {"ZAVAZ-OZI", nullptr, "Default.CLR", "Red"},
        // The second byte of ソ is '\': the name is still the whole of it.
        {"VadazAdazeDovuvo", "Color\\ソ.CLR", "ソ.CLR", "Color\\Red.CLR"},
    };
    for (const PathCase& c : cases) {
        Tool.ToolModule = c.edition;
        Files.Put(kAppcfg, c.colorValue ? Lines({"[GLOBAL]", std::string("COLOR=") + c.colorValue})
                                        : Lines({"[GLOBAL]"}));
        // Without this, names from the round before could stay listed. Red.CLR has to be row 2
        // each time, as the pick below goes by row.
        Files.Listing.clear();
        Schemes(
            {{"Default.CLR", kFive}, {"Blue.CLR", kFive}, {"Red.CLR", kFive}, {"ソ.CLR", kFive}});
        Load();
        ASSERT_NE(Editor.CLRFile(), nullptr) << c.edition << " " << c.colorValue;
        EXPECT_EQ(Editor.CLRFile()->FileName(), std::string(kColor) + "\\" + c.opened);
        FileList.UserSelect(2);
        Editor.FileListChanged();
        // Read through a new ProfileFile, so the value comes from the stored file and not from
        // something the editor remembers.
        EXPECT_EQ(ProfileFile(Files, kAppcfg).ReadString("GLOBAL", "COLOR", "-"), c.written);
        // The scheme is closed before the settings are released, and both before the next round
        // replaces the files under them.
        Editor.CloseCLRFile(false);
        Settings.Release();
    }
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
}

// Keys that begin with COLOR in any case become entries, in file order; NAME, Note and the comment
// do not, which leaves six. Descriptions are matched without regard to case and the first match
// wins, so color001 gets 値上がり and not "second".
TEST_F(SchemeTest, EntriesAreEveryColorKeyWithTheirDescriptions) {
    Schemes({{"Default.CLR", Lines({"[COLORS]", "COLOR000=255,0,0", "NAME=Classic", "Note=x",
                                    "color001=1,2,3", "COLOR002=not a colour", "Color003=4,5,6",
                                    "COLOR004=7,8,9", "; c", "COLOR005=10,11,12"})}});
    Describe(Lines({"[COLORS]", "COLOR000=-Main", "color001=値上がり", "COLOR002=値下がり",
                    "COLOR004=", "COLOR001=second"}));
    Load();
    // Two removed lines in a row hide nothing; a key without a description,
    // or with an empty one, shows the key; "-" and a value that is no colour
    // make the entry one that cannot be edited.
    EXPECT_THAT(Rows(), ElementsAre("■-Main", " 値上がり", "■値下がり", " Color003", " COLOR004",
                                    " COLOR005"));
    // The file says 255,0,0 here, but a description starting with "-" locks the entry and the list
    // shows black.
    EXPECT_EQ(List.ItemColor(0), 0);
    EXPECT_EQ(List.ItemColor(1), Rgb(1, 2, 3));
    EXPECT_EQ(List.ItemColor(2), 0);
    const auto& entries = Editor.CLREntries();
    ASSERT_EQ(entries.size(), 6u);
    // The entry itself holds kNoColour, which keeps a locked entry apart from one that is really
    // black, though both look the same in the list.
    EXPECT_EQ(entries[0].Colour, kNoColour);
    EXPECT_EQ(entries[3].Key, "Color003");
    // Row 0 is shown after loading: it cannot be edited.
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_FALSE(Box.Enabled());
    EXPECT_EQ(Box.Color(), ui::kClSilver);
    // Row 1 normally names the colour before; for a locked entry it carries the error text
    // instead.
    EXPECT_EQ(Box.ItemText(1), "エラー。変更不可。");
    EXPECT_EQ(List.Hint(), "エラー。変更不可。");
}

// Without descriptions the entries stay editable. Row 0 is black here as well, yet the box is
// enabled and white, so it is the entry's state that decides and not its colour.
TEST_F(SchemeTest, MissingDescriptionFileShowsTheKeys) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    EXPECT_THAT(Rows(),
                ElementsAre(" COLOR000", " COLOR001", " COLOR002", " COLOR003", " COLOR004"));
    EXPECT_TRUE(Box.Enabled());
    EXPECT_EQ(Box.Color(), ui::kClWhite);
}

// The second row is COLOR007 on purpose: a hint that made up the key from the row number would say
// COLOR001.
TEST_F(SchemeTest, HintsNameTheEntrysOwnKeyAndItsColour) {
    Schemes({{"Default.CLR", Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR007=255,128,0"})}});
    Load();
    EXPECT_EQ(Editor.FormatColourText(kOrange), "255,128,0 (#FF8000)");
    // A system colour is turned into its actual value before it is formatted; the fake answers
    // 5,5,5 for number 5.
    EXPECT_EQ(Editor.FormatColourText(SystemColour(5)), "5,5,5 (#050505)");
    List.UserSelect(1);
    Editor.ListClicked();
    EXPECT_EQ(List.Hint(), "COLOR007 255,128,0 (#FF8000)");
    Editor.CopyClicked();
    EXPECT_EQ(Clip.Hint(), "CLIP 255,128,0 (#FF8000)");
    EXPECT_EQ(Clip.Color(), kOrange);
    EXPECT_TRUE(Paste.Enabled());
    EXPECT_TRUE(Find.Enabled());
}

// Row 1 keeps the colour the entry had when it was selected, however many others are tried after
// it: two named colours are applied here, and row 1 still gives back 1,2,3 rather than the first
// of them.
TEST_F(SchemeTest, TheDropDownAppliesAndRowOneGoesBackToTheColourWhenShown) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    List.UserSelect(2);
    Editor.ListClicked();
    EXPECT_EQ(Box.ItemColor(1), Rgb(1, 2, 3));
    // Two fixed rows come first, so this is row 3, the second named colour.
    Box.UserSelect(2 + 1); // a named colour
    Editor.ColourListChanged();
    const TColor first = Box.ItemColor(3);
    EXPECT_EQ(List.ItemColor(2), first);
    EXPECT_EQ(List.ItemText(2), "*COLOR002");
    EXPECT_TRUE(Undo.Enabled());
    EXPECT_EQ(Box.Hint(), Editor.FormatColourText(first));
    Box.UserSelect(2 + 5);
    Editor.ColourListChanged();
    Box.UserSelect(1);
    Editor.ColourListChanged();
    EXPECT_EQ(List.ItemColor(2), Rgb(1, 2, 3));
    // The same colour again applies nothing.
    Undo.SetEnabled(false);
    // Applying a change turns Undo on, so with Undo switched off by hand just before, it shows
    // whether this pick applied anything.
    Box.UserSelect(1);
    Editor.ColourListChanged();
    EXPECT_FALSE(Undo.Enabled());
    // Nothing was written: the tool does not run.
    EXPECT_EQ(Scheme(), kFive);
}

// Row 0 of the box and a double click on an entry both lead to the colour dialog, which opens with
// the entry's present colour.
TEST_F(SchemeTest, TheColourDialogStartsOnRowOneAndCancelChangesNothing) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    List.UserSelect(1);
    Editor.ListClicked();
    Box.UserSelect(0);
    // No answer has been queued in Dialogs.Colours, which the fake treats as a cancel.
    Editor.ColourListChanged(); // cancelled
    EXPECT_THAT(Dialogs.ColourStarts, ElementsAre(kOrange));
    EXPECT_EQ(Box.ItemIndex(), 0);
    EXPECT_EQ(List.ItemColor(1), kOrange);
    EXPECT_FALSE(Undo.Enabled());
    Dialogs.Colours.push_back(Rgb(10, 20, 30));
    List.UserDoubleClick(1);
    Editor.ListDoubleClicked();
    EXPECT_EQ(List.ItemColor(1), Rgb(10, 20, 30));
    // The chosen colour is kept on row 0 and that row stays selected, as the custom colour now in
    // use.
    EXPECT_EQ(Box.ItemColor(0), Rgb(10, 20, 30));
    EXPECT_EQ(Box.ItemIndex(), 0);
    // A double click on an entry that cannot be edited opens nothing.
    Describe(Lines({"[COLORS]", "COLOR004=-予約"}));
    Editor.CloseCLRFile(false);
    Editor.OpenCLRFile("");
    List.UserDoubleClick(4);
    Editor.ListDoubleClicked();
    // One start was cancelled and one accepted; the double click on the locked entry added none.
    EXPECT_EQ(Dialogs.ColourStarts.size(), 2u);
}

// The colour dialog waits in a message loop of its own, in which other
// work can move the list or open another scheme. Its answer belongs to the
// row it was opened for: when that row is no longer the one shown, nothing
// is applied or written.
TEST_F(SchemeTest, TheColourDialogsAnswerGoesOnlyToTheRowItWasOpenedFor) {
    struct Case {
        const char* What;
        std::function<void()> WhileOpen;
    } cases[] = {
        {"the list moved to a row that cannot be edited", [this] { Editor.ShowColourEntry(4); }},
        {"the list moved to another editable row", [this] { Editor.ShowColourEntry(2); }},
        {"the scheme was opened again",
         [this] {
             Editor.CloseCLRFile(false);
             Editor.OpenCLRFile("");
             Editor.ShowColourEntry(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Files.Files.clear();
        Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=Color\\Default.CLR"}));
        Schemes({{"Default.CLR", kFive}});
        Describe(Lines({"[COLORS]", "COLOR004=-予約"}));
        Windows = FakeWindows();
        Run();
        Load();
        List.UserSelect(1);
        Dialogs.Colours.push_back(Rgb(10, 20, 30));
        Dialogs.WhileUp = c.WhileOpen;
        List.UserDoubleClick(1);
        Editor.ListDoubleClicked();
        EXPECT_THAT(Rows(),
                    ElementsAre(" COLOR000", " COLOR001", " COLOR002", " COLOR003", "■-予約"));
        EXPECT_EQ(List.ItemColor(1), kOrange);
        EXPECT_EQ(List.ItemColor(2), Rgb(1, 2, 3));
        EXPECT_EQ(List.ItemColor(4), 0);
        EXPECT_FALSE(Undo.Enabled());
        EXPECT_EQ(Scheme(), kFive);
        EXPECT_THAT(Windows.Posts, IsEmpty());
        EXPECT_THAT(ui::RecordedErrors(), IsEmpty());
        Editor.CloseCLRFile(false);
        Settings.Release();
    }
}

// Pasting counts as a change even when the colour stays the same, unlike a pick in the drop-down,
// which ignores an equal colour.
TEST_F(SchemeTest, PasteCopyAndUndoActOnlyOnEditableEntries) {
    Schemes({{"Default.CLR", kFive}});
    Describe(Lines({"[COLORS]", "COLOR004=-予約"}));
    Load();
    List.UserSelect(1);
    Editor.ListClicked();
    Editor.CopyClicked();
    // Pasting the colour the entry already has still marks it.
    Editor.PasteClicked();
    EXPECT_EQ(List.ItemText(1), "*COLOR001");
    EXPECT_TRUE(Undo.Enabled());
    // Undo gives the loaded colour and the blank marker back; Undo stays on.
    List.UserSelect(2);
    Editor.ListClicked();
    Editor.PasteClicked();
    EXPECT_EQ(List.ItemColor(2), kOrange);
    Editor.UndoClicked();
    EXPECT_EQ(List.ItemColor(2), Rgb(1, 2, 3));
    EXPECT_EQ(List.ItemText(2), " COLOR002");
    // The box goes to row 1 because the entry has its earlier colour again.
    EXPECT_EQ(Box.ItemIndex(), 1);
    EXPECT_EQ(Box.ItemColor(1), Rgb(1, 2, 3));
    EXPECT_TRUE(Undo.Enabled());
    // The entry that cannot be edited: copy, paste and Undo do nothing.
    List.UserSelect(4);
    Editor.ListClicked();
    Editor.PasteClicked();
    Editor.UndoClicked();
    Editor.CopyClicked();
    EXPECT_EQ(List.ItemText(4), "■-予約");
    EXPECT_EQ(List.ItemColor(4), 0);
    // The locked row shows black. Had the copy gone through, the clip would now be 0 instead of
    // orange.
    EXPECT_EQ(Editor.ClipColour(), kOrange);
}

// The search starts one row below the selection and wraps round, looking at the selected row last.
// Orange is in rows 1 and 3: from 1 it passes row 2 and stops at 3, and from 3 it goes by way of 4
// and 0 back to 1.
TEST_F(SchemeTest, FindGoesRoundFromTheRowAfterTheSelectedOne) {
    Schemes({{"Default.CLR", kFive}});
    Describe(Lines({"[COLORS]", "COLOR002=-予約"}));
    Load();
    Editor.SetClip(kOrange);
    List.UserSelect(1);
    Editor.ListClicked();
    Editor.FindClicked();
    EXPECT_EQ(List.ItemIndex(), 3);
    Editor.FindClicked();
    EXPECT_EQ(List.ItemIndex(), 1);
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    // Black stops at the row that cannot be edited too.
    Editor.SetClip(0);
    Editor.FindClicked();
    // From row 1 the next black is row 2, which is locked and merely shown as black; the search
    // after it passes 3 and 4 and reaches the real black in row 0.
    EXPECT_EQ(List.ItemIndex(), 2);
    Editor.FindClicked();
    EXPECT_EQ(List.ItemIndex(), 0);
    Editor.SetClip(Rgb(9, 9, 9));
    List.UserSelect(4);
    Editor.ListClicked();
    Editor.FindClicked();
    // Row 4 is the only match, so a full round ends where it began and the user is told so. For
    // 1,1,1 there is no match at all, and the selection stays put.
    EXPECT_EQ(List.ItemIndex(), 4);
    Editor.SetClip(Rgb(1, 1, 1));
    Editor.FindClicked();
    EXPECT_EQ(List.ItemIndex(), 4);
    EXPECT_THAT(Dialogs.Texts(),
                ElementsAre("この色が使用されているのは1箇所だけです。", "見つかりませんでした。"));
}

// One paste gives one changed line in the file and one message to the tool, which has to come
// after the write for the tool to find the new colour.
TEST_F(SchemeTest, WhileTheToolRunsEachChangeIsWrittenAndTakenUp) {
    Schemes({{"Default.CLR", kFive}});
    Run();
    Load();
    List.UserSelect(2);
    Editor.ListClicked();
    Editor.SetClip(kOrange);
    Editor.PasteClicked();
    EXPECT_EQ(Scheme(), Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0",
                               "COLOR002=255,128,0", "COLOR003=255,128,0", "COLOR004=9,9,9"}));
    ASSERT_EQ(Windows.Posts.size(), 1u);
    EXPECT_EQ(Windows.Posts[0].WParam, 101u);
    EXPECT_EQ(Windows.Posts[0].LParam, 1234312);
}

// The live write has already changed the file before the question is asked. "Yes" therefore needs
// a copy of what was there at opening, and "No" has to undo what is on disk, not just forget what
// is on screen.
TEST_F(SchemeTest, ClosingAChangedSchemeAsksThenSavesEverythingOnceOrPutsItBack) {
    // The blanks in COLOR000 show that a save writes every editable entry in its plain form,
    // 255,0,0, even an untouched one, while NAME and the unreadable COLOR002 are left as they are.
    const std::string spaced =
        Lines({"[COLORS]", "COLOR000=255, 0, 0", "NAME=x", "COLOR001=1,2,3", "COLOR002=junk"});
    for (const bool yes : {true, false}) {
        // Each round starts from an empty store, or the copy kept by the "yes" round would still
        // be there for the "no" round to find.
        Files.Files.clear();
        Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=Color\\Default.CLR"}));
        Schemes({{"Default.CLR", spaced}});
        Run();
        Load();
        // Live: written at once.
        List.UserSelect(1);
        Editor.ListClicked();
        Editor.SetClip(kOrange);
        Editor.PasteClicked();
        Windows.StopTool();
        Dialogs.Answers = {yes};
        // Counted after the live write. The save must add exactly one more, for the whole scheme,
        // and not one per entry.
        const int writes = Files.Writes;
        Editor.CloseCLRFile(true);
        EXPECT_EQ(Dialogs.Questions.back(), "CLRファイル\n[Default.CLR]\nを保存しますか？");
        if (yes) {
            EXPECT_EQ(Files.Writes, writes + 1);
            EXPECT_EQ(Scheme(), Lines({"[COLORS]", "COLOR000=255,0,0", "NAME=x",
                                       "COLOR001=255,128,0", "COLOR002=junk"}));
            // The copy holds the scheme as it was when opened, blanks included, and not the
            // version with the live change.
            EXPECT_EQ(Scheme("Default.CLR.20070413_153012_045"), spaced);
        } else {
            EXPECT_EQ(Scheme(), spaced);
            EXPECT_FALSE(Files.Has(std::string(kColor) + "\\Default.CLR.20070413_153012_045"));
        }
        EXPECT_EQ(Editor.CLRFile(), nullptr);
    }
}

// A scheme that names one key twice has a row for each, both showing the
// colour a lookup finds. The save writes every row in turn, so the later row
// lands on the first line of the key, the one the tool reads, and the second
// line stays as it was.
TEST_F(SchemeTest, ASchemeWithAKeyTwiceIsSavedAsWritingEachRowInTurnWould) {
    const std::string twice =
        Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR001=1,2,3", "color001=4,5,6", "COLOR002=7,8,9"});
    Schemes({{"Default.CLR", twice}});
    Load();
    EXPECT_THAT(Rows(), ElementsAre(" COLOR000", " COLOR001", " color001", " COLOR002"));
    EXPECT_EQ(List.ItemColor(2), Rgb(1, 2, 3));
    List.UserSelect(2);
    Editor.ListClicked();
    Editor.SetClip(kOrange);
    Editor.PasteClicked();
    Dialogs.Answers = {true};
    const int writes = Files.Writes;
    Editor.CloseCLRFile(true);
    EXPECT_EQ(Files.Writes, writes + 1);
    EXPECT_EQ(Scheme(), Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0", "color001=4,5,6",
                               "COLOR002=7,8,9"}));
    IniText oneByOne(twice);
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"COLOR000", "0,0,0"},
                                                          {"COLOR001", "1,2,3"},
                                                          {"color001", "255,128,0"},
                                                          {"COLOR002", "7,8,9"}}) {
        oneByOne.Set("COLORS", key, value);
    }
    EXPECT_EQ(Scheme(), oneByOne.Bytes());
    EXPECT_EQ(Scheme("Default.CLR.20070413_153012_045"), twice);
}

// Nothing changed, so there is no question, no dated copy and no write to the scheme.
TEST_F(SchemeTest, ClosingAnUnchangedSchemeAsksNothingAndLeavesNothing) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    // Taken after loading, so it includes the scheme's snapshot, which closing has to remove.
    const auto before = Files.Files;
    Editor.CloseCLRFile(true);
    EXPECT_THAT(Dialogs.Questions, IsEmpty());
    EXPECT_EQ(Files.Files.size(), before.size() - 1); // the snapshot is gone
    EXPECT_EQ(Scheme(), kFive);
}

TEST_F(SchemeTest, AKeyListedTwiceIsSavedOnceWithTheColourOfItsChangedRow) {
    // Edited by hand: rows 1 and 2 are one entry of the file, and both show
    // the colour its first line gives.
    const std::string twice =
        Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR001=1,1,1", "color001=5,5,5", "COLOR002=2,2,2"});
    for (const int row : {1, 2}) {
        Files.Files.clear();
        Files.Put(kAppcfg, Lines({"[GLOBAL]", "COLOR=Color\\Default.CLR"}));
        Schemes({{"Default.CLR", twice}});
        Load();
        List.UserSelect(row);
        Editor.ListClicked();
        Editor.SetClip(kOrange);
        Editor.PasteClicked();
        Dialogs.Answers = {true};
        Editor.CloseCLRFile(true);
        EXPECT_EQ(Scheme(), Lines({"[COLORS]", "COLOR000=0,0,0", "COLOR001=255,128,0",
                                   "color001=5,5,5", "COLOR002=2,2,2"}))
            << "row " << row;
    }
}

// Three entries are changed with the tool not running, so all three wait for the save. They go out
// in one write: when that is refused, none of them is in the file, rather than some.
TEST_F(SchemeTest, ASaveThatIsRefusedLeavesTheWholeSchemeAsItWas) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    for (int row : {0, 1, 2}) {
        List.UserSelect(row);
        Editor.ListClicked();
        // Row 0 gets 0,0,0, the colour it already has; rows 1 and 2 really change.
        Editor.SetClip(Rgb(row, row, row));
        Editor.PasteClicked();
    }
    // Set after the edits, so the save on closing is what fails. The error reaches the caller as
    // an exception instead of being swallowed.
    Files.FailWrite = FileError::AccessDenied;
    Dialogs.Answers = {true};
    EXPECT_THROW(Editor.CloseCLRFile(true), IniWriteError);
    EXPECT_EQ(Scheme(), kFive);
    // Still open, so the user can put it back or try again.
    EXPECT_NE(Editor.CLRFile(), nullptr);
}

// A closed scheme leaves nothing that could be edited or written, also
// when nothing opens after it (a keep that stops at a later file).
TEST_F(SchemeTest, AClosedSchemeLeavesNothingToEdit) {
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask);
        Schemes({{"Default.CLR", kFive}});
        Load();
        List.UserSelect(1);
        Editor.ListClicked();
        Editor.SetClip(kOrange);
        Editor.PasteClicked();
        Editor.CloseCLRFile(ask);
        EXPECT_EQ(List.Count(), 0);
        EXPECT_FALSE(Box.Enabled());
        EXPECT_FALSE(Undo.Enabled());
        EXPECT_EQ(List.Hint(), LoadStr(kStrNoSchemeOpen));
        Editor.PasteClicked();
        Editor.UndoClicked();
        Editor.CopyClicked();
        Box.UserSelect(2 + 3);
        Editor.ColourListChanged();
        EXPECT_EQ(Editor.ClipColour(), kOrange);
        EXPECT_FALSE(Undo.Enabled());
        EXPECT_EQ(Scheme(), kFive);
        Settings.Release();
    }
}

// The active scheme's name cannot be written (Appcfg.ini refused the
// write): the scheme picked is open all the same and, never edited, is not
// modified; the user is told that the choice could not be stored.
TEST_F(SchemeTest, APickedSchemeIsUnmodifiedWhenItsChoiceCannotBeStored) {
    Schemes({{"Default.CLR", kFive}, {"Blue.CLR", kFive}});
    Run();
    Load();
    List.UserSelect(1);
    Editor.ListClicked();
    Editor.SetClip(Rgb(7, 7, 7));
    Editor.PasteClicked();
    Windows.Posts.clear();
    Files.Files[kAppcfg].ReadOnly = true;
    const std::string appcfg = Files.BytesOf(kAppcfg);
    Dialogs.Answers = {false}; // Default.CLR is not saved
    FileList.UserSelect(1);
    EXPECT_NO_THROW(Editor.FileListChanged());
    ASSERT_NE(Editor.CLRFile(), nullptr);
    EXPECT_EQ(Editor.CLRFile()->ShortName(), "Blue.CLR");
    EXPECT_FALSE(Editor.Modified());
    EXPECT_EQ(List.Count(), 5);
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_TRUE(Box.Enabled());
    EXPECT_EQ(Files.BytesOf(kAppcfg), appcfg);
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(FormatStr(kStrSchemeChoiceNotStored, "Blue.CLR") +
                                             "\n" + FormatStr(kStrCannotWrite, kAppcfg)));
    // The tool takes up the scheme put back all the same.
    EXPECT_EQ(Scheme(), kFive);
    EXPECT_EQ(Windows.Posts.size(), 1u);
    // Leaving asks nothing and leaves the scheme as it was, with no backup.
    Dialogs.Questions.clear();
    Editor.CloseCLRFile(true);
    EXPECT_THAT(Dialogs.Questions, IsEmpty());
    EXPECT_EQ(Scheme("Blue.CLR"), kFive);
    EXPECT_FALSE(Files.Has(std::string(kColor) + "\\Blue.CLR.20070413_153012_045"));
}

// With no rows there is no selected entry, and the buttons must cope with that: copy and paste do
// nothing and say nothing, while find reports that nothing was found.
TEST_F(SchemeTest, ASchemeWithoutEntriesCanBeOpenedButNotEdited) {
    Schemes({{"Default.CLR", Lines({"[COLORS]", "NAME=empty"})}, {"B.CLR", kFive}});
    Load();
    EXPECT_NE(Editor.CLRFile(), nullptr);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_FALSE(Box.Enabled());
    EXPECT_EQ(List.Hint(), LoadStr(kStrNoColourEntries));
    Editor.CopyClicked();
    Editor.SetClip(kOrange);
    Editor.PasteClicked();
    Editor.FindClicked();
    EXPECT_THAT(Dialogs.Texts(), ElementsAre("見つかりませんでした。"));
    // The clip stays across schemes.
    FileList.UserSelect(1);
    Editor.FileListChanged();
    EXPECT_EQ(Editor.ClipColour(), kOrange);
    // Paste depends on the clip and not on the scheme, so it stays on, while the box is enabled
    // again by the new scheme's first entry.
    EXPECT_TRUE(Paste.Enabled());
    EXPECT_TRUE(Box.Enabled());
}

// Another program (ksrctl, the trading tool) may change the open scheme
// while the program works on it. Closing never takes such a change back
// silently: a scheme this run never wrote is left as it is, a save asks
// before writing over entries changed since they were read, and putting
// back a scheme changed since the last write asks first.
class OthersChanges : public SchemeTest {
protected:
    static std::string WithEntry(const std::string& key, const std::string& value) {
        std::string text = kFive;
        const std::size_t at = text.find(key + "=");
        text.replace(at, text.find("\r\n", at) - at, key + "=" + value);
        return text;
    }
    // Row 1 gets the fifth named colour of the drop-down.
    void EditRowOne() {
        List.UserSelect(1);
        Editor.ListClicked();
        Box.UserSelect(2 + 5);
        Editor.ColourListChanged();
        ASSERT_TRUE(Undo.Enabled());
    }
};

TEST_F(OthersChanges, ClosingASchemeThisRunNeverWroteLeavesTheirChange) {
    Schemes({{"Default.CLR", kFive}});
    Load();
    const std::string theirs = WithEntry("COLOR002", "1,2,4");
    Files.Put(std::string(kColor) + "\\Default.CLR", theirs);
    Editor.CloseCLRFile(true);
    EXPECT_EQ(Scheme(), theirs);
    EXPECT_THAT(Dialogs.Questions, IsEmpty());
}

TEST_F(OthersChanges, ASaveAsksBeforeWritingOverEntriesChangedSinceTheyWereRead) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        Schemes({{"Default.CLR", kFive}});
        Load();
        EditRowOne();
        const TColor mine = List.ItemColor(1);
        Files.Put(std::string(kColor) + "\\Default.CLR", WithEntry("COLOR002", "1,2,4"));
        Dialogs.Questions.clear();
        Dialogs.Answers = {true, overwrite}; // save, then whether to overwrite
        Editor.CloseCLRFile(true);
        ASSERT_EQ(Dialogs.Questions.size(), 2u);
        EXPECT_NE(Dialogs.Questions[1].find("COLOR002"), std::string::npos);
        EXPECT_EQ(Dialogs.Questions[1].find("COLOR001"), std::string::npos);
        const ProfileFile scheme(Files, std::string(kColor) + "\\Default.CLR");
        EXPECT_EQ(scheme.ReadString("COLORS", "COLOR001", ""), ColourText(mine));
        EXPECT_EQ(scheme.ReadString("COLORS", "COLOR002", ""), overwrite ? "1,2,3" : "1,2,4");
        Settings.Release();
    }
}

TEST_F(OthersChanges, PuttingBackALiveEditAsksWhenTheSchemeChangedSince) {
    for (const bool putBack : {false, true}) {
        SCOPED_TRACE(putBack);
        Run();
        Schemes({{"Default.CLR", kFive}});
        Load();
        EditRowOne(); // written at once: the tool runs
        const std::string mine = Scheme();
        ASSERT_NE(mine, kFive);
        const std::string theirs = mine + "COLOR009=9,9,9\r\n";
        Files.Put(std::string(kColor) + "\\Default.CLR", theirs);
        Dialogs.Questions.clear();
        Dialogs.Answers = {false, putBack}; // not saved, then whether to put back
        Editor.CloseCLRFile(true);
        ASSERT_EQ(Dialogs.Questions.size(), 2u);
        EXPECT_EQ(Dialogs.Questions[1],
                  FormatStr(kStrAskPutBackChanged, std::string(kColor) + "\\Default.CLR"));
        EXPECT_EQ(Scheme(), putBack ? kFive : theirs);
        Settings.Release();
        Windows = FakeWindows();
    }
}

TEST_F(OthersChanges, APutBackThatFailsSaysSoAndWhereTheFirstContentIsKept) {
    Run();
    Schemes({{"Default.CLR", kFive}});
    Load();
    EditRowOne();
    const std::string path = std::string(kColor) + "\\Default.CLR";
    Files.Files[path].ReadOnly = true;
    Editor.RestoreCLRFile();
    Editor.CloseCLRFile(false);
    const std::vector<std::string> texts = Dialogs.Texts();
    ASSERT_FALSE(texts.empty());
    const std::string& told = texts.back();
    EXPECT_EQ(told.rfind(FormatStr(kStrNotPutBack, path), 0), 0u) << told;
    const std::string kept = told.substr(told.rfind('\n') + 1);
    EXPECT_EQ(Files.BytesOf(kept), kFive) << kept;
}

TEST_F(OthersChanges, ASchemeReplacedByAFolderKeepsBothFirstContents) {
    Run();
    Schemes({{"Default.CLR", kFive}});
    Load();
    EditRowOne();
    const std::string path = std::string(kColor) + "\\Default.CLR";
    Files.Files.erase(path);
    Files.Folders.insert(path);
    Editor.RestoreCLRFile();
    Editor.CloseCLRFile(false);
    Settings.Restore();
    // Neither snapshot went: the first content is kept beside the folder.
    int kept = 0;
    for (const auto& [name, entry] : Files.Files) {
        kept += name.rfind(path + ".", 0) == 0 && entry.Bytes == kFive;
    }
    EXPECT_GE(kept, 1);
    int told = 0;
    for (const std::string& text : Dialogs.Texts()) {
        told += text.rfind(FormatStr(kStrNotPutBack, path), 0) == 0;
    }
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace ksr::test
