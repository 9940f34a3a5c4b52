// The run journal as the next start reads it, from any bytes (another
// computer's, another version's, a damaged disk's): what it reads formats
// and reads back as the same journal. Recovery then finds the interrupted
// runs over an in-memory disk (JournalDisk.h) and settles one of them,
// putting back or keeping, perhaps with a failure or a stop at one of its
// file operations, and may set aside what it left alone, as the program
// does at start. It takes for a run's own only files inside the run's tool
// folder with their snapshots beside them, changes nothing else, never
// loses another run's records or a damaged line, and without a fault leaves
// each file as the choice says: put back as it was before the run, or as
// it is. What it sets aside is gone from the journal, and nothing it trusted
// goes with it.
//
// The settlement byte: bit 0 put back (else keep), bit 1 put back files
// changed elsewhere too, bits 2-3 the backups kept, bit 4 the tool runs,
// bit 5 its windows differ, bits 6-7 which interrupted run. The fault byte:
// bits 0-6 the operation that fails (0: none), bit 7 the program stops
// there instead. The flags: bit 0 the user says to settle a run that may
// still be running, bit 1 the journal is set aside afterwards.
#include "settings/Backups.h"
#include "settings/Recovery.h"

#include "JournalChecks.h"
#include "JournalDisk.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ksr;
using fuzz::Check;

// What the program's folder is to the journal.
const std::string kProgramFolder = fuzz::kJournalFolder + "\\";

// The last line is whole but has lost its line end: it is read as damaged,
// and a rewrite, which ends every line, makes it the record it is.
bool EndsWithUnendedRecord(std::string_view bytes) {
    const std::size_t end = bytes.find_last_of("\r\n");
    const std::string_view last = end == std::string_view::npos ? bytes : bytes.substr(end + 1);
    const std::size_t sum = last.rfind("\tsum=");
    return sum != std::string_view::npos && SignedJournalLine(last.substr(0, sum)) == last;
}

// The fields are compared one by one; formatting what was read back must
// also give the same text again, which covers what the comparison does not
// name.
void CheckRoundTrip(const JournalText& journal, std::string_view bytes) {
    const std::optional<std::string> text = FormatJournal(journal);
    Check(text.has_value(), "a journal as read cannot be formatted");
    const JournalText back = ParseJournal(*text);
    if (!EndsWithUnendedRecord(bytes)) {
        Check(fuzz::SameJournal(journal, back), "a formatted journal reads back as another");
        Check(FormatJournal(back) == text, "a journal read back formats to another text");
    }
    const JournalText again = ParseJournal(FormatJournal(back).value_or(""));
    Check(fuzz::SameJournal(back, again), "a journal rewritten twice reads back as another");
}

class FakeToolWindows : public ToolWindowsRecovery {
public:
    std::optional<bool> Answer; // nullopt: the tool does not run
    std::optional<bool> Differ(const WindowRecord&) override { return Answer; }
    void PutBack(const WindowRecord&) override {}
    void ColoursChanged(const WindowRecord&) override {}
};

bool IsInstallation(fuzz::WatchedDisk& disk, const RunRecord& block) {
    return !block.ToolFolder.empty() && disk.Has(block.ToolFolder + kSysIni);
}

// The file lies in a folder of an installation, names compared as the file
// system compares them (the in-memory disk tells case apart).
bool InInstallation(const fuzz::WatchedDisk& disk, const std::string& path) {
    const std::string sysIni = ExtractFilePath(ExtractFileDir(path)) + kSysIni;
    return std::any_of(disk.Files.begin(), disk.Files.end(),
                       [&](const auto& file) { return SameText(file.first, sysIni); });
}

bool Names(const std::vector<UntrustedRecord>& untrusted, const std::string& path) {
    return std::any_of(untrusted.begin(), untrusted.end(),
                       [&](const UntrustedRecord& u) { return SameText(u.Path, path); });
}

// A run as found against its block: each file inside the run's tool folder
// with its snapshots beside it, each record of the block either in exactly
// one of its files or listed as untrusted, no file twice.
void CheckRunFiles(const RunRecord& block, const InterruptedRun& run,
                   const std::vector<UntrustedRecord>& untrusted) {
    std::map<int, int> seen;
    for (std::size_t i = 0; i < run.Files.size(); ++i) {
        const RecoveryFile& file = run.Files[i];
        Check(LiesIn(file.Path, block.ToolFolder),
              "a file outside its run's tool folder is trusted");
        FileStateText(file.State);
        if (file.MoveId != 0) {
            Check(LiesIn(file.MovedTo, block.ToolFolder),
                  "a move out of the tool folder is trusted");
            Check(std::any_of(block.Moves.begin(), block.Moves.end(),
                              [&](const MoveRecord& m) {
                                  return m.Id == file.MoveId && m.From == file.Path &&
                                         m.To == file.MovedTo;
                              }),
                  "a move found that the block does not hold");
            continue;
        }
        Check(!file.Ids.empty(), "a file of an interrupted run has no record");
        Check(!file.Settled || file.State == FileState::Unchanged,
              "a settled file is not taken as unchanged");
        for (std::size_t j = i + 1; j < run.Files.size(); ++j) {
            Check(run.Files[j].MoveId != 0 || !SameText(file.Path, run.Files[j].Path),
                  "one file found twice in a run");
        }
        bool released = true;
        for (const int id : file.Ids) {
            ++seen[id];
            for (const FileRecord& record : block.Files) {
                if (record.Id == id) {
                    Check(SameText(record.Path, file.Path), "a record joined another file");
                    Check(SamePath(ExtractFileDir(record.Snapshot), ExtractFileDir(record.Path)),
                          "a snapshot that is not beside its file is trusted");
                    released = released && record.Released;
                }
            }
        }
        Check(file.Settled == released, "settled is not every record released");
    }
    for (const FileRecord& record : block.Files) {
        const auto it = seen.find(record.Id);
        Check(it != seen.end() ? it->second == 1 : Names(untrusted, record.Path),
              "a record is in no file of its run and not listed as untrusted");
    }
    if (run.Record.Windows) {
        WindowStatesText(*run.Record.Windows);
    }
}

// What the recovery found agrees with the journal: every block whose run is
// gone or cannot be looked for, of an installation, in order, then perhaps
// the snapshots that damaged lines lead to.
void CheckFound(const JournalText& journal, fuzz::WatchedDisk& disk, test::FakeLives& lives,
                const JournalFindings& found) {
    Check(found.Damaged == !journal.Damaged.empty(), "damage not told as the journal holds it");
    if (!journal.OursIn(kProgramFolder)) {
        Check(found.Runs.empty() && found.Untrusted.size() == 1,
              "a journal that is not this program's was not left alone as a whole");
        return;
    }
    std::size_t next = 0;
    for (const RunRecord& block : journal.Runs) {
        const bool here = block.Place == lives.Here();
        if ((here && lives.IsAlive(block.Owner)) || !IsInstallation(disk, block)) {
            continue;
        }
        Check(next < found.Runs.size() && !found.Runs[next].Salvaged,
              "an interrupted run was not found");
        const InterruptedRun& run = found.Runs[next++];
        RunRecord expected = block;
        if (expected.Windows &&
            !SamePath(WithFinalDelimiter(expected.Windows->ToolFolder), block.ToolFolder)) {
            expected.Windows.reset();
        }
        Check(fuzz::SameRun(run.Record, expected), "a run was not found as the journal holds it");
        Check(run.MayBeRunning == !here, "a run of another place is not taken as maybe running");
        CheckRunFiles(block, run, found.Untrusted);
    }
    if (next < found.Runs.size()) {
        const InterruptedRun& salvaged = found.Runs[next++];
        Check(salvaged.Salvaged && !journal.Damaged.empty(),
              "a run found that the journal does not hold");
        for (const RecoveryFile& file : salvaged.Files) {
            Check(file.State == FileState::Salvaged &&
                      IsSnapshotName(ExtractFileName(file.Snapshot)),
                  "a salvaged file is not one of the program's snapshots");
            Check(file.Path.empty() || InInstallation(disk, file.Path),
                  "a salvaged snapshot goes to a file outside an installation");
            Check(file.Path.empty() ||
                      SamePath(ExtractFileDir(file.Snapshot), ExtractFileDir(file.Path)),
                  "a salvaged snapshot goes to a file it does not lie beside");
        }
    }
    Check(next == found.Runs.size(), "a run found twice");
}

std::vector<RunRecord> OthersOf(const std::vector<RunRecord>& runs, const RunOwner& owner) {
    std::vector<RunRecord> others;
    for (const RunRecord& run : runs) {
        if (run.Owner != owner) {
            others.push_back(run);
        }
    }
    return others;
}

const RunRecord* BlockIn(const JournalText& journal, const RunOwner& owner) {
    const auto it = std::find_if(journal.Runs.begin(), journal.Runs.end(),
                                 [&](const RunRecord& r) { return r.Owner == owner; });
    return it == journal.Runs.end() ? nullptr : &*it;
}

struct Choice {
    bool PutBack = false;
    bool AlsoElsewhere = false;
    int Keep = 0;
    bool EvenIfRunning = false;
};

bool ChosenToPutBack(const RecoveryFile& file, const Choice& choice) {
    return choice.PutBack && !file.Settled &&
           (file.State == FileState::ChangedByRun ||
            (file.State == FileState::ChangedElsewhere && choice.AlsoElsewhere));
}

// After a settlement without a fault: each file of the run put back to its
// first content or left as it is, as chosen, and the block left with only
// what could not be settled and what was not trusted.
void CheckSettled(fuzz::WatchedDisk& before, fuzz::WatchedDisk& disk, const InterruptedRun& run,
                  const Choice& choice, const RecoveryOutcome& outcome) {
    // The renames taken back last first, each from where the one after it
    // left the files; a file a rename names is then judged where they left
    // it, which the states found before cannot tell.
    test::FakeFiles renamed = before;
    std::vector<std::string> moved;
    for (auto it = run.Files.rbegin(); it != run.Files.rend(); ++it) {
        if (it->MoveId == 0) {
            continue;
        }
        moved.push_back(it->Path);
        moved.push_back(it->MovedTo);
        // Taken back when the file is under the run's name and its own is
        // free, unless the disk refuses (as it refuses here too).
        if (choice.PutBack && renamed.Has(it->MovedTo) && !renamed.Has(it->Path)) {
            renamed.MoveFileReplace(it->MovedTo, it->Path);
        }
    }
    for (const RecoveryFile& file : run.Files) {
        if (file.MoveId != 0) {
            continue;
        }
        if (fuzz::Lists(moved, file.Path)) {
            moved.erase(
                std::remove_if(moved.begin(), moved.end(),
                               [&](const std::string& m) { return SameText(m, file.Path); }),
                moved.end());
            continue;
        }
        const bool failed = fuzz::Lists(outcome.NotPutBack, file.Path);
        const bool wanted = ChosenToPutBack(file, choice);
        Check(!failed || wanted, "a file not to put back was said not put back");
        std::optional<std::string> expected = fuzz::BytesAt(before, file.Path);
        if (wanted && !failed) {
            const FileRecord* first = fuzz::FirstContent(run.Record, file);
            Check(first != nullptr, "a file put back has no first content");
            expected = first->Filled ? fuzz::BytesAt(before, first->Snapshot) : std::nullopt;
        }
        Check(fuzz::BytesAt(disk, file.Path) == expected,
              wanted && !failed ? "a file put back does not hold its first content"
                                : "a file not put back was changed");
    }
    for (const std::string& name : moved) {
        Check(fuzz::BytesAt(disk, name) == fuzz::BytesAt(renamed, name),
              "a renamed file is not where the choice puts it");
    }
    const std::optional<JournalText> after = ReadJournal(disk, fuzz::kJournalFile);
    const RunRecord* block = after ? BlockIn(*after, run.Record.Owner) : nullptr;
    if (block == nullptr) {
        return;
    }
    Check(!block->Windows || !run.Record.Windows, "a settled run kept its window record");
    for (const FileRecord& record : block->Files) {
        const bool trusted =
            std::any_of(run.Files.begin(), run.Files.end(), [&](const RecoveryFile& f) {
                return f.MoveId == 0 &&
                       std::find(f.Ids.begin(), f.Ids.end(), record.Id) != f.Ids.end();
            });
        Check(!trusted || fuzz::Lists(outcome.NotPutBack, record.Path),
              "a settled file kept its record");
    }
}

// A salvaged run after a settlement without a fault: a file put back holds
// one of its snapshots, what it held before is kept beside it unless a
// snapshot was proved its own, and every other file is as it was.
void CheckSalvaged(fuzz::WatchedDisk& before, fuzz::WatchedDisk& disk, const InterruptedRun& run,
                   const RecoveryOutcome& outcome, const std::string& stamp) {
    for (const RecoveryFile& file : run.Files) {
        if (file.Path.empty()) {
            continue;
        }
        const std::optional<std::string> now = fuzz::BytesAt(disk, file.Path);
        if (!fuzz::Lists(outcome.PutBack, file.Path)) {
            Check(now == fuzz::BytesAt(before, file.Path),
                  "a salvaged file not put back was changed");
            continue;
        }
        bool verified = false;
        bool one = false;
        for (const RecoveryFile& other : run.Files) {
            if (SameText(other.Path, file.Path)) {
                verified = verified || other.Verified;
                one = one || (now && now == fuzz::BytesAt(before, other.Snapshot));
            }
        }
        Check(one, "a salvaged file put back holds none of its snapshots");
        const std::optional<std::string> was = fuzz::BytesAt(before, file.Path);
        Check(verified || !was || fuzz::BytesAt(disk, file.Path + stamp) == was,
              "a salvaged file put back lost what it held");
    }
}

Choice ChoiceOf(const fuzz::Input& in) {
    return {(in.Settle & 1) != 0, (in.Settle & 2) != 0, (in.Settle >> 2) & 3, (in.Flags & 1) != 0};
}

void Settle(fuzz::WatchedDisk& disk, Recovery& recovery, const JournalText& journal,
            const InterruptedRun& run, const fuzz::Input& in) {
    const Choice choice = ChoiceOf(in);
    FakeToolWindows windows;
    if ((in.Settle & 0x10) != 0) {
        windows.Answer = (in.Settle & 0x20) != 0;
    }
    Recovery::NeedsAsking(run, &windows);
    const std::string stamp = TimestampSuffix(disk.Clock);
    const bool checked = !fuzz::Tangled(run, stamp);
    fuzz::WatchedDisk before = disk;

    const int at = in.Fault & 0x7F;
    if (at != 0) {
        disk.Arm((in.Fault & 0x80) != 0 ? fuzz::WatchedDisk::Fault::Stop
                                        : fuzz::WatchedDisk::Fault::Fail,
                 at);
    }
    disk.Changes.clear();
    RecoveryOutcome outcome;
    bool stopped = false;
    try {
        outcome = choice.PutBack
                      ? recovery.PutBack(
                            run, [&](const std::string&) { return choice.AlsoElsewhere; }, &windows,
                            choice.Keep, choice.EvenIfRunning)
                      : recovery.Keep(run, choice.Keep, choice.EvenIfRunning);
    } catch (const test::Stopped&) {
        stopped = true;
    }
    disk.Revive();
    for (const ReleaseOutcome& left : outcome.Leftovers) {
        ReleaseNotice(left);
    }

    // The next start finds the runs again, whatever happened.
    test::FakeLives nobody;
    Check(Recovery(disk, nobody, fuzz::kJournalFile).Find().has_value(),
          "the journal cannot be read after a settlement");
    if (!checked) {
        return;
    }
    fuzz::CheckChanges(run, disk.Changes, stamp);
    const std::optional<JournalText> after = ReadJournal(disk, fuzz::kJournalFile);
    Check(after.has_value(), "the journal cannot be read after a settlement");
    if (!EndsWithUnendedRecord(before.BytesOf(fuzz::kJournalFile))) {
        Check(fuzz::SameRuns(OthersOf(journal.Runs, run.Record.Owner),
                             OthersOf(after->Runs, run.Record.Owner)),
              "settling one run changed the records of another");
        Check(after->Damaged == journal.Damaged, "settling a run lost a damaged line");
    }
    if (at != 0) {
        return;
    }
    Check(!stopped && !outcome.Busy && !outcome.Gone && !outcome.JournalLeft,
          "a settlement without a fault did not finish");
    if (run.MayBeRunning && !choice.EvenIfRunning) {
        Check(outcome.Alive && disk.Changes.empty(), "a run that may still work was settled");
        return;
    }
    Check(!outcome.Alive, "a gone run was taken for alive");
    if (run.Salvaged) {
        CheckSalvaged(before, disk, run, outcome, stamp);
    } else {
        CheckSettled(before, disk, run, choice, outcome);
    }
}

// Setting aside, as the start does after settling: a journal with damaged
// or untrusted records is kept under a new name as it was, and what stays
// holds only what recovery trusts, all of it.
void SetAside(fuzz::WatchedDisk& disk, test::FakeLives& lives) {
    Recovery recovery(disk, lives, fuzz::kJournalFile);
    const std::optional<JournalFindings> found = recovery.Find();
    if (!found) {
        return;
    }
    const std::string bytes = disk.BytesOf(fuzz::kJournalFile);
    const bool there = disk.Has(fuzz::kJournalFile);
    const std::string aside = recovery.SetAside();
    if (aside.empty()) {
        Check(!found->Damaged && found->Untrusted.empty(),
              "a journal with what recovery leaves alone was not set aside");
        Check(disk.Has(fuzz::kJournalFile) == there && disk.BytesOf(fuzz::kJournalFile) == bytes,
              "a journal not set aside was changed");
        return;
    }
    Check(disk.BytesOf(aside) == bytes, "the journal set aside is not as it was");
    const std::optional<JournalFindings> rest = recovery.Find();
    Check(rest && !rest->Damaged && rest->Untrusted.empty(),
          "the journal still holds what was set aside");
    for (const InterruptedRun& run : found->Runs) {
        if (run.Salvaged || (run.Files.empty() && !run.Record.Windows)) {
            continue; // nothing of it to keep
        }
        const auto same =
            std::find_if(rest->Runs.begin(), rest->Runs.end(), [&](const InterruptedRun& r) {
                return !r.Salvaged && r.Record.Owner == run.Record.Owner;
            });
        Check(same != rest->Runs.end() && same->Files.size() == run.Files.size() &&
                  same->Record.Windows.has_value() == run.Record.Windows.has_value(),
              "setting aside took a trusted record");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input in = fuzz::SplitInput(data, size);
    const JournalText journal = ParseJournal(in.Journal);
    CheckRoundTrip(journal, in.Journal);

    fuzz::WatchedDisk disk({fuzz::kJournalFolder});
    disk.Put(fuzz::kJournalFile, std::string(in.Journal));
    fuzz::PlaceFiles(disk, fuzz::PathsOf(journal), in.Places);
    test::FakeLives lives;
    for (std::size_t n = 0; n < journal.Runs.size(); ++n) {
        if ((in.Alive >> (n % 8)) & 1) {
            lives.Alive.push_back(journal.Runs[n].Owner);
        }
    }
    Recovery recovery(disk, lives, fuzz::kJournalFile);
    const std::optional<JournalFindings> found = recovery.Find();
    Check(found.has_value(), "a journal that is there cannot be read");
    CheckFound(journal, disk, lives, *found);
    for (const UntrustedRecord& record : found->Untrusted) {
        DistrustText(record.Why);
    }
    if (!found->Runs.empty()) {
        const InterruptedRun run = found->Runs[(in.Settle >> 6) % found->Runs.size()];
        Settle(disk, recovery, journal, run, in);
    }
    if ((in.Flags & 2) != 0 && (in.Fault & 0x7F) == 0) {
        SetAside(disk, lives);
    }
    return 0;
}
