// The run journal: what it says must survive being read back by another
// process, several runs must share it without losing each other's records,
// and IniFile must be in it before the file it guards is first changed.
#include "settings/RunJournal.h"
#include "settings/IniFile.h"

#include "FaultyFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ksr {
namespace {

using test::FakeFiles;
using test::FakeLives;
using ::testing::HasSubstr;

const std::string kFolder = "C:\\Tool\\System";
const std::string kAppcfg = kFolder + "\\Appcfg.ini";
const std::string kJournal = "C:\\KSR\\KSR.journal";
// Ends in CRLF, so the last test can compare the whole file byte for byte and show that one digit
// changed and nothing else did.
const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n";

// Builds a record for any path. The fixed Id matters where a record goes straight through
// FormatJournal; one handed to AddFile is addressed afterwards by the id that AddFile returns.
FileRecord Record(const std::string& path, const std::string& snapshot) {
    FileRecord record;
    record.Id = 3;
    record.BackupMode = 1;
    record.Existed = false;
    record.Filled = true;
    record.Modified = true;
    // One hash starts with a zero digit and the other has its top bit set, so a dropped leading
    // zero or a signed conversion would show up in the round trip.
    record.Written = {0x0123456789abcdefu, 0xfedcba9876543210u};
    record.Path = path;
    record.Snapshot = snapshot;
    return record;
}

// Formats two runs and parses the text again. The first run fills the optional parts; the second
// has no Since, no window record and no hashes, so what is absent must come back absent rather
// than as a default.
TEST(RunJournalText, ReadsBackEveryFieldOfEveryRun) {
    RunRecord first;
    first.Owner = {4242, 133510000000000000u};
    first.Since = "2024/05/01 10:20:30";
    first.Program = "KSR.exe";
    // A path with a double-byte character whose second byte is '\' (0x5C).
    first.Files.push_back(Record("C:\\\x95\x5c\\Appcfg.ini", "C:\\\x95\x5c\\KSR1A.tmp"));
    // The states stand in the order Style, ToolBar, TabBar, TickerBar. All four values differ, so
    // a swapped pair or a lost minus sign is noticed.
    first.Windows = WindowRecord{"C:\\Tool\\", "Title [1]", "Zavaz-Ozi", {1, 0, -1, 2}};
    RunRecord second;
    second.Owner = {7, 1};
    second.Program = "ksrctl";
    second.Files.push_back(Record(kAppcfg, kFolder + "\\KSR1B.tmp"));
    // An empty hash list must not come back as a list with one zero hash.
    second.Files.back().Written.clear();

    const std::optional<std::string> text = FormatJournal({first, second});
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, HasSubstr("run\tpid=4242\tstart=133510000000000000\t"));
    const std::vector<RunRecord> back = ParseJournal(*text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Owner, first.Owner);
    EXPECT_EQ(back[0].Since, first.Since);
    EXPECT_EQ(back[0].Program, "KSR.exe");
    ASSERT_EQ(back[0].Files.size(), 1u);
    const FileRecord& file = back[0].Files[0];
    EXPECT_EQ(file.Id, 3);
    EXPECT_EQ(file.BackupMode, 1);
    EXPECT_FALSE(file.Existed);
    EXPECT_TRUE(file.Filled);
    EXPECT_TRUE(file.Modified);
    EXPECT_EQ(file.Written, first.Files[0].Written);
    EXPECT_EQ(file.Path, first.Files[0].Path);
    EXPECT_EQ(file.Snapshot, first.Files[0].Snapshot);
    ASSERT_TRUE(back[0].Windows);
    EXPECT_EQ(back[0].Windows->ToolTitle, "Title [1]");
    EXPECT_EQ(back[0].Windows->ToolModule, "Zavaz-Ozi");
    EXPECT_EQ(back[0].Windows->States.TabBar, -1);
    EXPECT_EQ(back[0].Windows->States.TickerBar, 2);
    EXPECT_TRUE(back[1].Files[0].Written.empty());
    EXPECT_FALSE(back[1].Windows);
}

// Damaged lines are dropped one at a time and the rest is still used: of six lines, the run 5/6
// and file 4 remain. The last file line counts without a line end because it names no run of its
// own and belongs to the block above it. A record that names its run by pid and start must be
// ended, as the next two tests show.
TEST(RunJournalText, SkipsWhatItCannotReadAndRefusesWhatItCannotCarry) {
    const std::vector<RunRecord> runs =
        ParseJournal("file\tid=1\tpath=C:\\orphan\tcopy=x\r\n" // before any run
                     "run\tpid=abc\tstart=1\r\n"               // not a number
                     "run\tpid=5\tstart=6\n"                   // LF alone
                     "file\tid=2\tcopy=C:\\x.tmp\r\n"          // no path
                     "something else\r\n"
                     "file\tid=4\tpath=C:\\a.ini\tcopy=C:\\KSR1.tmp");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Owner, (RunOwner{5, 6}));
    ASSERT_EQ(runs[0].Files.size(), 1u);
    EXPECT_EQ(runs[0].Files[0].Id, 4);
    // What is not said is taken the careful way: modified, so kept.
    EXPECT_TRUE(runs[0].Files[0].Modified);

    // A tab separates the fields, so the title would be read back as "a" followed by a stray field
    // "b". FormatJournal then returns no text at all instead of a journal that says something
    // else.
    RunRecord tabbed;
    tabbed.Windows = WindowRecord{"C:\\Tool\\", "a\tb", "", {}};
    EXPECT_FALSE(FormatJournal({tabbed}));
}

// A wrote line adds a hash to a file already recorded. It must match on pid, start and id, carry
// all 16 hex digits and end its line; an append that was cut off could otherwise pass for a
// different, valid hash. Of the five lines here just the one with bb qualifies.
TEST(RunJournalText, AWroteLineCountsOnlyWholeAndForItsOwnRecord) {
    const std::string block = "run\tpid=5\tstart=6\r\n"
                              "file\tid=1\tmodified=1\twritten=00000000000000aa\t"
                              "path=C:\\a.ini\tcopy=C:\\KSR1.tmp\r\n";
    const std::vector<RunRecord> runs = ParseJournal(
        block + "wrote\tpid=5\tstart=6\tid=1\thash=00000000000000bb\r\n"
                "wrote\tpid=7\tstart=6\tid=1\thash=00000000000000cc\r\n" // another run
                "wrote\tpid=5\tstart=6\tid=2\thash=00000000000000dd\r\n" // no such file
                "wrote\tpid=5\tstart=6\tid=1\thash=ee\r\n"               // cut hash
                "wrote\tpid=5\tstart=6\tid=1\thash=00000000000000ff");   // no line end
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Files.size(), 1u);
    // The order is oldest first: aa from the block, then bb from the appended line. Other tests
    // rely on this when they take back() as the newest content.
    EXPECT_EQ(runs[0].Files[0].Written, (std::vector<ContentHash>{0xaa, 0xbb}));
    // A rewrite folds the appended contents into the record.
    const std::optional<std::string> text = FormatJournal(runs);
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, ::testing::Not(HasSubstr("wrote")));
    // Hashes are joined by commas and padded to 16 digits, the same width the parser demands.
    EXPECT_THAT(*text, HasSubstr("written=00000000000000aa,00000000000000bb"));
}

// Records that carry pid and start go to the run they name, not to the block they follow. The last
// block here is run 7, so going by position would give it everything; instead it stays empty and
// run 5 gets the lines.
TEST(RunJournalText, AnAppendedRecordJoinsTheRunItNamesOnlyWhenWhole) {
    const std::string blocks = "run\tpid=5\tstart=6\r\n"
                               "file\tid=1\tmodified=0\tpath=C:\\a.ini\tcopy=C:\\KSR1.tmp\r\n"
                               "run\tpid=7\tstart=8\r\n";
    const std::vector<RunRecord> runs = ParseJournal(
        blocks + "file\tpid=5\tstart=6\tid=2\tpath=C:\\b.ini\tcopy=C:\\KSR2.tmp\r\n"
                 "windows\tpid=5\tstart=6\tfolder=C:\\Tool\\\tstyle=1\r\n"
                 "file\tpid=5\tstart=6\tid=1\tmodified=1\tpath=C:\\a.ini\tcopy=C:\\KSR1.tmp\r\n"
                 "file\tpid=9\tstart=9\tid=3\tpath=C:\\c.ini\tcopy=C:\\KSR3.tmp\r\n" // no run
                 "file\tpid=5\tstart=6\tid=4\tpath=C:\\d.ini\tcopy=C:\\KSR4.tmp");   // cut short
    ASSERT_EQ(runs.size(), 2u);
    // Ids 1 and 2. The later line for id 1 replaces the earlier one in its place, id 3 names a run
    // that does not exist, and id 4 has no line end.
    ASSERT_EQ(runs[0].Files.size(), 2u);
    EXPECT_TRUE(runs[0].Files[0].Modified); // replaced by its later record
    EXPECT_EQ(runs[0].Files[1].Path, "C:\\b.ini");
    ASSERT_TRUE(runs[0].Windows);
    EXPECT_EQ(runs[0].Windows->States.Style, 1);
    EXPECT_TRUE(runs[1].Empty());
    // A rewrite carries every record inside its block.
    const std::optional<std::string> text = FormatJournal(runs);
    ASSERT_TRUE(text);
    // Run 7 has no records and is still written, so leaving out empty blocks is not
    // FormatJournal's doing.
    EXPECT_EQ(ParseJournal(*text).size(), 2u);
    EXPECT_THAT(*text, ::testing::Not(HasSubstr("file\tpid=")));
}

// Several RunJournal objects on the same FakeFiles play the part of separate processes: what they
// know of each other comes from the journal's bytes.
class RunJournalShared : public ::testing::Test {
protected:
    RunJournalShared() { files.Folders.insert("C:\\KSR"); }
    FakeFiles files;
};

// Each journal changes its own block and must leave the other's as it was. The file goes away with
// the last record of the last run, so a journal that exists means some run still has something to
// put back.
TEST_F(RunJournalShared, TwoRunsKeepTheirOwnBlocksAndTheLastOneOutRemovesTheFile) {
    RunJournal one(files, kJournal, {1, 10}, "KSR.exe");
    RunJournal two(files, kJournal, {2, 20}, "ksrctl");
    const int a = one.AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp"));
    const int b = two.AddFile(Record(kAppcfg, kFolder + "\\KSR2.tmp"));
    // 0 is AddFile's answer when nothing could be recorded, so it can never be a real id.
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    // By now the other run's block is in the file too; the window record must still end up with
    // run 1.
    ASSERT_TRUE(one.SetWindows({"C:\\Tool\\", "T", "E", {1, 1, 1, 1}}));

    std::vector<RunRecord> runs = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Owner, (RunOwner{1, 10}));
    EXPECT_TRUE(runs[0].Windows);
    EXPECT_EQ(runs[1].Files[0].Snapshot, kFolder + "\\KSR2.tmp");
    // The test never gave a time; the journal filled it in itself.
    EXPECT_NE(runs[0].Since, "");

    ASSERT_TRUE(one.RemoveFile(a));
    // The run is empty only when both its file record and its window record are gone.
    ASSERT_TRUE(one.RemoveWindows());
    runs = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(runs.size(), 1u); // an empty block goes
    EXPECT_EQ(runs[0].Owner, (RunOwner{2, 20}));

    ASSERT_TRUE(two.RemoveFile(b));
    EXPECT_FALSE(files.Has(kJournal));
}

// A run's first record creates its block with a whole-file write; the later ones are added at the
// end, which costs no rewrite. A rewrite by another run has to read those added lines and carry
// them along, or they would be lost.
TEST_F(RunJournalShared, RecordsAfterTheFirstAreAppendedAndSurviveAnotherRunsRewrite) {
    RunJournal one(files, kJournal, {1, 10}, "KSR.exe");
    RunJournal two(files, kJournal, {2, 20}, "ksrctl");
    ASSERT_NE(one.AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp")), 0); // makes the block
    const int rewrites = files.Writes;
    ASSERT_NE(one.AddFile(Record(kFolder + "\\Blue.CLR", kFolder + "\\KSR2.tmp")), 0);
    ASSERT_TRUE(one.SetWindows({"C:\\Tool\\", "T", "E", {1, 0, 1, 1}}));
    EXPECT_EQ(files.Writes, rewrites);
    EXPECT_EQ(files.Appends, 2);

    // Another run's rewrite keeps them, folded into this run's block.
    ASSERT_NE(two.AddFile(Record(kAppcfg, kFolder + "\\KSR3.tmp")), 0);
    // This record comes after the other run's block exists and must still become the third file of
    // run 1.
    ASSERT_NE(one.AddFile(Record(kFolder + "\\Red.CLR", kFolder + "\\KSR4.tmp")), 0);
    const std::vector<RunRecord> runs = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].Files.size(), 3u);
    EXPECT_EQ(runs[0].Files[2].Snapshot, kFolder + "\\KSR4.tmp");
    ASSERT_TRUE(runs[0].Windows);
    EXPECT_EQ(runs[0].Windows->States.ToolBar, 0);
    EXPECT_EQ(runs[1].Files.size(), 1u);
}

// If a failed read were taken for an empty journal, the next write would wipe out run 9's record
// and with it the way to its snapshot. So both calls must fail and leave the file alone.
TEST_F(RunJournalShared, AJournalThatCannotBeReadIsNeverReplaced) {
    files.Put(kJournal, "run\tpid=9\tstart=9\r\nfile\tid=1\tpath=C:\\a.ini\tcopy=C:\\K.tmp\r\n");
    RunJournal mine(files, kJournal, {1, 10}, "KSR.exe");
    files.FailRead = FileError::SharingViolation;
    EXPECT_EQ(mine.AddFile(Record(kAppcfg, "x")), 0);
    EXPECT_FALSE(mine.SetWindows({"C:\\Tool\\", "T", "E", {}}));
    files.FailRead = FileError::None;
    EXPECT_EQ(ParseJournal(files.BytesOf(kJournal)).size(), 1u);
    // A record that did not reach the file is not kept in memory either, so Own() never claims
    // more than the journal says.
    EXPECT_TRUE(mine.Own().Empty());
}

// Checks, at each write of the settings file, that the journal already
// names the content about to be written.
class WatchedFiles : public FakeFiles {
public:
    using FakeFiles::FakeFiles;
    // Checked along with RecordedFirst, which starts out true and would also hold if no write had
    // been seen.
    int WritesSeen = 0;
    bool RecordedFirst = true;
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override {
        if (path == kAppcfg) {
            ++WritesSeen;
            // The journal is read before the write is passed on, so this is what another process
            // would find if the run died at this point.
            const std::vector<RunRecord> runs = ParseJournal(BytesOf(kJournal));
            const bool named = runs.size() == 1 && runs[0].Files.size() == 1 &&
                               runs[0].Files[0].Modified &&
                               runs[0].Files[0].Written.back() == HashOf(bytes);
            // Once false it stays false: a later good write cannot hide an earlier bad one.
            RecordedFirst = RecordedFirst && named;
        }
        return FakeFiles::WriteWholeFile(path, bytes);
    }
};

// Follows one record through its life: made unmodified along with the snapshot, marked modified
// before the first write, given a hash before every write, set back by Restore and removed by
// Release.
TEST(IniFileInJournal, IsRecordedBeforeEachWriteUntilRelease) {
    WatchedFiles files({kFolder, "C:\\KSR"});
    files.Put(kAppcfg, kOpening);
    FakeLives lives;
    RunJournal journal(files, kJournal, lives.Self(), "KSR.exe");
    IniFile ini(files, kAppcfg, 2, {&journal, 0});
    ASSERT_TRUE(ini.JournalRecorded());
    std::vector<RunRecord> runs = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Files.size(), 1u);
    EXPECT_EQ(runs[0].Files[0].Snapshot, ini.SnapshotFile());
    EXPECT_TRUE(runs[0].Files[0].Filled);
    EXPECT_FALSE(runs[0].Files[0].Modified);

    ini.WriteInteger("GLOBAL", "IsMDI", 0);
    ini.WriteInteger("GLOBAL", "IsMDI", 1);
    ini.WriteString("GLOBAL", "COLOR", "Blue");
    EXPECT_EQ(files.WritesSeen, 3);
    EXPECT_TRUE(files.RecordedFirst);
    // The last two contents written: the file holds one of them.
    runs = ParseJournal(files.BytesOf(kJournal));
    // The hash is recorded before the write, so if the run dies in between, the file still holds
    // the previous content. Both must be known to recognise the file as the run's own work. Of the
    // three contents written, the oldest is dropped.
    ASSERT_EQ(runs[0].Files[0].Written.size(), 2u);
    EXPECT_EQ(runs[0].Files[0].Written[1], HashOf(files.BytesOf(kAppcfg)));

    // Restore keeps the record, now unmodified: the snapshot is still needed.
    ASSERT_TRUE(ini.Restore());
    runs = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(runs[0].Files.size(), 1u);
    EXPECT_FALSE(runs[0].Files[0].Modified);

    ini.Release();
    EXPECT_FALSE(files.Has(kJournal));
}

// After the first write the record is already marked modified, so just the new hash has to be
// added. Rewriting the journal each time would make the difference below 4 instead of 2.
TEST(IniFileInJournal, LaterWritesAppendALineInsteadOfRewritingTheJournal) {
    FakeFiles files({kFolder, "C:\\KSR"});
    files.Put(kAppcfg, kOpening);
    FakeLives lives;
    RunJournal journal(files, kJournal, lives.Self(), "KSR.exe");
    IniFile ini(files, kAppcfg, 2, {&journal, 0});
    ini.WriteInteger("GLOBAL", "IsMDI", 0); // marks the record modified: a rewrite
    const int writes = files.Writes;
    ini.WriteInteger("GLOBAL", "IsMDI", 1);
    ini.WriteString("GLOBAL", "COLOR", "Blue");
    // Two writes of the file, two appends to the journal, and no rewrite.
    EXPECT_EQ(files.Writes - writes, 2);
    // This is the total since the start, so neither the constructor nor the first write appended
    // anything.
    EXPECT_EQ(files.Appends, 2);
    std::vector<RunRecord> runs = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Files[0].Written.back(), HashOf(files.BytesOf(kAppcfg)));

    // The next rewrite leaves no appended line behind.
    ASSERT_TRUE(ini.Restore());
    EXPECT_THAT(files.BytesOf(kJournal), ::testing::Not(HasSubstr("wrote")));
    ini.Release();
    EXPECT_FALSE(files.Has(kJournal));
}

// A journal that cannot be written must not stop the user's settings from being changed. The
// snapshot is still taken, and JournalRecorded() is how the caller learns that another process
// could not put the file back.
TEST(IniFileInJournal, AFileThatCouldNotBeRecordedIsStillWrittenAndSaysSo) {
    FakeFiles files({kFolder, "C:\\KSR"});
    files.Put(kAppcfg, kOpening);
    files.Put(kJournal, "unreadable");
    FakeLives lives;
    RunJournal journal(files, kJournal, lives.Self(), "KSR.exe");
    // Both switches are set for the journal alone; the settings file and its snapshot stay
    // writable.
    files.Refused.insert(kJournal);
    files.Files[kJournal].ReadOnly = true;
    IniFile ini(files, kAppcfg, 2, {&journal, 0});
    EXPECT_TRUE(ini.SnapshotReady());
    EXPECT_FALSE(ini.JournalRecorded());
    ini.WriteInteger("GLOBAL", "IsMDI", 0);
    EXPECT_EQ(files.BytesOf(kAppcfg), "[GLOBAL]\r\nIsMDI=0\r\n");
}

} // namespace
} // namespace ksr
