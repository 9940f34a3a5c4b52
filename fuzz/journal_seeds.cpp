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

const std::string kSystem = "C:\\Tool\\System";
const std::string kColor = "C:\\Tool\\Color";
const std::string kAppcfg = kSystem + "\\Appcfg.ini";
const std::string kScheme = kColor + "\\Blue.CLR";
const RunOwner kDead{4242, 133510000000000000u};
const RunOwner kAlive{4343, 133510000000000001u};

// Bits of the settlement byte (see fuzz_journal).
constexpr std::uint8_t kKeep = 0;
constexpr std::uint8_t kPutBack = 1;
constexpr std::uint8_t kAlsoElsewhere = 2;
constexpr std::uint8_t kKeepOneBackup = 4;
constexpr std::uint8_t kToolRunsDiffering = 0x30;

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
                 std::uint8_t settle, std::uint8_t alive = 0, std::uint8_t fault = 0) {
        const std::uint64_t places = fuzz::PlacesOf(disk, fuzz::PathsOf(ParseJournal(journal)));
        Write(name, fuzz::JoinInput(journal, places, alive, settle, fault));
    }
};

FaultyFiles NewDisk() {
    return FaultyFiles({kSystem, kColor, fuzz::kJournalFolder});
}

std::string JournalOn(const FaultyFiles& disk) {
    return disk.BytesOf(fuzz::kJournalFile);
}

// A run of the program over the disk: `work` opens and writes files, then
// the program is killed (no operation after that reaches the disk), or
// stops at the `stopAt`th operation of the releases that follow the work.
void Run(FaultyFiles& disk, const RunOwner& owner,
         const std::function<void(RunJournal&, std::vector<std::unique_ptr<IniFile>>&)>& work,
         int stopAt = 0) {
    RunJournal journal(disk, fuzz::kJournalFile, owner, "KSR.exe");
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
    for (const RunRecord& run : ParseJournal(journal)) {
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
            const std::vector<RunRecord> runs = ParseJournal(JournalOn(disk));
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

// Records as they are, with the values at the edges of each field.
std::string EdgeRecords() {
    RunRecord run;
    run.Owner = {0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFu};
    run.Program = "ksrctl";
    FileRecord file;
    file.Id = 1;
    file.BackupMode = -1;
    file.Existed = true;
    file.Filled = true;
    file.Modified = true;
    file.Written = {HashOf(fuzz::kWritten), HashOf(fuzz::kElsewhere)};
    // A folder whose name's second byte is '\' (0x5C).
    file.Path = "C:\\\x95\x5c\\Appcfg.ini";
    file.Snapshot = "C:\\\x95\x5c\\KSR1A.tmp";
    run.Files.push_back(file);
    file.Id = 2147483647;
    file.BackupMode = 255;
    file.Released = true;
    file.Written.clear();
    file.Path = kAppcfg;
    file.Snapshot = "";
    run.Files.push_back(file);
    file.Id = -2147483647 - 1;
    file.Existed = false;
    file.Filled = false;
    file.Released = false;
    file.Path = "c:\\tool\\system\\APPCFG.INI";
    file.Snapshot = kSystem + "\\KSR1B.tmp";
    run.Files.push_back(file);
    run.Windows = WindowRecord{"C:\\\x95\x5c\\", "[]=;", "", {-1, 0, 2147483647, -2147483647 - 1}};
    RunRecord empty;
    empty.Owner = {0, 0};
    empty.Since = "2024/05/01 10:20:30";
    return FormatJournal({run, empty}).value_or("");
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
    seeds.Journal("damaged-cr-only", Replaced(journal, "\r\n", "\r"), disk, kPutBack);
    seeds.Journal("damaged-lf-only", Replaced(journal, "\r\n", "\n"), disk, kKeep);
    seeds.Journal("damaged-doubled", journal + journal, disk, kKeep | 0x40);
    std::string zeroed = journal;
    zeroed.replace(zeroed.size() / 3, 24, 24, '\0');
    seeds.Journal("damaged-zeroed", zeroed, disk, kKeep);
    seeds.Journal("damaged-last-line-cut", journal.substr(0, journal.size() - 2), disk, kPutBack);

    RunRecord huge;
    huge.Owner = kDead;
    FileRecord file;
    file.Id = 1;
    file.Filled = true;
    file.Path = kSystem + "\\" + std::string(4000, 'a') + ".ini";
    file.Snapshot = kSystem + "\\KSR1A.tmp";
    huge.Files.push_back(file);
    seeds.Journal("damaged-huge-line", FormatJournal({huge}).value_or(""), disk, kPutBack);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_journal_seeds FOLDER\n");
        return 2;
    }
    Seeds seeds{argv[1]};
    KilledRuns(seeds);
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
