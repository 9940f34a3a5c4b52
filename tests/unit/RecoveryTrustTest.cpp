// Recovery acts only on what proves the program's own. A journal may come
// from another computer, another version, a copied folder or a damaged disk:
// whatever it names that fails a check is listed and left byte for byte as
// it is. A run that may still work elsewhere waits for an explicit yes; a
// damaged journal offers the snapshots it can still find; states are those
// at the moment of the answer.
#include "settings/Recovery.h"

#include "FaultyFiles.h"
#include "settings/IniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace ksr {
namespace {

using test::FakeLives;
using test::FaultyFiles;
using ::testing::IsEmpty;

const std::string kTool = "C:\\Tool\\";
const std::string kSystem = "C:\\Tool\\System";
const std::string kAppcfg = kSystem + "\\Appcfg.ini";
// Has a snapshot's kind of name and lies beside its file. Both are conditions for trust, as the
// cases ASnapshotNotNamedSo and ASnapshotElsewhere show.
const std::string kSnapshot = kSystem + "\\KSR1A.tmp";
const std::string kUser = "C:\\Users\\me";
const std::string kDocument = kUser + "\\thesis.doc";
const std::string kJournal = "C:\\KSR\\KSR.journal";
const std::string kOpening = "[GLOBAL]\r\nIsMDI=1\r\n";
const std::string kWritten = "[GLOBAL]\r\nIsMDI=0\r\n";
const RunOwner kDead{77, 1234};

// Public, because the functions in the case table get the fixture from outside the class and write
// files and journal through it.
class TrustFixture : public ::testing::Test {
public:
    // The disk as a killed run left it, plus a user's folder whose KSR1.tmp is named like a
    // snapshot but is none. A name alone must prove nothing.
    TrustFixture() : files({kSystem, kUser, "C:\\KSR"}) {
        files.Put(kTool + "System\\Sys.ini", "[INFO]\r\nTitle=T\r\n");
        files.Put(kAppcfg, kWritten);
        files.Put(kSnapshot, kOpening);
        files.Put(kDocument, "my thesis");
        files.Put(kUser + "\\KSR1.tmp", "someone's file");
    }

    // The record a run that changed Appcfg.ini and was killed leaves.
    static FileRecord Changed() {
        // The fields agree with the disk the constructor lays out, so a case that alters one of
        // them is refused for that reason and no other.
        FileRecord record;
        record.Filled = true;
        record.Modified = true;
        // The file's present bytes are among those the run wrote, which makes its state
        // ChangedByRun.
        record.Written = {HashOf(kWritten)};
        record.Path = kAppcfg;
        record.Snapshot = kSnapshot;
        record.SnapshotHash = HashOf(kOpening);
        record.Temp = SafeWriteTempName(kAppcfg);
        return record;
    }

    // The journal as a run of this program would have written it, with
    // `edit` changing its block first.
    void WriteJournal(const std::function<void(RunRecord&)>& edit,
                      const std::string& programFolder = "C:\\KSR\\") {
        RunRecord block;
        block.Owner = kDead;
        block.Place = lives.Here();
        block.ToolFolder = kTool;
        block.Since = "2027/01/01 09:00:00";
        block.Program = "KSR.exe";
        block.Files = {Changed()};
        // Runs last, on the full block, so a case can alter a single field or clear the whole list
        // of files.
        edit(block);
        JournalText journal;
        journal.Version = kJournalVersion;
        // Has to name the folder the journal lies in; ACopiedProgramFolder passes another one to
        // show what happens then.
        journal.ProgramFolder = programFolder;
        journal.Runs = {block};
        files.Put(kJournal, *FormatJournal(journal));
    }

    // Paths with their bytes, so comparing two results shows a changed, a new and a missing file
    // alike. The journal is left out, as recovery may rewrite it.
    std::map<std::string, std::string> Everything() const {
        std::map<std::string, std::string> all;
        for (const auto& [path, entry] : files.Files) {
            if (path != kJournal) {
                all[path] = entry.Bytes;
            }
        }
        return all;
    }

    FaultyFiles files;
    FakeLives lives;
};

struct UntrustedCase {
    const char* Name;
    // Lays out whatever the case needs on the disk and writes the journal.
    std::function<void(TrustFixture&)> Make;
    Distrust Why;
};

void PrintTo(const UntrustedCase& c, std::ostream* os) {
    *os << c.Name;
}

class Untrusted : public TrustFixture, public ::testing::WithParamInterface<UntrustedCase> {};

TEST_P(Untrusted, IsListedWithItsReasonAndNothingIsTouchedForIt) {
    GetParam().Make(*this);
    // Taken before recovery does anything, so the copy set aside at the end can be compared with
    // it byte for byte.
    const std::string journal = files.BytesOf(kJournal);
    const std::map<std::string, std::string> before = Everything();
    Recovery recovery(files, lives, kJournal);
    const std::optional<JournalFindings> found = recovery.Find();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Untrusted.size(), 1u);
    EXPECT_EQ(found->Untrusted[0].Why, GetParam().Why);
    // The refused record must not appear among a run's files. Both answers are given all the same,
    // with yes to the question and the last argument true, the explicit yes for a run that may be
    // alive: even that must not lift the distrust.
    for (const InterruptedRun& run : found->Runs) {
        EXPECT_THAT(run.Files, IsEmpty());
        recovery.PutBack(
            run, [](const std::string&) { return true; }, nullptr, 3, true);
        recovery.Keep(run, 3, true);
    }
    EXPECT_EQ(Everything(), before);

    // Kept aside as it was, for the user; nothing of it is left to act on.
    const std::string aside = recovery.SetAside();
    // An empty name would mean that nothing was set aside.
    ASSERT_NE(aside, "");
    EXPECT_EQ(files.BytesOf(aside), journal);
    const std::optional<JournalFindings> after = recovery.Find();
    ASSERT_TRUE(after);
    EXPECT_THAT(after->Untrusted, IsEmpty());
    EXPECT_THAT(after->Runs, IsEmpty());
    std::map<std::string, std::string> now = Everything();
    // The copy is the one new file; without it the disk has to be exactly as it was before the
    // answers.
    now.erase(aside);
    EXPECT_EQ(now, before);
}

INSTANTIATE_TEST_SUITE_P(
    Records, Untrusted,
    ::testing::Values(
        UntrustedCase{"ADocumentOutsideTheTool",
                      [](TrustFixture& fixture) {
                          // The snapshot lies beside the document and its hash fits, and the
                          // temporary name is cleared, so the folder is the one reason left to
                          // refuse. Otherwise the thesis would be overwritten with someone's file.
                          fixture.WriteJournal([](RunRecord& b) {
                              b.Files[0].Path = kDocument;
                              b.Files[0].Snapshot = kUser + "\\KSR1.tmp";
                              b.Files[0].SnapshotHash = HashOf("someone's file");
                              b.Files[0].Temp.clear();
                          });
                      },
                      Distrust::OutsideTool},
        UntrustedCase{"APathThatClimbsOut",
                      [](TrustFixture& fixture) {
                          fixture.WriteJournal([](RunRecord& b) {
                              // Begins with the tool's folder as text, yet two steps up from
                              // System reach the drive and the path ends at
                              // C:\Users\me\thesis.doc. It has to be resolved before it is
                              // compared.
                              b.Files[0].Path = kTool + "System\\..\\..\\Users\\me\\thesis.doc";
                          });
                      },
                      Distrust::OutsideTool},
        UntrustedCase{"ASnapshotElsewhere",
                      [](TrustFixture& fixture) {
                          // KSR1.tmp has the right kind of name but does not lie beside
                          // Appcfg.ini. An answer uses the snapshot up, so this one would cost the
                          // user a file.
                          fixture.WriteJournal(
                              [](RunRecord& b) { b.Files[0].Snapshot = kUser + "\\KSR1.tmp"; });
                      },
                      Distrust::SnapshotNotOurs},
        UntrustedCase{"ASnapshotNotNamedSo",
                      [](TrustFixture& fixture) {
                          // The bytes equal the real snapshot's, so the hash fits; just the name
                          // tells that this is a scheme and not a snapshot.
                          fixture.files.Put(kSystem + "\\Blue.CLR", kOpening);
                          fixture.WriteJournal(
                              [](RunRecord& b) { b.Files[0].Snapshot = kSystem + "\\Blue.CLR"; });
                      },
                      Distrust::SnapshotNotOurs},
        // What a power loss leaves of a snapshot that was not on disk.
        UntrustedCase{"AnEmptySnapshot",
                      [](TrustFixture& fixture) {
                          // Empty bytes do not match the recorded hash. The .KSRBACKUP beside the
                          // file must not be taken instead, as it holds an older content than the
                          // one this run found.
                          fixture.files.Put(kSnapshot, "");
                          fixture.files.Put(kAppcfg + ".KSRBACKUP", "an older first content");
                          fixture.WriteJournal([](RunRecord& b) { b.Files[0].BackupMode = 1; });
                      },
                      Distrust::SnapshotNotAsMade},
        UntrustedCase{"ASnapshotWithoutItsHash",
                      [](TrustFixture& fixture) {
                          // The snapshot on disk is the right one, but without the hash nothing
                          // proves it.
                          fixture.WriteJournal(
                              [](RunRecord& b) { b.Files[0].SnapshotHash.reset(); });
                      },
                      Distrust::SnapshotNotAsMade},
        // A blink whose file the run has no record of: nobody can tell
        // what the file held before it.
        UntrustedCase{
            "ABlinkOfAFileOfNoRecord",
            [](TrustFixture& fixture) {
                // The hash in the blink fits the document's present bytes, which must not be
                // enough to earn trust.
                fixture.WriteJournal([](RunRecord& b) {
                    b.Files.clear();
                    b.Blinks = {{5, kDocument, "COLORS", "COLOR001", "1,2,3", HashOf("my thesis")}};
                });
            },
            Distrust::BlinkNotOurs},
        UntrustedCase{"ATemporaryFileThatIsAnother",
                      [](TrustFixture& fixture) {
                          // Recovery removes the temporary file of a run, so believing this name
                          // would delete the document. The name has to be the one
                          // SafeWriteTempName gives for the path.
                          fixture.WriteJournal([](RunRecord& b) { b.Files[0].Temp = kDocument; });
                      },
                      Distrust::TempNotOurs},
        // One record of a file that is not as made: the file's first
        // content cannot be told from its other records either.
        UntrustedCase{"AFileOpenedTwiceOnceWithAChangedSnapshot",
                      [](TrustFixture& fixture) {
                          // The second record is a copy and keeps the hash of kOpening, while its
                          // own snapshot holds other bytes. The first record is still in order,
                          // but the file is given up as a whole and listed once.
                          fixture.files.Put(kSystem + "\\KSR1B.tmp", "changed since");
                          fixture.WriteJournal([](RunRecord& b) {
                              FileRecord second = b.Files[0];
                              second.Id = 2;
                              second.Snapshot = kSystem + "\\KSR1B.tmp";
                              b.Files.push_back(second);
                          });
                      },
                      Distrust::SnapshotNotAsMade},
        // The scheme library renames a scheme within its folder only.
        UntrustedCase{"AMoveToAnotherFolder",
                      [](TrustFixture& fixture) {
                          // Both folders lie inside the tool, so a check against the tool's folder
                          // alone would let this move pass.
                          fixture.WriteJournal([](RunRecord& b) {
                              b.Files.clear();
                              b.Moves = {{1, kTool + "Color\\Black.CLR", kSystem + "\\Black.CLR"}};
                          });
                      },
                      Distrust::OutsideTool},
        UntrustedCase{"AWindowRecordOfAnotherTool",
                      [](TrustFixture& fixture) {
                          fixture.WriteJournal([](RunRecord& b) {
                              b.Files.clear();
                              b.Windows = WindowRecord{"D:\\Other\\", "T", "E", {1, 1, 1, 1}};
                          });
                      },
                      Distrust::OutsideTool},
        UntrustedCase{"AToolFolderWithoutAnInstallation",
                      [](TrustFixture& fixture) {
                          // Here the document does lie in the folder the block calls the tool,
                          // with a fitting snapshot beside it. What is missing is an installation,
                          // so a journal cannot turn a folder into the tool by naming it.
                          fixture.WriteJournal([](RunRecord& b) {
                              b.ToolFolder = kUser + "\\";
                              b.Files[0].Path = kDocument;
                              b.Files[0].Snapshot = kUser + "\\KSR1.tmp";
                              b.Files[0].SnapshotHash = HashOf("someone's file");
                              b.Files[0].Temp.clear();
                          });
                      },
                      Distrust::NoInstallation},
        UntrustedCase{"ACopiedProgramFolder",
                      [](TrustFixture& fixture) {
                          // The block itself is unchanged. Its records may belong to the program
                          // in the folder this one was copied from, so they are not acted on here.
                          fixture.WriteJournal([](RunRecord&) {}, "D:\\Old\\KSR\\");
                      },
                      Distrust::OtherProgramFolder},
        UntrustedCase{"AnotherVersion",
                      [](TrustFixture& fixture) {
                          // Written as raw text, since it must carry no version of the present
                          // format. Its lines name the user's document, and reading them as
                          // current records would put that file at risk.
                          fixture.files.Put(kJournal,
                                            "run\tpid=77\tstart=1234\r\nfile\tid=1\tmodified=1\t"
                                            "snapshot=filled\tpath=C:\\Users\\me\\thesis.doc\t"
                                            "copy=C:\\Users\\me\\KSR1.tmp\r\n");
                      },
                      Distrust::OtherVersion}),
    [](const ::testing::TestParamInfo<UntrustedCase>& p) { return p.param.Name; });

TEST_F(TrustFixture, TheAnswerActsOnTheFilesAsTheyAreWhenItIsGiven) {
    WriteJournal([](RunRecord&) {});
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Files.size(), 1u);
    EXPECT_EQ(runs[0].Files[0].State, FileState::ChangedByRun);
    // The trading tool saves the file while the question is open.
    const std::string saved = "[GLOBAL]\r\nIsMDI=0\r\nSaved=1\r\n";
    // These bytes match no hash in Written, so the state found above is out of date. PutBack has
    // to look at the file again; going by the old state it would overwrite what the tool saved
    // without asking.
    files.Put(kAppcfg, saved);
    std::vector<std::string> asked;
    const RecoveryOutcome outcome = recovery.PutBack(
        runs[0],
        [&](const std::string& path) {
            asked.push_back(path);
            return false;
        },
        nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{kAppcfg});
    EXPECT_THAT(outcome.PutBack, IsEmpty());
    EXPECT_EQ(files.BytesOf(kAppcfg), saved);
}

TEST_F(TrustFixture, AFileNotTrustedWhenAskedIsNotActedOnWhenItCannotBeReadAtTheAnswer) {
    // The snapshot's name holds someone else's bytes; by the time of the
    // answer another program holds it without sharing.
    files.Put(kSnapshot, "someone's file");
    WriteJournal([](RunRecord&) {});
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_THAT(runs[0].Files, IsEmpty());
    // Now the snapshot cannot even be read, so its hash cannot be compared. A check that could not
    // be made must not count as one that was passed.
    files.HeldFiles.insert(kSnapshot);
    const std::map<std::string, std::string> before = Everything();
    recovery.Keep(runs[0], 3);
    recovery.PutBack(runs[0], nullptr, nullptr);
    EXPECT_EQ(Everything(), before);
}

TEST_F(TrustFixture, ARunOfAnotherPlaceMayStillWorkAndIsSettledOnlyWhenSaidSo) {
    // From here nobody can look up a process on another computer; the same process id on this one
    // would be a different program.
    WriteJournal([](RunRecord& b) { b.Place = {"OTHER-PC", "windows:1"}; });
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].MayBeRunning);
    const std::map<std::string, std::string> before = Everything();
    // Without the explicit yes both answers stop with Alive, and the files as well as the journal
    // stay as they are.
    EXPECT_TRUE(recovery.PutBack(runs[0], nullptr, nullptr).Alive);
    EXPECT_TRUE(recovery.Keep(runs[0], 3).Alive);
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(files.Has(kJournal));
    // SetAside keeps a block that may live as it is.
    EXPECT_EQ(recovery.SetAside(), "");

    // The last argument is the explicit yes. With it the run is settled like any interrupted one:
    // the file is put back and the journal goes.
    const RecoveryOutcome forced = recovery.PutBack(runs[0], nullptr, nullptr, 3, true);
    EXPECT_EQ(forced.PutBack, std::vector<std::string>{kAppcfg});
    EXPECT_EQ(files.BytesOf(kAppcfg), kOpening);
    EXPECT_FALSE(files.Has(kJournal));
}

TEST_F(TrustFixture, ARunKilledMidWriteLeavesNoTemporaryFileAfterRecovery) {
    // Both answers have to clean up. Journal, snapshot and temporary file are laid out again in
    // each round, since an answer uses them up. Appcfg.ini is not, so the round with Keep starts
    // from the opening bytes that the first round put back.
    for (const bool putBack : {true, false}) {
        WriteJournal([](RunRecord&) {});
        files.Put(kSnapshot, kOpening);
        files.Put(SafeWriteTempName(kAppcfg), std::string(1000, 'x')); // cut short
        Recovery recovery(files, lives, kJournal);
        const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
        ASSERT_EQ(runs.size(), 1u);
        putBack ? recovery.PutBack(runs[0], nullptr, nullptr) : recovery.Keep(runs[0], 3);
        EXPECT_FALSE(files.Has(SafeWriteTempName(kAppcfg))) << putBack;
        EXPECT_FALSE(files.Has(kSnapshot));
    }
}

// What a put-back writes goes through a safe write: a failure leaves the
// file and its snapshot as they were, and the next start asks again.
TEST_F(TrustFixture, APutBackThatFailsKeepsTheSnapshotAndTheRecord) {
    WriteJournal([](RunRecord&) {});
    Recovery recovery(files, lives, kJournal);
    const std::vector<InterruptedRun> runs = recovery.Find()->Runs;
    // Makes the write of the opening bytes fail while reading still works.
    files.Files[kAppcfg].ReadOnly = true;
    const RecoveryOutcome outcome = recovery.PutBack(runs[0], nullptr, nullptr);
    EXPECT_EQ(outcome.NotPutBack, std::vector<std::string>{kAppcfg});
    EXPECT_EQ(files.BytesOf(kAppcfg), kWritten);
    // The snapshot is the one copy of the opening bytes, so it may go after a successful write and
    // not before.
    EXPECT_EQ(files.BytesOf(kSnapshot), kOpening);
    EXPECT_EQ(recovery.Find()->Runs.size(), 1u);
}

class DamagedJournal : public TrustFixture {
protected:
    // A run killed after a live write of the scheme, whose journal was then
    // damaged as `damage` says.
    void KilledThenDamaged(const std::function<std::string(const std::string&)>& damage) {
        // A sound journal comes first, so the damage is the one thing that sets it apart from an
        // ordinary killed run.
        WriteJournal([](RunRecord&) {});
        files.Put(kJournal, damage(files.BytesOf(kJournal)));
    }
    // Joins the lines into one: the records lose their ends, but paths and hashes are still there
    // to be found in the text.
    static std::string WithoutLineEnds(const std::string& text) {
        std::string joined;
        for (const char c : text) {
            if (c != '\r' && c != '\n') {
                joined += c;
            }
        }
        return joined;
    }
};

TEST_F(DamagedJournal, OffersTheSnapshotsItStillFindsAndPutsThemBack) {
    const std::pair<const char*, std::function<std::string(const std::string&)>> damages[] = {
        {"line ends lost", WithoutLineEnds},
        {"cut in half", [](const std::string& t) { return t.substr(0, t.size() / 2 + 40); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // The round before put the file back and used up the snapshot, so both are laid out again.
        files.Put(kAppcfg, kWritten);
        files.Put(kSnapshot, kOpening);
        KilledThenDamaged(damage);
        Recovery recovery(files, lives, kJournal);
        const std::optional<JournalFindings> found = recovery.Find();
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->Damaged);
        // Searched for by its flag, because the findings may hold other runs that were still
        // readable in the damaged text.
        const auto salvaged = std::find_if(found->Runs.begin(), found->Runs.end(),
                                           [](const InterruptedRun& r) { return r.Salvaged; });
        ASSERT_NE(salvaged, found->Runs.end());
        ASSERT_EQ(salvaged->Files.size(), 1u);
        const RecoveryFile& file = salvaged->Files[0];
        EXPECT_EQ(file.Path, kAppcfg);
        EXPECT_EQ(file.Snapshot, kSnapshot);
        EXPECT_TRUE(file.SnapshotTime);

        const RecoveryOutcome outcome = recovery.PutBack(*salvaged, nullptr, nullptr);
        EXPECT_EQ(outcome.PutBack, std::vector<std::string>{kAppcfg});
        EXPECT_EQ(files.BytesOf(kAppcfg), kOpening);
        EXPECT_FALSE(files.Has(kSnapshot));
        // Whether the hash can still be read depends on the damage, so both outcomes are allowed;
        // what is checked is that an unproven put-back does not lose the content it replaces.
        if (!file.Verified) {
            // Nothing proved the snapshot the file's own: what the file held
            // is kept beside it.
            EXPECT_EQ(files.BytesOf(kAppcfg + ".20070413_153012_045"), kWritten);
        }
        // The damage is reported until the journal is set aside; settling the salvaged run does
        // not mend the text.
        EXPECT_NE(recovery.SetAside(), "");
        EXPECT_FALSE(recovery.Find()->Damaged);
        // The fake clock gives this name again, so the backup is cleared away before the next
        // round.
        files.Files.erase(kAppcfg + ".20070413_153012_045");
    }
}

TEST_F(DamagedJournal, ASnapshotSaidToBeOfAFileInAnotherFolderGoesToNoFile) {
    // What is left of two lines: a scheme's snapshot named with Appcfg.ini,
    // and the scheme. The program puts a snapshot beside its file only.
    const std::string color = kTool + "Color";
    const std::string scheme = color + "\\Blue.CLR";
    const std::string snapshot = color + "\\KSR1.tmp";
    // Leaves the one in the Color folder as the last snapshot on the disk, so Appcfg.ini has none
    // of its own to be offered.
    files.Files.erase(kSnapshot);
    files.Folders.insert(color);
    files.Put(scheme, kWritten);
    files.Put(snapshot, "[COLORS]\r\n");
    JournalText journal;
    journal.Version = kJournalVersion;
    journal.ProgramFolder = "C:\\KSR\\";
    // A journal without runs, followed by two stray file lines. The first ties Appcfg.ini in
    // System to a snapshot in Color; believing it would write a scheme's content into Appcfg.ini.
    files.Put(kJournal, *FormatJournal(journal) + "file\tpath=" + kAppcfg + "\tcopy=" + snapshot +
                            "\r\nfile\tpath=" + scheme + "\r\n");
    Recovery recovery(files, lives, kJournal);
    const std::optional<JournalFindings> found = recovery.Find();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Runs.size(), 1u);
    ASSERT_TRUE(found->Runs[0].Salvaged);
    // Other files may be offered, or none; the snapshot just must not be tied to a file outside
    // its own folder.
    for (const RecoveryFile& file : found->Runs[0].Files) {
        EXPECT_NE(file.Path, kAppcfg) << file.Snapshot;
    }
    recovery.PutBack(found->Runs[0], nullptr, nullptr);
    EXPECT_EQ(files.BytesOf(kAppcfg), kWritten);
}

TEST_F(DamagedJournal, KeepingTurnsTheSnapshotIntoABackupAndLosesNothing) {
    KilledThenDamaged(WithoutLineEnds);
    Recovery recovery(files, lives, kJournal);
    const std::optional<JournalFindings> found = recovery.Find();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Runs.size(), 1u);
    ASSERT_TRUE(found->Runs[0].Salvaged);
    // Its hash was still readable: the snapshot is the one that was made.
    EXPECT_TRUE(found->Runs[0].Files[0].Verified);
    // The snapshot's bytes go on under the timestamped name, so the user keeps the present file
    // and can still return to the opening one.
    recovery.Keep(found->Runs[0], 3);
    EXPECT_EQ(files.BytesOf(kAppcfg), kWritten);
    EXPECT_FALSE(files.Has(kSnapshot));
    EXPECT_EQ(files.BytesOf(kAppcfg + ".20070413_153012_045"), kOpening);
}

} // namespace
} // namespace ksr
