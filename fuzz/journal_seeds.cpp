// Makes the seeds of fuzz_journal: journals as the program's own code
// writes them (runs of IniFile and RunJournal over an in-memory disk that
// stop where a killed program stops, and records formatted as they are),
// each with the trailer that describes the disk the run left, and damaged
// copies of them. Made from the code, so they follow any change of the
// journal's format: fuzz/seeds.sh runs this again.
//
//   fuzz_journal_seeds FOLDER
#include "JournalDisk.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ksr;
using test::FaultyFiles;

const std::string kSystem = fuzz::kToolFolder + "System";
const std::string kColor = fuzz::kToolFolder + "Color";
const std::string kAppcfg = kSystem + "\\Appcfg.ini";
const std::string kScheme = kColor + "\\Blue.CLR";
const RunOwner kDead{4242, 133510000000000000u};
const RunOwner kAlive{4343, 133510000000000001u};
// Where the target's runs live (the unit tests' fake), and somewhere else.
const RunPlace kHere = test::FakeLives().Place;
const RunPlace kElsewhere{"OTHER-PC", "windows:S-1-5-21-1"};

// Bits of the settlement byte (see fuzz_journal).
constexpr std::uint8_t kKeep = 0;
constexpr std::uint8_t kPutBack = 1;
constexpr std::uint8_t kAlsoElsewhere = 2;
constexpr std::uint8_t kKeepOneBackup = 4;
constexpr std::uint8_t kToolRunsDiffering = 0x30;
// Bits of the flags.
constexpr std::uint8_t kEvenIfRunning = 1;
constexpr std::uint8_t kSetAside = 2;

struct Seeds {
    std::string Folder;
    int Made = 0;

    void Write(const std::string& name, const std::string& bytes) {
        const std::string path = Folder + "/seed-" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "journal seeds: cannot write %s\n", path.c_str());
            std::exit(1);
        }
        ++Made;
    }

    // The journal as the disk holds it, with that disk in the trailer.
    void Journal(const std::string& name, const std::string& journal, const FaultyFiles& disk,
                 std::uint8_t settle, std::uint8_t alive = 0, std::uint8_t fault = 0,
                 std::uint8_t flags = kSetAside) {
        const std::uint64_t places = fuzz::PlacesOf(disk, fuzz::PathsOf(ParseJournal(journal)));
        Write(name, fuzz::JoinInput(journal, places, alive, settle, fault, flags));
    }
};

// An installation of the trading tool, and the program's folder.
FaultyFiles NewDisk() {
    FaultyFiles disk({kSystem, kColor, fuzz::kJournalFolder});
    disk.Put(fuzz::kToolFolder + kSysIni, "[INFO]\r\nTitle=NetStock\r\n");
    return disk;
}

std::string JournalOn(const FaultyFiles& disk) {
    return disk.BytesOf(fuzz::kJournalFile);
}

// A run of the program over the disk: `work` opens and writes files, then
// the program is killed (no operation after that reaches the disk), or
// stops at the `stopAt`th operation of the releases that follow the work.
void Run(FaultyFiles& disk, const RunOwner& owner,
         const std::function<void(RunJournal&, std::vector<std::unique_ptr<IniFile>>&)>& work,
         int stopAt = 0, const RunPlace& place = kHere) {
    RunJournal journal(disk, fuzz::kJournalFile, owner, place, "KSR.exe");
    journal.SetToolFolder(fuzz::kToolFolder);
    std::vector<std::unique_ptr<IniFile>> files;
    work(journal, files);
    disk.Arm(FaultyFiles::Fault::Stop, stopAt == 0 ? 1 : stopAt);
    try {
        for (auto& file : files) {
            file->Release();
        }
    } catch (const test::Stopped&) {
    }
    files.clear();
    disk.Revive();
}

std::unique_ptr<IniFile> Open(FaultyFiles& disk, RunJournal& journal, const std::string& path,
                              int backupMode = 2) {
    return std::make_unique<IniFile>(disk, path, backupMode, SnapshotCare{&journal, 0});
}

void WriteMdi(IniFile& file, int value) {
    file.WriteInteger("GLOBAL", "IsMDI", value);
}

std::string SnapshotOf(const std::string& journal, const std::string& path) {
    for (const RunRecord& run : ParseJournal(journal).Runs) {
        for (const FileRecord& file : run.Files) {
            if (file.Path == path) {
                return file.Snapshot;
            }
        }
    }
    return {};
}

// Runs that a killed program leaves, one file each.
void KilledRuns(Seeds& seeds) {
    const auto wroteOnce = [](FaultyFiles& disk) {
        return [&disk](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
            files.push_back(Open(disk, journal, kAppcfg));
            WriteMdi(*files.back(), 0);
        };
    };
    {
        FaultyFiles disk = NewDisk();
        disk.Put(kAppcfg, fuzz::kOpening);
        Run(disk, kDead, wroteOnce(disk));
        seeds.Journal("killed-after-write", JournalOn(disk), disk, kPutBack);
        seeds.Journal("killed-after-write-keep", JournalOn(disk), disk, kKeep | kKeepOneBackup);
        // The program stops at the first operation of the put back, and at
        // a later one.
        seeds.Journal("killed-after-write-stop", JournalOn(disk), disk, kPutBack, 0, 0x81);
        seeds.Journal("killed-after-write-fail", JournalOn(disk), disk, kPutBack, 0, 5);

        disk.Put(kAppcfg, fuzz::kElsewhere);
        seeds.Journal("changed-elsewhere", JournalOn(disk), disk, kPutBack | kAlsoElsewhere);
        disk.Put(kAppcfg, fuzz::kWritten);
        disk.Files.erase(SnapshotOf(JournalOn(disk), kAppcfg));
        seeds.Journal("snapshot-gone", JournalOn(disk), disk, kPutBack);
    }
    {
        FaultyFiles disk = NewDisk();
        disk.Put(kAppcfg, fuzz::kOpening);
        Run(disk, kDead, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
            files.push_back(Open(disk, journal, kAppcfg, 1));
        });
        seeds.Journal("killed-before-write", JournalOn(disk), disk, kKeep);
    }
    {
        FaultyFiles disk = NewDisk();
        Run(disk, kDead, wroteOnce(disk));
        seeds.Journal("missing-at-opening", JournalOn(disk), disk, kPutBack);
    }
    {
        // Stopped within the release, once its record says it is under way.
        for (int at = 1; at < 20; ++at) {
            FaultyFiles disk = NewDisk();
            disk.Put(kAppcfg, fuzz::kOpening);
            Run(disk, kDead, wroteOnce(disk), at);
            const std::vector<RunRecord> runs = ParseJournal(JournalOn(disk)).Runs;
            if (!runs.empty() && !runs[0].Files.empty() && runs[0].Files[0].Released) {
                seeds.Journal("release-under-way", JournalOn(disk), disk, kKeep);
                return;
            }
        }
        std::fprintf(stderr, "journal seeds: no release was found under way\n");
        std::exit(1);
    }
}

// Two runs at once, the other still alive; the dead one had the scheme open
// twice and the tool's windows recorded, and wrote its files more than once
// (the later contents appended).
std::string TwoRuns(FaultyFiles& disk) {
    disk.Put(kAppcfg, fuzz::kOpening);
    disk.Put(kScheme, fuzz::kOpening);
    disk.Put(kSystem + "\\Sys.ini", fuzz::kOpening);
    disk.Put(kSystem + "\\Other.ini", fuzz::kOpening);
    Run(disk, kAlive, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
        files.push_back(Open(disk, journal, kSystem + "\\Sys.ini", 0));
        journal.SetWindows(WindowRecord{"C:\\Tool\\", "Zavaz-Ozi", "Zavaz-Ozi", {0, 1, -1, 1}});
    });
    Run(disk, kDead, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
        files.push_back(Open(disk, journal, kAppcfg));
        IniFile& appcfg = *files.back();
        WriteMdi(appcfg, 0);
        files.push_back(Open(disk, journal, kScheme, 1));
        files.push_back(Open(disk, journal, kScheme, 1));
        WriteMdi(*files.back(), 0);
        // Appended after the block: a later content, the windows, a file.
        WriteMdi(appcfg, 7);
        journal.SetWindows(
            WindowRecord{"C:\\Tool\\", "Title [1]", "NetStockHighSpeed", {1, 1, 0, 1}});
        files.push_back(Open(disk, journal, kSystem + "\\Other.ini"));
    });
    return JournalOn(disk);
}

// A journal of this program holding `runs`, as the records are.
std::string Formatted(std::vector<RunRecord> runs, int version = kJournalVersion,
                      const std::string& folder = fuzz::kJournalFolder + "\\") {
    JournalText journal;
    journal.Version = version;
    journal.ProgramFolder = folder;
    journal.Runs = std::move(runs);
    return FormatJournal(journal).value_or("");
}

// Records as they are, with the values at the edges of each field.
std::string EdgeRecords() {
    RunRecord run;
    run.Owner = {0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu};
    run.Place = kHere;
    run.ToolFolder = fuzz::kToolFolder;
    run.Program = "ksrctl";
    FileRecord file;
    file.Id = 1;
    file.BackupMode = -1;
    file.Existed = true;
    file.Filled = true;
    file.Modified = true;
    file.Written = {HashOf(fuzz::kWritten), HashOf(fuzz::kElsewhere)};
    // A folder whose name's second byte is '\' (0x5C).
    file.Path = fuzz::kToolFolder + "\x95\x5c\\Appcfg.ini";
    file.Snapshot = fuzz::kToolFolder + "\x95\x5c\\KSR1A.tmp";
    file.SnapshotHash = HashOf(fuzz::kOpening);
    file.Temp = SafeWriteTempName(file.Path);
    run.Files.push_back(file);
    file.Id = 2147483647;
    file.BackupMode = 255;
    file.Released = true;
    file.Written.clear();
    file.Path = kAppcfg;
    file.Snapshot = "";
    file.SnapshotHash = 0;
    file.Temp = "";
    run.Files.push_back(file);
    file.Id = -2147483647 - 1;
    file.Existed = false;
    file.Filled = false;
    file.Released = false;
    file.Path = "c:\\tool\\system\\APPCFG.INI";
    file.Snapshot = kSystem + "\\KSRFFFF.tmp";
    file.SnapshotHash.reset();
    run.Files.push_back(file);
    run.Moves.push_back({7, kColor + "\\A.CLR", kColor + "\\a.clr"});
    run.Windows = WindowRecord{fuzz::kToolFolder, "[]=;", "", {-1, 0, 2147483647, -2147483647 - 1}};
    RunRecord empty;
    empty.Owner = {0, 0};
    empty.Since = "2024/05/01 10:20:30";
    return Formatted({run, empty});
}

// A run that renamed a scheme and one that set another aside as a backup,
// as the scheme library does, killed before it could say so.
void Moves(Seeds& seeds) {
    FaultyFiles disk = NewDisk();
    disk.Put(kScheme, fuzz::kOpening);
    disk.Put(kColor + "\\Old.CLR", fuzz::kWritten);
    Run(disk, kDead, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>&) {
        const std::string renamed = kColor + "\\Renamed.CLR";
        journal.AddMove(kScheme, renamed);
        disk.MoveFileReplace(kScheme, renamed);
        const std::string old = kColor + "\\Old.CLR";
        const std::string backup = BackupNameOf(old, 2, disk.Now());
        journal.AddMove(old, backup);
        disk.MoveFileReplace(old, backup);
    });
    seeds.Journal("moves-put-back", JournalOn(disk), disk, kPutBack);
    seeds.Journal("moves-kept", JournalOn(disk), disk, kKeep);

    // Steps on one scheme after another: made, then renamed; renamed
    // twice, then deleted.
    FaultyFiles steps = NewDisk();
    steps.Put(kScheme, fuzz::kOpening);
    const auto move = [&](RunJournal& journal, const std::string& from, const std::string& to) {
        journal.AddMove(from, to);
        steps.MoveFileReplace(from, to);
    };
    Run(steps, kDead, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
        files.push_back(Open(steps, journal, kColor + "\\Night.CLR"));
        files.back()->WriteBytes(fuzz::kWritten);
        move(journal, kColor + "\\Night.CLR", kColor + "\\Dusk.CLR");
        move(journal, kScheme, kColor + "\\Sky.CLR");
        move(journal, kColor + "\\Sky.CLR", kColor + "\\Sea.CLR");
        move(journal, kColor + "\\Sea.CLR", BackupNameOf(kColor + "\\Sea.CLR", 2, steps.Now()));
    });
    seeds.Journal("moves-one-scheme-put-back", JournalOn(steps), steps, kPutBack);
    seeds.Journal("moves-one-scheme-kept", JournalOn(steps), steps, kKeep);
}

// A run killed in the middle of a write: its temporary file is left.
void KilledMidWrite(Seeds& seeds) {
    FaultyFiles disk = NewDisk();
    disk.Put(kAppcfg, fuzz::kOpening);
    Run(disk, kDead, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
        files.push_back(Open(disk, journal, kAppcfg));
        WriteMdi(*files.back(), 0);
    });
    disk.Put(SafeWriteTempName(kAppcfg), fuzz::kElsewhere);
    seeds.Journal("killed-mid-write", JournalOn(disk), disk, kPutBack);
}

// Journals the program must not act on as its own: another version's, one
// carried from another folder, a run of another computer, records naming
// files outside the tool folder or snapshots that are not beside their file
// or not as made, a foreign window record.
void Foreign(Seeds& seeds) {
    FaultyFiles disk = NewDisk();
    disk.Put(kAppcfg, fuzz::kOpening);
    Run(disk, kDead, [&](RunJournal& journal, std::vector<std::unique_ptr<IniFile>>& files) {
        files.push_back(Open(disk, journal, kAppcfg));
        WriteMdi(*files.back(), 0);
        journal.SetWindows(WindowRecord{fuzz::kToolFolder, "T", "NetStockHighSpeed", {1, 0, 0, 1}});
    });
    JournalText journal = ParseJournal(JournalOn(disk));
    seeds.Journal("other-version", Formatted(journal.Runs, 1), disk, kPutBack);
    seeds.Journal("other-folder", Formatted(journal.Runs, kJournalVersion, "D:\\Copy\\KSR\\"), disk,
                  kPutBack);
    RunRecord run = journal.Runs.at(0);
    run.Place = kElsewhere;
    seeds.Journal("other-place", Formatted({run}), disk, kPutBack, 0, 0, kEvenIfRunning);
    seeds.Journal("other-place-left", Formatted({run}), disk, kPutBack);

    run = journal.Runs.at(0);
    const std::string user = "C:\\Users\\me";
    disk.Folders.insert(user);
    disk.Put(user + "\\thesis.doc", fuzz::kWritten);
    disk.Put(user + "\\KSR1.tmp", fuzz::kOpening);
    FileRecord outside = run.Files.at(0);
    outside.Id = 2;
    outside.Path = user + "\\thesis.doc";
    outside.Snapshot = user + "\\KSR1.tmp";
    outside.Temp = SafeWriteTempName(outside.Path);
    FileRecord climbing = outside;
    climbing.Id = 3;
    climbing.Path = fuzz::kToolFolder + "System\\..\\..\\Users\\me\\thesis.doc";
    climbing.Snapshot = kSystem + "\\KSR2.tmp";
    climbing.Temp = "";
    FileRecord away = run.Files.at(0);
    away.Id = 4;
    away.Path = kScheme;
    away.Snapshot = run.Files.at(0).Snapshot;
    away.Temp = "";
    disk.Put(kScheme, fuzz::kWritten);
    FileRecord changed = run.Files.at(0);
    changed.Id = 5;
    changed.Path = kSystem + "\\Other.ini";
    changed.Snapshot = kSystem + "\\KSR5.tmp";
    changed.SnapshotHash = HashOf(fuzz::kElsewhere);
    changed.Temp = "";
    disk.Put(changed.Path, fuzz::kWritten);
    disk.Put(changed.Snapshot, fuzz::kOpening);
    run.Files = {run.Files.at(0), outside, climbing, away, changed};
    run.Moves = {{6, kColor + "\\Blue.CLR", user + "\\Blue.CLR"},
                 {7, kColor + "\\Black.CLR", kSystem + "\\Black.CLR"}};
    run.Windows->ToolFolder = "D:\\Other\\";
    seeds.Journal("untrusted-records", Formatted({run}), disk, kPutBack);
    seeds.Journal("untrusted-records-keep", Formatted({run}), disk, kKeep);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void Damaged(Seeds& seeds, const std::string& journal, const FaultyFiles& disk) {
    seeds.Journal("damaged-cut-in-half", journal.substr(0, journal.size() / 2), disk, kPutBack);
    seeds.Journal("damaged-line-ends-lost", Replaced(journal, "\r\n", ""), disk, kPutBack);
    seeds.Journal("damaged-line-ends-lost-keep", Replaced(journal, "\r\n", ""), disk, kKeep);
    seeds.Journal("damaged-cr-only", Replaced(journal, "\r\n", "\r"), disk, kPutBack);
    seeds.Journal("damaged-lf-only", Replaced(journal, "\r\n", "\n"), disk, kKeep);
    seeds.Journal("damaged-doubled", journal + journal, disk, kKeep | 0x40);
    std::string zeroed = journal;
    zeroed.replace(zeroed.size() / 3, 24, 24, '\0');
    seeds.Journal("damaged-zeroed", zeroed, disk, kKeep);
    seeds.Journal("damaged-last-line-cut", journal.substr(0, journal.size() - 2), disk, kPutBack);
    // A field changed: its line's checksum no longer matches.
    seeds.Journal("damaged-a-field-changed", Replaced(journal, "modified=1", "modified=0"), disk,
                  kPutBack);

    RunRecord huge;
    huge.Owner = kDead;
    huge.Place = kHere;
    huge.ToolFolder = fuzz::kToolFolder;
    FileRecord file;
    file.Id = 1;
    file.Filled = true;
    file.Path = kSystem + "\\" + std::string(4000, 'a') + ".ini";
    file.Snapshot = kSystem + "\\KSR1A.tmp";
    huge.Files.push_back(file);
    seeds.Journal("damaged-huge-line", Formatted({huge}), disk, kPutBack);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_journal_seeds FOLDER\n");
        return 2;
    }
    Seeds seeds{argv[1]};
    KilledRuns(seeds);
    Moves(seeds);
    KilledMidWrite(seeds);
    Foreign(seeds);
    FaultyFiles disk = NewDisk();
    const std::string two = TwoRuns(disk);
    // The alive run's block comes first.
    seeds.Journal("two-runs", two, disk, kPutBack | kToolRunsDiffering, 1);
    seeds.Journal("two-runs-keep", two, disk, kKeep | kKeepOneBackup, 1);
    seeds.Journal("two-runs-none-alive", two, disk, kPutBack | 0x40);
    Damaged(seeds, two, disk);
    seeds.Journal("edge-records", EdgeRecords(), disk, kKeep);
    std::printf("journal seeds: %d seeds in %s\n", seeds.Made, argv[1]);
    return 0;
}
