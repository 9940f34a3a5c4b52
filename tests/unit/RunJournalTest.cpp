// The run journal: what it says must survive being read back by another
// process, several runs must share it without losing each other's records,
// and IniFile must be in it before the file it guards is first changed.
#include "settings/RunJournal.h"
#include "settings/IniFile.h"

#include "FaultyFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace ksr {
namespace {

using test::FakeFiles;
using test::FakeLives;
using ::testing::HasSubstr;

const std::string kTool = "C:\\Tool\\";
const std::string kFolder = "C:\\Tool\\System";
const std::string kAppcfg = kFolder + "\\Appcfg.ini";
const std::string kJournal = "C:\\KSR\\KSR.journal";
// Ends in CRLF, so the last test can compare the whole file byte for byte and show that one digit
// changed and nothing else did.
const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n";

const RunPlace kHere{"PC", "test:1"};

// A journal's text from its lines, each signed as the program signs it.
std::string Journal(const std::vector<std::string>& lines) {
    std::string text = SignedJournalLine("journal\tversion=2\tprogram=C:\\KSR\\") + "\r\n";
    for (const std::string& line : lines) {
        text += SignedJournalLine(line) + "\r\n";
    }
    return text;
}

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

TEST(RunJournalText, ReadsBackEveryFieldOfEveryRun) {
    RunRecord first;
    first.Owner = {4242, 133510000000000000u};
    first.Place = {"TRADER-PC", "windows:a935213a"};
    first.ToolFolder = "C:\\\x95\x5c\\";
    first.Since = "2024/05/01 10:20:30";
    first.Program = "KSR.exe";
    // A path with a double-byte character whose second byte is '\' (0x5C).
    first.Files.push_back(Record("C:\\\x95\x5c\\Appcfg.ini", "C:\\\x95\x5c\\KSR1A.tmp"));
    first.Files.back().SnapshotHash = 0x1122334455667788u;
    first.Files.back().Temp = "C:\\\x95\x5c\\KSW0A0B0C0D.tmp";
    first.Windows = WindowRecord{"C:\\Tool\\", "Title [1]", "Zavaz-Ozi", {1, 0, -1, 2}};
    RunRecord second;
    second.Owner = {7, 1};
    second.Program = "ksrctl";
    second.Files.push_back(Record(kAppcfg, kFolder + "\\KSR1B.tmp"));
    second.Files.back().Written.clear();
    JournalText journal;
    journal.Version = kJournalVersion;
    journal.ProgramFolder = "C:\\KSR\\";
    journal.Runs = {first, second};

    const std::optional<std::string> text = FormatJournal(journal);
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, HasSubstr("run\tpid=4242\tstart=133510000000000000\t"));
    const JournalText back = ParseJournal(*text);
    EXPECT_TRUE(back.Damaged.empty());
    EXPECT_TRUE(back.OursIn("C:\\KSR"));
    EXPECT_TRUE(back.OursIn("c:/ksr/"));
    EXPECT_FALSE(back.OursIn("D:\\Copy\\KSR\\"));
    ASSERT_EQ(back.Runs.size(), 2u);
    const RunRecord& run = back.Runs[0];
    EXPECT_EQ(run.Owner, first.Owner);
    EXPECT_EQ(run.Place, first.Place);
    EXPECT_EQ(run.ToolFolder, first.ToolFolder);
    EXPECT_EQ(run.Since, first.Since);
    EXPECT_EQ(run.Program, "KSR.exe");
    ASSERT_EQ(run.Files.size(), 1u);
    const FileRecord& file = run.Files[0];
    EXPECT_EQ(file.Id, 3);
    EXPECT_EQ(file.BackupMode, 1);
    EXPECT_FALSE(file.Existed);
    EXPECT_TRUE(file.Filled);
    EXPECT_TRUE(file.Modified);
    EXPECT_EQ(file.Written, first.Files[0].Written);
    EXPECT_EQ(file.Path, first.Files[0].Path);
    EXPECT_EQ(file.Snapshot, first.Files[0].Snapshot);
    EXPECT_EQ(file.SnapshotHash, first.Files[0].SnapshotHash);
    EXPECT_EQ(file.Temp, first.Files[0].Temp);
    ASSERT_TRUE(run.Windows);
    EXPECT_EQ(run.Windows->ToolTitle, "Title [1]");
    EXPECT_EQ(run.Windows->ToolModule, "Zavaz-Ozi");
    EXPECT_EQ(run.Windows->States.TabBar, -1);
    EXPECT_EQ(run.Windows->States.TickerBar, 2);
    EXPECT_TRUE(back.Runs[1].Files[0].Written.empty());
    EXPECT_FALSE(back.Runs[1].Files[0].SnapshotHash);
    EXPECT_FALSE(back.Runs[1].Windows);
}

TEST(RunJournalText, SkipsWhatItCannotReadAndRefusesWhatItCannotCarry) {
    const JournalText journal =
        ParseJournal(Journal({"file\tid=1\tpath=C:\\orphan\tcopy=x", // before any run
                              "run\tpid=abc\tstart=1",               // not a number
                              "run\tpid=5\tstart=6",
                              "file\tid=2\tcopy=C:\\x.tmp", // no path
                              "something else", "file\tid=4\tpath=C:\\a.ini\tcopy=C:\\KSR1.tmp"}));
    EXPECT_TRUE(journal.Damaged.empty());
    ASSERT_EQ(journal.Runs.size(), 1u);
    EXPECT_EQ(journal.Runs[0].Owner, (RunOwner{5, 6}));
    ASSERT_EQ(journal.Runs[0].Files.size(), 1u);
    EXPECT_EQ(journal.Runs[0].Files[0].Id, 4);
    // What is not said is taken the careful way: modified, so kept.
    EXPECT_TRUE(journal.Runs[0].Files[0].Modified);
    // A journal that says no version is none of this one's.
    EXPECT_EQ(ParseJournal(SignedJournalLine("run\tpid=5\tstart=6") + "\r\n").Version, 0);

    JournalText tabbed;
    RunRecord run;
    run.Windows = WindowRecord{"C:\\Tool\\", "a\tb", "", {}};
    tabbed.Runs = {run};
    EXPECT_FALSE(FormatJournal(tabbed));
}

// Lines that lost their ends, were cut short or changed are known as such by
// their checksums: none is read as a record, each is kept as it is, and what
// they still say of files is picked out of them.
TEST(RunJournalText, DamagedLinesAreKeptAndWhatTheySayOfFilesIsSalvaged) {
    const std::string whole =
        Journal({"run\tpid=5\tstart=6\tcomputer=PC\tspace=s\ttool=C:\\Tool\\",
                 "file\tpath=C:\\Tool\\Color\\Blue.CLR\tid=1\tcopy=C:\\Tool\\Color\\KSR42F.tmp\t"
                 "copyhash=00000000000000aa\ttemp=-\tmodified=1",
                 "file\tpath=C:\\Tool\\System\\Appcfg.ini\tid=2\t"
                 "copy=C:\\Tool\\System\\KSR1.tmp\tcopyhash=00000000000000bb"});
    std::string joined; // every line end lost
    for (const char c : whole) {
        if (c != '\r' && c != '\n') {
            joined += c;
        }
    }
    const std::string cut = whole.substr(0, whole.size() - 30); // the last line cut short
    std::string changed = whole;
    changed[changed.find("modified=1") + 9] = '0';

    const std::pair<std::string, const char*> cases[] = {{joined, "C:\\Tool\\Color\\Blue.CLR"},
                                                         {cut, "C:\\Tool\\System\\Appcfg.ini"},
                                                         {changed, "C:\\Tool\\Color\\Blue.CLR"}};
    for (const auto& [damaged, unread] : cases) {
        const JournalText journal = ParseJournal(damaged);
        EXPECT_EQ(journal.Damaged.size(), 1u);
        for (const RunRecord& run : journal.Runs) {
            for (const FileRecord& file : run.Files) {
                EXPECT_NE(file.Path, unread) << "a damaged line was read";
            }
        }
        const std::optional<std::string> again = FormatJournal(journal);
        ASSERT_TRUE(again);
        EXPECT_EQ(ParseJournal(*again).Damaged, journal.Damaged);
    }
    const JournalText lost = ParseJournal(joined);
    EXPECT_TRUE(lost.Runs.empty());
    ASSERT_EQ(lost.Salvaged.size(), 2u);
    EXPECT_EQ(lost.Salvaged[0].Path, "C:\\Tool\\Color\\Blue.CLR");
    EXPECT_EQ(lost.Salvaged[0].Snapshot, "C:\\Tool\\Color\\KSR42F.tmp");
    EXPECT_EQ(lost.Salvaged[0].SnapshotHash, 0xaau);
    EXPECT_EQ(lost.Salvaged[1].Snapshot, "C:\\Tool\\System\\KSR1.tmp");
    EXPECT_EQ(lost.Salvaged[1].SnapshotHash, 0xbbu);
}

TEST(RunJournalText, AWroteLineCountsOnlyWholeAndForItsOwnRecord) {
    const std::vector<std::string> block = {"run\tpid=5\tstart=6",
                                            "file\tid=1\tmodified=1\twritten=00000000000000aa\t"
                                            "path=C:\\a.ini\tcopy=C:\\KSR1.tmp"};
    std::vector<std::string> lines = block;
    lines.insert(lines.end(), {"wrote\tpid=5\tstart=6\tid=1\thash=00000000000000bb",
                               "wrote\tpid=7\tstart=6\tid=1\thash=00000000000000cc", // another run
                               "wrote\tpid=5\tstart=6\tid=2\thash=00000000000000dd", // no such file
                               "wrote\tpid=5\tstart=6\tid=1\thash=ee"});             // cut hash
    const std::string text = Journal(lines) + "wrote\tpid=5\tstart=6\tid=1\thash=00000000000000ff";
    const JournalText journal = ParseJournal(text);
    ASSERT_EQ(journal.Runs.size(), 1u);
    ASSERT_EQ(journal.Runs[0].Files.size(), 1u);
    EXPECT_EQ(journal.Runs[0].Files[0].Written, (std::vector<ContentHash>{0xaa, 0xbb}));
    EXPECT_EQ(journal.Damaged.size(), 1u); // the line without an end
    // A rewrite folds the appended contents into the record.
    const std::optional<std::string> again = FormatJournal(journal);
    ASSERT_TRUE(again);
    EXPECT_THAT(*again, HasSubstr("written=00000000000000aa,00000000000000bb"));
    EXPECT_EQ(ParseJournal(*again).Runs[0].Files[0].Written, journal.Runs[0].Files[0].Written);
}

TEST(RunJournalText, AnAppendedRecordJoinsTheRunItNamesOnlyWhenWhole) {
    const std::string text =
        Journal({"run\tpid=5\tstart=6", "file\tid=1\tmodified=0\tpath=C:\\a.ini\tcopy=C:\\KSR1.tmp",
                 "run\tpid=7\tstart=8",
                 "file\tpid=5\tstart=6\tid=2\tpath=C:\\b.ini\tcopy=C:\\KSR2.tmp",
                 "windows\tpid=5\tstart=6\tfolder=C:\\Tool\\\tstyle=1",
                 "file\tpid=5\tstart=6\tid=1\tmodified=1\tpath=C:\\a.ini\tcopy=C:\\KSR1.tmp",
                 "file\tpid=9\tstart=9\tid=3\tpath=C:\\c.ini\tcopy=C:\\KSR3.tmp"}) + // no run
        "file\tpid=5\tstart=6\tid=4\tpath=C:\\d.ini\tcopy=C:\\KSR4.tmp";             // cut short
    const JournalText journal = ParseJournal(text);
    const std::vector<RunRecord>& runs = journal.Runs;
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].Files.size(), 2u);
    EXPECT_TRUE(runs[0].Files[0].Modified); // replaced by its later record
    EXPECT_EQ(runs[0].Files[1].Path, "C:\\b.ini");
    ASSERT_TRUE(runs[0].Windows);
    EXPECT_EQ(runs[0].Windows->States.Style, 1);
    EXPECT_TRUE(runs[1].Empty());
    // A rewrite carries every record inside its block.
    const std::optional<std::string> again = FormatJournal(journal);
    ASSERT_TRUE(again);
    const JournalText reread = ParseJournal(*again);
    EXPECT_EQ(reread.Runs.size(), 2u);
    // Only the line cut short stays as it was, for recovery to look at.
    EXPECT_EQ(reread.Damaged, journal.Damaged);
    EXPECT_EQ(again->find("file\tpid="), again->rfind("file\tpid="));
}

class RunJournalShared : public ::testing::Test {
protected:
    RunJournalShared() { files.Folders.insert("C:\\KSR"); }

    // A run's journal working on the tool's files.
    std::unique_ptr<RunJournal> Run(RunOwner owner, const char* program) {
        auto journal = std::make_unique<RunJournal>(files, kJournal, owner, kHere, program);
        journal->SetToolFolder(kTool);
        return journal;
    }
    std::vector<RunRecord> Runs() const { return ParseJournal(files.BytesOf(kJournal)).Runs; }

    FakeFiles files;
};

TEST_F(RunJournalShared, TwoRunsKeepTheirOwnBlocksAndTheLastOneOutRemovesTheFile) {
    const auto one = Run({1, 10}, "KSR.exe");
    const auto two = Run({2, 20}, "ksrctl");
    const int a = one->AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp"));
    const int b = two->AddFile(Record(kAppcfg, kFolder + "\\KSR2.tmp"));
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_TRUE(one->SetWindows({kTool, "T", "E", {1, 1, 1, 1}}));

    std::vector<RunRecord> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Owner, (RunOwner{1, 10}));
    EXPECT_EQ(runs[0].Place, kHere);
    EXPECT_EQ(runs[0].ToolFolder, kTool);
    EXPECT_TRUE(runs[0].Windows);
    EXPECT_EQ(runs[1].Files[0].Snapshot, kFolder + "\\KSR2.tmp");
    EXPECT_NE(runs[0].Since, "");
    EXPECT_TRUE(ParseJournal(files.BytesOf(kJournal)).OursIn("C:\\KSR\\"));

    ASSERT_TRUE(one->RemoveFile(a));
    ASSERT_TRUE(one->RemoveWindows());
    runs = Runs();
    ASSERT_EQ(runs.size(), 1u); // an empty block goes
    EXPECT_EQ(runs[0].Owner, (RunOwner{2, 20}));

    ASSERT_TRUE(two->RemoveFile(b));
    EXPECT_FALSE(files.Has(kJournal));
}

TEST_F(RunJournalShared, RecordsAfterTheFirstAreAppendedAndSurviveAnotherRunsRewrite) {
    const auto one = Run({1, 10}, "KSR.exe");
    const auto two = Run({2, 20}, "ksrctl");
    ASSERT_NE(one->AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp")), 0); // makes the block
    const int rewrites = files.Writes;
    ASSERT_NE(one->AddFile(Record(kFolder + "\\Blue.CLR", kFolder + "\\KSR2.tmp")), 0);
    ASSERT_TRUE(one->SetWindows({kTool, "T", "E", {1, 0, 1, 1}}));
    EXPECT_EQ(files.Writes, rewrites);
    // On disk: they vouch for a snapshot and the first window states.
    EXPECT_EQ(files.Appends, 2);
    EXPECT_EQ(files.CachedAppends, 0);

    // Another run's rewrite keeps them, folded into this run's block.
    ASSERT_NE(two->AddFile(Record(kAppcfg, kFolder + "\\KSR3.tmp")), 0);
    ASSERT_NE(one->AddFile(Record(kFolder + "\\Red.CLR", kFolder + "\\KSR4.tmp")), 0);
    const JournalText journal = ParseJournal(files.BytesOf(kJournal));
    EXPECT_TRUE(journal.Damaged.empty());
    ASSERT_EQ(journal.Runs.size(), 2u);
    ASSERT_EQ(journal.Runs[0].Files.size(), 3u);
    EXPECT_EQ(journal.Runs[0].Files[2].Snapshot, kFolder + "\\KSR4.tmp");
    ASSERT_TRUE(journal.Runs[0].Windows);
    EXPECT_EQ(journal.Runs[0].Windows->States.ToolBar, 0);
    EXPECT_EQ(journal.Runs[1].Files.size(), 1u);
}

TEST_F(RunJournalShared, AnAppendAfterALineCutShortStartsALineOfItsOwn) {
    const auto one = Run({1, 10}, "KSR.exe");
    ASSERT_NE(one->AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp")), 0);
    files.Files[kJournal].Bytes += "wrote\tpid=1\tstart=10\tid=1\tha"; // a crash mid-append
    ASSERT_NE(one->AddFile(Record(kFolder + "\\Blue.CLR", kFolder + "\\KSR2.tmp")), 0);
    const JournalText journal = ParseJournal(files.BytesOf(kJournal));
    ASSERT_EQ(journal.Runs.size(), 1u);
    EXPECT_EQ(journal.Runs[0].Files.size(), 2u);
    EXPECT_EQ(journal.Damaged.size(), 1u);
}

TEST_F(RunJournalShared, WhatIsNotThisProgramsOwnIsNeverWrittenOverOrRecorded) {
    const auto mine = Run({1, 10}, "KSR.exe");
    // A file outside the installation the run works on.
    EXPECT_EQ(mine->AddFile(Record("C:\\Users\\me\\thesis.doc", "C:\\Users\\me\\KSR1.tmp")), 0);
    EXPECT_EQ(mine->AddFile(Record(kTool + "System\\..\\..\\x.ini", kFolder + "\\KSR1.tmp")), 0);
    EXPECT_FALSE(mine->SetWindows({"C:\\Other\\", "T", "E", {}}));
    EXPECT_FALSE(files.Has(kJournal));

    // A journal that cannot be read, of another version, or carried from
    // another folder stays as it is.
    const std::string unreadable = Journal({"run\tpid=9\tstart=9", "file\tid=1\tpath=a\tcopy=b"});
    const std::string older =
        "run\tpid=9\tstart=9\r\nfile\tid=1\tpath=C:\\a.ini\tcopy=C:\\K.tmp\r\n";
    std::string carried = unreadable;
    carried.replace(carried.find("journal\t"), carried.find("\r\n") + 2,
                    SignedJournalLine("journal\tversion=2\tprogram=D:\\Old\\KSR\\") + "\r\n");
    const std::string journals[] = {unreadable, older, carried};
    for (const std::string& kept : journals) {
        files.Put(kJournal, kept);
        files.FailRead = &kept == &journals[0] ? FileError::SharingViolation : FileError::None;
        const auto other = Run({1, 10}, "KSR.exe");
        EXPECT_EQ(other->AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp")), 0);
        EXPECT_FALSE(other->SetWindows({kTool, "T", "E", {}}));
        files.FailRead = FileError::None;
        EXPECT_EQ(files.BytesOf(kJournal), kept);
        EXPECT_TRUE(other->Own().Empty());
    }
}

TEST_F(RunJournalShared, HeldRecordsAreWrittenInOneStepOrWithTheNextChange) {
    const auto one = Run({1, 10}, "KSR.exe");
    one->Hold();
    const int a = one->AddFile(Record(kAppcfg, kFolder + "\\KSR1.tmp"));
    ASSERT_NE(a, 0);
    ASSERT_NE(one->AddFile(Record(kFolder + "\\Blue.CLR", kFolder + "\\KSR2.tmp")), 0);
    ASSERT_TRUE(one->SetWindows({kTool, "T", "E", {1, 0, 1, 1}}));
    EXPECT_FALSE(files.Has(kJournal));
    ASSERT_TRUE(one->WriteHeld());
    EXPECT_EQ(files.Writes, 1);
    EXPECT_EQ(files.Appends, 0);
    std::vector<RunRecord> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Files.size(), 2u);
    EXPECT_TRUE(runs[0].Windows);

    // A change that is not an opening does not wait: it writes what is held
    // with it, so a file's record is in before the file is written.
    one->Hold();
    ASSERT_NE(one->AddFile(Record(kFolder + "\\Red.CLR", kFolder + "\\KSR3.tmp")), 0);
    FileRecord modified = *one->File(a);
    modified.Modified = true;
    ASSERT_TRUE(one->UpdateFile(modified));
    runs = Runs();
    ASSERT_EQ(runs[0].Files.size(), 3u);
    EXPECT_TRUE(runs[0].Files[0].Modified);
    EXPECT_FALSE(one->HasUnwritten());
    ASSERT_TRUE(one->WriteHeld());

    // Held records that could not be written stay held, and the next change
    // writes them.
    one->Hold();
    ASSERT_NE(one->AddFile(Record(kFolder + "\\Green.CLR", kFolder + "\\KSR4.tmp")), 0);
    files.FailLock = true; // another program holds the journal too long
    EXPECT_FALSE(one->WriteHeld());
    EXPECT_TRUE(one->HasUnwritten());
    EXPECT_EQ(Runs()[0].Files.size(), 3u);
    files.FailLock = false;
    ASSERT_TRUE(one->RemoveFile(a));
    runs = Runs();
    ASSERT_EQ(runs[0].Files.size(), 3u);
    EXPECT_EQ(runs[0].Files.back().Path, kFolder + "\\Green.CLR");
}

// Checks, at each write of the settings file, that the journal already
// names the content about to be written.
class WatchedFiles : public FakeFiles {
public:
    using FakeFiles::FakeFiles;
    int WritesSeen = 0;
    bool RecordedFirst = true;
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override {
        if (path == kAppcfg) {
            ++WritesSeen;
            const std::vector<RunRecord> runs = ParseJournal(BytesOf(kJournal)).Runs;
            const bool named = runs.size() == 1 && runs[0].Files.size() == 1 &&
                               runs[0].Files[0].Modified &&
                               runs[0].Files[0].Written.back() == HashOf(bytes);
            RecordedFirst = RecordedFirst && named;
        }
        return FakeFiles::WriteWholeFile(path, bytes);
    }
};

TEST(IniFileInJournal, IsRecordedBeforeEachWriteUntilRelease) {
    WatchedFiles files({kFolder, "C:\\KSR"});
    files.Put(kAppcfg, kOpening);
    FakeLives lives;
    RunJournal journal(files, kJournal, lives.Self(), lives.Here(), "KSR.exe");
    journal.SetToolFolder(kTool);
    IniFile ini(files, kAppcfg, 2, {&journal, 0});
    ASSERT_TRUE(ini.JournalRecorded());
    std::vector<RunRecord> runs = ParseJournal(files.BytesOf(kJournal)).Runs;
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Files.size(), 1u);
    const FileRecord& record = runs[0].Files[0];
    EXPECT_EQ(record.Snapshot, ini.SnapshotFile());
    EXPECT_TRUE(record.Filled);
    EXPECT_FALSE(record.Modified);
    // The snapshot's bytes are named by their hash, and were on disk before
    // the record said so; the write's temporary file is named before it is made.
    EXPECT_EQ(record.SnapshotHash, HashOf(kOpening));
    EXPECT_EQ(files.BytesOf(record.Snapshot), kOpening);
    EXPECT_FALSE(files.Files.at(record.Snapshot).Lost);
    EXPECT_EQ(record.Temp, SafeWriteTempName(kAppcfg));

    ini.WriteInteger("GLOBAL", "IsMDI", 0);
    ini.WriteInteger("GLOBAL", "IsMDI", 1);
    ini.WriteString("GLOBAL", "COLOR", "Blue");
    EXPECT_EQ(files.WritesSeen, 3);
    EXPECT_TRUE(files.RecordedFirst);
    // The last two contents written: the file holds one of them.
    runs = ParseJournal(files.BytesOf(kJournal)).Runs;
    ASSERT_EQ(runs[0].Files[0].Written.size(), 2u);
    EXPECT_EQ(runs[0].Files[0].Written[1], HashOf(files.BytesOf(kAppcfg)));

    // Restore keeps the record, now unmodified: the snapshot is still needed.
    ASSERT_TRUE(ini.Restore());
    runs = ParseJournal(files.BytesOf(kJournal)).Runs;
    ASSERT_EQ(runs[0].Files.size(), 1u);
    EXPECT_FALSE(runs[0].Files[0].Modified);

    ini.Release();
    EXPECT_FALSE(files.Has(kJournal));
}

TEST(IniFileInJournal, LaterWritesAppendALineInsteadOfRewritingTheJournal) {
    FakeFiles files({kFolder, "C:\\KSR"});
    files.Put(kAppcfg, kOpening);
    FakeLives lives;
    RunJournal journal(files, kJournal, lives.Self(), lives.Here(), "KSR.exe");
    journal.SetToolFolder(kTool);
    IniFile ini(files, kAppcfg, 2, {&journal, 0});
    ini.WriteInteger("GLOBAL", "IsMDI", 0); // marks the record modified: a rewrite
    const int writes = files.Writes;
    ini.WriteInteger("GLOBAL", "IsMDI", 1);
    ini.WriteString("GLOBAL", "COLOR", "Blue");
    // Two writes of the file, two appends to the journal, and no rewrite.
    // A content written needs no wait for the disk (a power cut then costs
    // a question, not a way back); the records of the snapshot do.
    EXPECT_EQ(files.Writes - writes, 2);
    EXPECT_EQ(files.CachedAppends, 2);
    EXPECT_EQ(files.Appends, 0);
    std::vector<RunRecord> runs = ParseJournal(files.BytesOf(kJournal)).Runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Files[0].Written.back(), HashOf(files.BytesOf(kAppcfg)));

    // The next rewrite leaves no appended line behind.
    ASSERT_TRUE(ini.Restore());
    EXPECT_THAT(files.BytesOf(kJournal), ::testing::Not(HasSubstr("wrote")));
    ini.Release();
    EXPECT_FALSE(files.Has(kJournal));
}

TEST(IniFileInJournal, AFileThatCouldNotBeRecordedIsStillWrittenAndSaysSo) {
    FakeFiles files({kFolder, "C:\\KSR"});
    files.Put(kAppcfg, kOpening);
    files.Put(kJournal, "unreadable");
    FakeLives lives;
    RunJournal journal(files, kJournal, lives.Self(), lives.Here(), "KSR.exe");
    journal.SetToolFolder(kTool);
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
