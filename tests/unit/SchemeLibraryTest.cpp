// The scheme library: the rules a new scheme's name must meet, the
// differences between schemes and the patches made of them, and every file
// the library makes, renames or deletes going back with the rest, from the
// running program and from recovery after a crash.
#include "colors/SchemeLibrary.h"

#include "FaultyFiles.h"
#include "resources/Strings.h"
#include "settings/Recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace ksr {
namespace {

using test::FakeLives;
using test::FaultyFiles;
using test::Stopped;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kTool = "C:\\Tool\\";
const std::string kColor = "C:\\Tool\\Color";
const std::string kJournal = "C:\\KSR\\KSR.journal";
// Together with kRed this covers each way two schemes can differ: COLOR000 has another value,
// COLOR001 is equal, COLOR002 is only here and COLOR003 only in kRed. The -1 is an entry that is
// no colour.
const std::string kBlue = "[COLORS]\r\nCOLOR000=0,0,255\r\nCOLOR001=1,2,3\r\nCOLOR002=-1\r\n";
const std::string kRed = "[COLORS]\r\nCOLOR000=255,0,0\r\nCOLOR001=1,2,3\r\nCOLOR003=9,9,9\r\n";

// A tool folder with two schemes, Default.CLR holding kRed and Blue.CLR holding kBlue, beside a
// folder for the journal and one to import from.
class LibraryFixture : public ::testing::Test {
protected:
    LibraryFixture() : files({kTool + "System", kColor, "C:\\KSR", "C:\\Users\\me"}) {
        files.Put(kTool + "System\\Sys.ini", "[INFO]\r\nTitle=T\r\n");
        files.Put(kColor + "\\Default.CLR", kRed);
        files.Put(kColor + "\\Blue.CLR", kBlue);
        tool.ToolFolder = kTool;
        tool.ToolModule = "NetStockHighSpeed";
    }

    // Maps each file name in the folder to its bytes. Snapshots and backups are included, so
    // comparing two of these maps also shows files left behind. The key drops the folder and its
    // backslash: 13 + 1 characters, leaving "Blue.CLR".
    std::map<std::string, std::string> ColorFolder() const {
        std::map<std::string, std::string> all;
        for (const auto& [path, entry] : files.Files) {
            if (path.rfind(kColor + "\\", 0) == 0) {
                all[path.substr(kColor.size() + 1)] = entry.Bytes;
            }
        }
        return all;
    }

    FaultyFiles files;
    FakeLives lives;
    ToolIdentity tool;
};

// One typed name and the verdict expected. FileName is compared with the name to be made when
// there is no problem, with the existing file when the name is taken, and is not looked at
// otherwise.
struct NameCase {
    const char* Typed;
    NameProblem Problem;
    const char* FileName; // when accepted (or found existing)
};

TEST_F(LibraryFixture, ANewNameIsRefusedForEveryReasonTheFileSystemWouldHave) {
    const NameCase cases[] = {
        {"Night", NameProblem::None, "Night.CLR"},
        {"night.clr", NameProblem::None, "night.clr"},
        {"Night.txt", NameProblem::None, "Night.txt.CLR"},
        {"夜間配色", NameProblem::None, "夜間配色.CLR"},
        // 0x5C as the second byte of a double-byte character is no separator.
        {"\x95\x5c", NameProblem::None, "\x95\x5c.CLR"},
        {"", NameProblem::Empty, ""},
        {"   ", NameProblem::Empty, ""},
        {"a\\b", NameProblem::Separator, ""},
        {"a/b", NameProblem::Separator, ""},
        {"a:b", NameProblem::BadCharacter, ""},
        {"what?", NameProblem::BadCharacter, ""},
        {"a\"b", NameProblem::BadCharacter, ""},
        {"a\tb", NameProblem::BadCharacter, ""},
        {"CON", NameProblem::Device, ""},
        {"nul.clr", NameProblem::Device, ""},
        {"Com1", NameProblem::Device, ""},
        {"LPT9.x", NameProblem::Device, ""},
        {"COM10", NameProblem::None, "COM10.CLR"},
        {"Night ", NameProblem::EndsInBlankOrDot, ""},
        {"Night.", NameProblem::EndsInBlankOrDot, ""},
        {"BLUE", NameProblem::Exists, "Blue.CLR"},
        {"blue.CLR", NameProblem::Exists, "Blue.CLR"},
    };
    for (const NameCase& c : cases) {
        const NameCheck check = CheckSchemeName(files, tool, c.Typed);
        EXPECT_EQ(check.Problem, c.Problem) << c.Typed;
        if (c.Problem == NameProblem::None) {
            EXPECT_EQ(check.FileName, c.FileName) << c.Typed;
        } else if (c.Problem == NameProblem::Exists) {
            EXPECT_EQ(check.Existing, c.FileName) << c.Typed;
        }
        // Each problem must have a text to show, and only an accepted name has none.
        EXPECT_EQ(NameProblemText(check.Problem).empty(), c.Problem == NameProblem::None);
    }
    EXPECT_EQ(CheckSchemeName(files, tool, std::string(300, 'a')).Problem, NameProblem::TooLong);
}

// Two schemes and the differences expected between them; a "-" in a line stands for a key that
// side does not have.
struct DiffCase {
    const char* Name;
    std::string A;
    std::string B;
    std::vector<std::string> Lines; // KEY<TAB>A<TAB>B
};

// Keys of the second scheme come first, in its order, and those only in the first follow: hence
// COLOR000, COLOR003, then COLOR002. Case and blanks around keys and numbers make no difference,
// and an entry such as -1 is reported as written, not as missing.
TEST(SchemeDiff, NamesEachColourThatDiffersInTheOrderOfTheSecond) {
    const DiffCase cases[] = {
        {"the same", kBlue, kBlue, {}},
        {"the same colour spelt otherwise",
         kBlue,
         "[COLORS]\r\ncolor000 = 0, 0 ,255\r\nCOLOR001=1,2,3\r\nCOLOR002=-1\r\n",
         {}},
        {"a colour changed, keys missing each side",
         kBlue,
         kRed,
         {"COLOR000\t0,0,255\t255,0,0", "COLOR003\t-\t9,9,9", "COLOR002\t-1\t-"}},
        {"an entry that is no colour, as written",
         "[COLORS]\r\nCOLOR001=-1\r\n",
         "[COLORS]\r\nCOLOR001=12,0,0\r\n",
         {"COLOR001\t-1\t12,0,0"}},
        {"keys that are no colour keys are not compared",
         "[COLORS]\r\nNAME=a\r\n",
         "[COLORS]\r\nNAME=b\r\n",
         {}},
    };
    for (const DiffCase& c : cases) {
        std::vector<std::string> lines;
        for (const SchemeDifference& d : DiffSchemes(c.A, c.B)) {
            lines.push_back(d.Key + "\t" + d.A + "\t" + d.B);
        }
        EXPECT_EQ(lines, c.Lines) << c.Name;
    }
}

// COLOR001 is equal in both and needs no line. COLOR002 is only in the first, and the patch
// mentions it in a comment, which parsing skips; so applying the patch sets colours but does not
// take a key away.
TEST(SchemePatch, APatchTakenFromTwoSchemesTurnsTheFirstIntoTheSecond) {
    const std::string patch = PatchFrom(kBlue, kRed);
    const Patch parsed = ParsePatch(patch);
    ASSERT_EQ(parsed.BadLine, 0) << parsed.BadText;
    ASSERT_EQ(parsed.Lines.size(), 2u); // COLOR002 is not in the second
    EXPECT_EQ(parsed.Lines[0].Key, "COLOR000");
    EXPECT_EQ(parsed.Lines[0].Colour, Rgb(255, 0, 0));
    EXPECT_EQ(parsed.Lines[1].Key, "COLOR003");
    EXPECT_NE(patch.find("; COLOR002"), std::string::npos);
}

TEST(SchemePatch, ReadsCommentsBlanksBothLineEndsAndBothEncodings) {
    const Patch patch =
        ParsePatch("\xEF\xBB\xBF; 夜の配色\r\n\r\nCOLOR001 = 10, 20 ,30\nCOLOR002=0,0,0");
    ASSERT_EQ(patch.BadLine, 0);
    ASSERT_EQ(patch.Lines.size(), 2u);
    EXPECT_EQ(patch.Lines[0].Line, 3);
    EXPECT_EQ(patch.Lines[0].Colour, Rgb(10, 20, 30));
    // The byte 0x96 cannot begin a UTF-8 character, so this comment is readable only as the other
    // encoding.
    EXPECT_EQ(ParsePatch("; \x96\xe9\r\nCOLOR001=1,1,1\r\n").Lines.size(), 1u); // Shift-JIS
    // Each text with the number of its bad line, counted from 1. Parts must be exactly three and
    // lie from 0 to 255, so 256 and -1 are both refused.
    const std::pair<const char*, int> bad[] = {
        {"COLOR001=1,2\r\n", 1},
        {"COLOR001=1,2,256\r\n", 1},
        {"COLOR001=1,2,3\r\nX=1,2,3\r\n", 2},
        {"COLOR001=-1,2,3\r\n", 1},
        {"COLOR001=1,2,3,4\r\n", 1},
        {"just text\r\n", 1},
        {"COLOR001=1,2,3\r\n\r\nCOLOR002=red", 3},
    };
    for (const auto& [text, line] : bad) {
        const Patch refused = ParsePatch(text);
        EXPECT_EQ(refused.BadLine, line) << text;
        // One bad line refuses the whole patch: the good COLOR001 before X=1,2,3 is not handed
        // back either, so no patch is applied by halves.
        EXPECT_THAT(refused.Lines, IsEmpty()) << text;
    }
}

TEST_F(LibraryFixture, PutBackLeavesTheColorFolderByteForByteAsItWas) {
    const std::map<std::string, std::string> before = ColorFolder();
    RunJournal journal(files, kJournal, lives.Self(), lives.Here(), "KSR.exe");
    journal.SetToolFolder(kTool);
    SchemeLibrary library(files, tool, {&journal, 20}, 2);
    ASSERT_TRUE(library.Create("Night.CLR", kBlue, false).Done);
    ASSERT_TRUE(library.Rename("Blue.CLR", "Sky.CLR").Done);
    const LibraryOutcome deleted = library.Delete("Night.CLR");
    ASSERT_TRUE(deleted.Done);
    // Deleting moves the content aside rather than losing it; the outcome's path leads to the
    // bytes, from which the scheme can be brought back.
    EXPECT_EQ(files.BytesOf(deleted.Path), kBlue);
    // A new scheme under the name a rename freed, replacing nothing.
    ASSERT_TRUE(library.Create("Blue.CLR", kRed, false).Done);
    EXPECT_FALSE(library.Create("Sky.CLR", kRed, false).Done); // exists
    EXPECT_THAT(library.PutBack(), IsEmpty());
    EXPECT_EQ(ColorFolder(), before);
    // A journal still lying here would make a later recovery take this run for an unfinished one.
    EXPECT_FALSE(files.Has(kJournal));
}

TEST_F(LibraryFixture, KeepLeavesTheSchemesAsMadeAndReplacedOnesAsBackups) {
    SchemeLibrary library(files, tool, {}, 2);
    // The last argument allows replacing an existing scheme; with false, as in the test above, the
    // same call is refused.
    ASSERT_TRUE(library.Create("Blue.CLR", kRed, true).Done);
    ASSERT_TRUE(library.Delete("Default.CLR").Done);
    library.Keep();
    const std::map<std::string, std::string> now = ColorFolder();
    EXPECT_EQ(now.at("Blue.CLR"), kRed);
    EXPECT_EQ(now.count("Default.CLR"), 0u);
    // The replaced and the deleted scheme carry the same time stamp and are told apart by the
    // scheme name before it.
    EXPECT_EQ(now.at("Blue.CLR.20070413_153012_045"), kBlue);
    EXPECT_EQ(now.at("Default.CLR.20070413_153012_045"), kRed);
}

TEST_F(LibraryFixture, AnImportThatIsNoSchemeMakesNothing) {
    SchemeLibrary library(files, tool, {}, 2);
    const std::map<std::string, std::string> before = ColorFolder();
    // A [COLORS] section is not enough: with -1 as its only entry it holds no colour, so it is
    // refused as well. Each text overwrites the same file outside the Color folder.
    for (const char* text : {"", "not a scheme", "[COLORS]\r\nCOLOR001=-1\r\n",
                             "[OTHER]\r\nCOLOR001=1,2,3\r\n", "\xFF\xFE\x00\x01garbage"}) {
        files.Put("C:\\Users\\me\\Broken.CLR", text);
        const LibraryOutcome outcome = library.Import("C:\\Users\\me\\Broken.CLR", "");
        EXPECT_FALSE(outcome.Done) << text;
        EXPECT_EQ(outcome.Message, FormatStr(kStrImportNotAScheme, "C:\\Users\\me\\Broken.CLR"));
    }
    EXPECT_EQ(ColorFolder(), before);
    // A scheme whose name is taken comes in under a free one.
    files.Put("C:\\Users\\me\\Blue.CLR", kRed);
    // The number goes before the extension, giving "Blue (2).CLR", and the scheme already named
    // Blue.CLR is left alone.
    const LibraryOutcome imported = library.Import("C:\\Users\\me\\Blue.CLR", "");
    ASSERT_TRUE(imported.Done);
    EXPECT_EQ(imported.Path, kColor + "\\Blue (2).CLR");
    EXPECT_EQ(files.BytesOf(imported.Path), kRed);
}

// A run killed after it made, renamed and deleted schemes: recovery puts
// every one back, or keeps them as they are.
TEST_F(LibraryFixture, RecoveryAfterACrashPutsBackWhatTheLibraryDid) {
    for (const bool putBack : {true, false}) {
        SCOPED_TRACE(putBack);
        const std::map<std::string, std::string> before = ColorFolder();
        // Recovery is for runs whose owner is gone, so the journal is written under this owner
        // instead of lives.Self().
        const RunOwner dead{77, 1};
        std::map<std::string, std::string> after;
        {
            RunJournal journal(files, kJournal, dead, lives.Here(), "KSR.exe");
            journal.SetToolFolder(kTool);
            // Held by pointer so that the library can be ended at a chosen moment, after the fault
            // is armed and while the journal it uses still exists.
            auto library =
                std::make_unique<SchemeLibrary>(files, tool, SnapshotCare{&journal, 20}, 2);
            ASSERT_TRUE(library->Create("Night.CLR", kBlue, false).Done);
            ASSERT_TRUE(library->Rename("Blue.CLR", "Sky.CLR").Done);
            ASSERT_TRUE(library->Delete("Default.CLR").Done);
            after = ColorFolder();
            // Snapshots go either way: none is left to find.
            for (auto it = after.begin(); it != after.end();) {
                // Erasing returns the next element, so the loop header does not advance the
                // iterator itself.
                it = it->first.rfind("KSR", 0) == 0 ? after.erase(it) : std::next(it);
            }
            // Ending the library normally would settle its work on disk. With the fault armed
            // first, the files and the journal stay as a killed process leaves them.
            files.Arm(FaultyFiles::Fault::Stop, 1);
            library.reset();
        }
        // File access has to work again before recovery reads the journal, and not sooner, as the
        // journal object is also destroyed under the fault.
        files.Revive();
        Recovery recovery(files, lives, kJournal);
        const std::optional<JournalFindings> found = recovery.Find();
        ASSERT_TRUE(found);
        EXPECT_THAT(found->Untrusted, IsEmpty());
        ASSERT_EQ(found->Runs.size(), 1u);
        const RecoveryOutcome outcome = putBack ? recovery.PutBack(found->Runs[0], nullptr, nullptr)
                                                : recovery.Keep(found->Runs[0], 20);
        EXPECT_THAT(outcome.NotPutBack, IsEmpty());
        std::map<std::string, std::string> now = ColorFolder();
        if (putBack) {
            EXPECT_EQ(now, before);
        } else {
            EXPECT_EQ(now, after);
        }
        // Both answers settle the run, so neither may leave a journal that would bring the
        // question up again.
        EXPECT_FALSE(files.Has(kJournal));
        // The next round starts from the folder as it was.
        files.Files.clear();
        // The map was filled before the library ran, so this lays out Default.CLR and Blue.CLR
        // afresh. Clearing took Sys.ini too, which is why it is put back below.
        for (const auto& [name, bytes] : before) {
            files.Put(kColor + "\\" + name, bytes);
        }
        files.Put(kTool + "System\\Sys.ini", "[INFO]\r\nTitle=T\r\n");
    }
}

// Steps on one scheme after another (made, then renamed; renamed twice,
// then deleted): recovery takes them back last first, each from where the
// one after it left the scheme.
TEST_F(LibraryFixture, RecoveryTakesBackStepsOnOneSchemeLastFirst) {
    const std::map<std::string, std::string> before = ColorFolder();
    {
        RunJournal journal(files, kJournal, {77, 1}, lives.Here(), "KSR.exe");
        journal.SetToolFolder(kTool);
        auto library = std::make_unique<SchemeLibrary>(files, tool, SnapshotCare{&journal, 20}, 2);
        // Two chains: Night.CLR is made and becomes Dusk.CLR; Blue.CLR becomes Sky.CLR, then
        // Sea.CLR, and is deleted.
        ASSERT_TRUE(library->Create("Night.CLR", kBlue, false).Done);
        ASSERT_TRUE(library->Rename("Night.CLR", "Dusk.CLR").Done);
        ASSERT_TRUE(library->Rename("Blue.CLR", "Sky.CLR").Done);
        ASSERT_TRUE(library->Rename("Sky.CLR", "Sea.CLR").Done);
        ASSERT_TRUE(library->Delete("Sea.CLR").Done);
        files.Arm(FaultyFiles::Fault::Stop, 1);
        library.reset();
    }
    files.Revive();
    Recovery recovery(files, lives, kJournal);
    const std::optional<JournalFindings> found = recovery.Find();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Runs.size(), 1u);
    // The way back is Sea.CLR restored, then renamed to Sky.CLR and to Blue.CLR, then Dusk.CLR to
    // Night.CLR, which is removed. Starting with the first step would look for a Night.CLR that is
    // not there under that name.
    const RecoveryOutcome outcome = recovery.PutBack(found->Runs[0], nullptr, nullptr);
    EXPECT_THAT(outcome.NotPutBack, IsEmpty());
    EXPECT_EQ(ColorFolder(), before);
    EXPECT_FALSE(files.Has(kJournal));
}

} // namespace
} // namespace ksr
