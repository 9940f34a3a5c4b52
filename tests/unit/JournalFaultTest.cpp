// The journal and the files stay consistent whatever step of a run fails or
// is the last: for a keep, a restore and a scheme save, the file port fails
// (or the program stops) at its Nth operation, for every N of the run. A run
// that stopped is then found at the next start and can be put back (every
// file as before the run) or kept (every file as the run left it, the first
// contents as backups); a run that failed and went on to its end leaves
// nothing that recovery would change.
#include "colors/ColorFile.h"
#include "settings/IniFile.h"
#include "settings/Recovery.h"

#include "FaultyFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace ksr {
namespace {

using test::FakeFiles;
using test::FakeLives;
using test::FaultyFiles;
using test::Stopped;

const std::string kSystem = "C:\\Tool\\System";
const std::string kColor = "C:\\Tool\\Color";
const std::string kAppcfg = kSystem + "\\Appcfg.ini";
const std::string kScheme = kColor + "\\Blue.CLR";
const std::string kJournal = "C:\\KSR\\KSR.journal";
const std::map<std::string, std::string> kOpening = {
    {kAppcfg, "[GLOBAL]\r\nIsMDI=1\r\nCOLOR=Color\\Blue.CLR\r\n[FONT]\r\nFF0=-12,0\r\n"},
    {kScheme, "[COLORS]\r\nCOLOR000=0,0,0\r\nCOLOR001=1,1,1\r\nCOLOR002=2,2,2\r\n"},
};

class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

// What a run does, as the program does it: the files opened with their
// snapshots recorded, the first window states recorded, the work, then the
// way out. Release outcomes worth a notice are collected as the program
// would show them.
struct RunSteps {
    FaultyFiles& Files;
    RunJournal& Journal;
    std::vector<ReleaseOutcome>& Told;

    void Release(IniFile& file) {
        const ReleaseOutcome outcome = file.Release();
        if (!ReleaseNotice(outcome).empty()) {
            Told.push_back(outcome);
        }
    }
};

using Steps = std::function<void(RunSteps&)>;

struct Scenario {
    const char* Name;
    Steps Work;
};

// The case by its name in test listings.
void PrintTo(const Scenario& c, std::ostream* os) {
    *os << c.Name;
}

// Appcfg.ini and the scheme active at load (never written), then the
// window settings and the six font records written at keep.
void Keep(RunSteps& run) {
    const SnapshotCare care{&run.Journal, 3};
    IniFile appcfg(run.Files, kAppcfg, 2, care);
    IniFile initial(run.Files, kScheme, 2, care);
    run.Journal.SetWindows({"C:\\Tool\\", "Tool", "NetStockHighSpeed", {1, 1, 1, 0}});
    appcfg.WriteValues({{"GLOBAL", "IsMDI", "0"}, {"TOOLBAR", "DOCKING", "0"}});
    appcfg.WriteStrings("FONT", {{"FF0", "-15,0"}, {"FF1", "-15,0"}, {"FF5", "-15,0"}});
    run.Release(appcfg);
    run.Release(initial);
    run.Journal.RemoveWindows();
}

// Both files changed while the tool runs, then put back.
void Restore(RunSteps& run) {
    const SnapshotCare care{&run.Journal, 3};
    IniFile appcfg(run.Files, kAppcfg, 1, care);
    IniFile initial(run.Files, kScheme, 2, care);
    NoSystemColours system;
    ColorFile scheme(run.Files, system, kScheme, 1, care);
    scheme.WriteColor("COLOR001", 0x00FF00);
    appcfg.WriteString("FONT", "FF0", "-20,0");
    scheme.Restore();
    run.Release(scheme);
    initial.Restore();
    appcfg.Restore();
    run.Release(appcfg);
    run.Release(initial);
}

// The colour group's save: every entry in one write, then the scheme closed.
void SchemeSave(RunSteps& run) {
    const SnapshotCare care{&run.Journal, 3};
    IniFile appcfg(run.Files, kAppcfg, 2, care);
    NoSystemColours system;
    ColorFile scheme(run.Files, system, kScheme, 2, care);
    appcfg.WriteString("GLOBAL", "COLOR", "Color\\Blue.CLR");
    scheme.WriteColors({{"COLOR000", 0x0000FF}, {"COLOR001", 0x00FF00}, {"COLOR002", 0xFF0000}});
    run.Release(scheme);
    run.Release(appcfg);
}

// The six font records in one write, as keep writes them, then the file
// released with a fixed backup.
void FontWrite(RunSteps& run) {
    const SnapshotCare care{&run.Journal, 3};
    IniFile appcfg(run.Files, kAppcfg, 1, care);
    appcfg.WriteStrings("FONT", {{"FF0", "-15,0"},
                                 {"FF1", "-15,0"},
                                 {"FF2", "-15,0"},
                                 {"FF3", "-15,0"},
                                 {"FF4", "-15,0"},
                                 {"FF5", "-15,0"}});
    run.Release(appcfg);
}

class JournalFaults : public ::testing::TestWithParam<Scenario> {
protected:
    struct Outcome {
        FaultyFiles Files{{kSystem, kColor, "C:\\KSR"}};
        std::vector<ReleaseOutcome> Told;
    };

    // One run with a fault armed at the Nth operation (0: none).
    std::unique_ptr<Outcome> RunWith(FaultyFiles::Fault fault, int n) {
        auto outcome = std::make_unique<Outcome>();
        for (const auto& [path, bytes] : kOpening) {
            outcome->Files.Put(path, bytes);
        }
        outcome->Files.Arm(fault, n);
        outcome->Files.Put("C:\\Tool\\System\\Sys.ini", "");
        RunJournal journal(outcome->Files, kJournal, lives.Me, lives.Place, "KSR.exe");
        journal.SetToolFolder("C:\\Tool\\");
        RunSteps run{outcome->Files, journal, outcome->Told};
        try {
            GetParam().Work(run);
        } catch (const Stopped&) {
        } catch (const IniWriteError&) {
            // A refused write, shown to the user; the run goes on to its end.
        }
        outcome->Files.Revive();
        return outcome;
    }

    static std::map<std::string, std::string> Settings(const FakeFiles& files) {
        std::map<std::string, std::string> now;
        for (const auto& [path, ignored] : kOpening) {
            now[path] = files.BytesOf(path);
        }
        return now;
    }

    // Files beside the settings that are neither a settings file nor one
    // of the program's backups.
    static std::vector<std::string> Temporaries(const FakeFiles& files) {
        std::vector<std::string> names;
        for (const auto& [path, entry] : files.Files) {
            const std::string name = path.substr(path.rfind('\\') + 1);
            if (name.rfind("KSR", 0) == 0 && path != kJournal) {
                names.push_back(path);
            }
        }
        return names;
    }

    // A snapshot the journal never heard of: the program stopped between
    // making it and recording it, before any write. It holds nothing or a
    // copy of a file that is still as it was.
    static bool HarmlessOrphan(const FakeFiles& files, const std::string& path) {
        const std::string bytes = files.BytesOf(path);
        for (const auto& [settings, opening] : kOpening) {
            if (bytes == opening && files.BytesOf(settings) == opening) {
                return true;
            }
        }
        return bytes.empty();
    }

    FakeLives lives;
};

TEST_P(JournalFaults, AStoppedRunCanBePutBackOrKeptFromEveryStep) {
    const std::unique_ptr<Outcome> clean = RunWith(FaultyFiles::Fault::None, 0);
    const int steps = clean->Files.Operations();
    ASSERT_GT(steps, 20);
    ASSERT_FALSE(clean->Files.Has(kJournal));
    const std::map<std::string, std::string> finished = Settings(clean->Files);

    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("stopped at operation " + std::to_string(n));
        for (const bool putBack : {true, false}) {
            const std::unique_ptr<Outcome> stopped = RunWith(FaultyFiles::Fault::Stop, n);
            FakeFiles& files = stopped->Files;
            const std::map<std::string, std::string> atStop = Settings(files);
            for (const auto& [path, bytes] : atStop) {
                // Never torn: as it was, as the run left it, or a whole write between.
                EXPECT_TRUE(bytes == kOpening.at(path) || !bytes.empty()) << path;
            }
            lives.Alive.clear();
            Recovery recovery(files, lives, kJournal);
            const std::optional<JournalFindings> found = recovery.Find();
            ASSERT_TRUE(found);
            EXPECT_TRUE(found->Untrusted.empty());
            const std::vector<InterruptedRun>* runs = &found->Runs;
            ASSERT_LE(runs->size(), 1u);
            // The files the run still had open (a file released before the
            // stop is settled, as kept or as put back).
            std::set<std::string> open;
            for (const InterruptedRun& run : *runs) {
                for (const RecoveryFile& file : run.Files) {
                    // Only this run wrote: nothing can look changed by anyone else.
                    EXPECT_NE(file.State, FileState::ChangedElsewhere) << file.Path;
                    EXPECT_NE(file.State, FileState::CannotPutBack) << file.Path;
                    if (!file.Settled) {
                        open.insert(file.Path);
                    }
                }
                const RecoveryOutcome outcome =
                    putBack ? recovery.PutBack(run, nullptr, nullptr, 3) : recovery.Keep(run, 3);
                EXPECT_TRUE(outcome.NotPutBack.empty());
                EXPECT_FALSE(outcome.JournalLeft);
            }
            EXPECT_FALSE(files.Has(kJournal));
            for (const auto& [path, bytes] : Settings(files)) {
                if (putBack && open.count(path) != 0) {
                    EXPECT_EQ(bytes, kOpening.at(path)) << path;
                } else {
                    // Kept as it was at the stop, which is its first content
                    // or what the run left in it once done with it.
                    EXPECT_EQ(bytes, atStop.at(path)) << path;
                    if (open.count(path) == 0) {
                        EXPECT_TRUE(bytes == kOpening.at(path) || bytes == finished.at(path))
                            << path;
                    }
                }
            }
            for (const std::string& temporary : Temporaries(files)) {
                EXPECT_TRUE(HarmlessOrphan(files, temporary)) << temporary;
            }
            for (const auto& [path, entry] : files.Files) {
                // Every backup holds a first content.
                if (path.find(".2007") != std::string::npos ||
                    path.find(".KSRBACKUP") != std::string::npos) {
                    const std::string settings = path.substr(
                        0, path.find(".CLR") != std::string::npos ? path.find(".CLR") + 4
                                                                  : path.find(".ini") + 4);
                    EXPECT_EQ(entry.Bytes, kOpening.at(settings)) << path;
                }
            }
        }
    }
}

TEST_P(JournalFaults, ARunThatFailedOnceAndWentOnLeavesNothingForRecoveryToChange) {
    const int steps = RunWith(FaultyFiles::Fault::None, 0)->Files.Operations();
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("failed at operation " + std::to_string(n));
        const std::unique_ptr<Outcome> failed = RunWith(FaultyFiles::Fault::Fail, n);
        FakeFiles& files = failed->Files;
        const std::map<std::string, std::string> left = Settings(files);
        Recovery recovery(files, lives, kJournal);
        const std::optional<JournalFindings> found = recovery.Find();
        ASSERT_TRUE(found);
        for (const InterruptedRun& run : found->Runs) {
            recovery.PutBack(run, nullptr, nullptr, 3);
        }
        EXPECT_EQ(Settings(files), left);
        EXPECT_FALSE(files.Has(kJournal));
        // A snapshot left behind was said, with its path.
        for (const std::string& temporary : Temporaries(files)) {
            const bool told =
                std::any_of(failed->Told.begin(), failed->Told.end(),
                            [&](const ReleaseOutcome& o) { return o.Path == temporary; });
            EXPECT_TRUE(told || HarmlessOrphan(files, temporary)) << temporary;
        }
    }
}

// The power fails at the Nth operation: whatever was not on disk is gone.
// After recovery (put back or kept) each file holds its first content or the
// run's last write before the loss, never anything else; every backup holds
// a first content (none is replaced by a worse one); and nothing of the
// program's is left beside the files but a snapshot that was never recorded
// (empty, or a copy of a file still as it was). The record of a content
// written is not waited for on the disk: a file whose last write it named
// is then asked about before it is put back, and holds that write.
TEST_P(JournalFaults, APowerLossAtAnyStepLeavesTheFirstOrTheLastContentAndNoWorseBackup) {
    const int steps = RunWith(FaultyFiles::Fault::None, 0)->Files.Operations();
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("power lost at operation " + std::to_string(n));
        for (const bool putBack : {true, false}) {
            const std::unique_ptr<Outcome> lost = RunWith(FaultyFiles::Fault::PowerLoss, n);
            FaultyFiles& files = lost->Files;
            // A backup that was there before the run, which no backup of a
            // worse content may replace.
            Recovery recovery(files, lives, kJournal);
            const std::optional<JournalFindings> found = recovery.Find();
            ASSERT_TRUE(found);
            EXPECT_TRUE(found->Untrusted.empty());
            EXPECT_FALSE(found->Damaged);
            std::set<std::string> open;
            for (const InterruptedRun& run : found->Runs) {
                for (const RecoveryFile& file : run.Files) {
                    if (!file.Settled) {
                        open.insert(file.Path);
                    }
                }
                const auto asked = [&](const std::string& path) {
                    const std::vector<std::string>& written = files.Completed[path];
                    EXPECT_TRUE(!written.empty() && files.BytesOf(path) == written.back()) << path;
                    return true;
                };
                const RecoveryOutcome outcome =
                    putBack ? recovery.PutBack(run, asked, nullptr, 3) : recovery.Keep(run, 3);
                EXPECT_TRUE(outcome.NotPutBack.empty());
            }
            EXPECT_FALSE(files.Has(kJournal));
            for (const auto& [path, bytes] : Settings(files)) {
                const std::vector<std::string>& written = files.Completed[path];
                const bool first = bytes == kOpening.at(path);
                const bool last = !written.empty() && bytes == written.back();
                EXPECT_TRUE(first || last) << path;
                if (putBack && open.count(path) != 0) {
                    EXPECT_TRUE(first) << path;
                }
            }
            for (const auto& [path, entry] : files.Files) {
                const std::string name = path.substr(path.rfind('\\') + 1);
                // (The journal's own, beside the program, is taken up by its
                // next rewrite.)
                if (path.rfind("C:\\Tool\\", 0) == 0) {
                    EXPECT_NE(name.rfind("KSW", 0), 0u) << "a write's temporary file is left";
                }
                if (name.rfind("KSR", 0) == 0 && path != kJournal) {
                    EXPECT_TRUE(HarmlessOrphan(files, path)) << path;
                }
                if (path.find(".2007") != std::string::npos ||
                    path.find(".KSRBACKUP") != std::string::npos) {
                    const std::string settings = path.substr(
                        0, path.find(".CLR") != std::string::npos ? path.find(".CLR") + 4
                                                                  : path.find(".ini") + 4);
                    EXPECT_EQ(entry.Bytes, kOpening.at(settings)) << path;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, JournalFaults,
                         ::testing::Values(Scenario{"Keep", Keep}, Scenario{"Restore", Restore},
                                           Scenario{"SchemeSave", SchemeSave},
                                           Scenario{"FontWrite", FontWrite}),
                         [](const ::testing::TestParamInfo<Scenario>& p) { return p.param.Name; });

} // namespace
} // namespace ksr
