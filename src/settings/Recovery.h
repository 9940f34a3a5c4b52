#pragma once
// Recovery of interrupted runs: the journal's blocks whose process is gone,
// what each of their files holds now, and the two ways to settle them: put
// everything back as it was before that run, or keep it as it is (each
// snapshot of a changed file becoming a backup as the backup mode says).
// KSR.exe asks at start; ksrctl's recover commands do the same from a
// command line.
#include "os/FilePort.h"
#include "os/ProcessLife.h"
#include "settings/Backups.h"
#include "settings/RunJournal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ksr {

enum class FileState {
    Unchanged,        // holds what it held before the run
    ChangedByRun,     // holds what the run wrote: can be put back
    ChangedElsewhere, // someone else wrote it since: put back only when the user says so
    CannotPutBack,    // no first content to go back to (the snapshot is gone or never filled)
};

// One file of an interrupted run (a file opened twice, as the active scheme
// is, appears once).
struct RecoveryFile {
    std::string Path;
    FileState State = FileState::Unchanged;
    // Record ids of the file in the run's block, in journal order.
    std::vector<int> Ids;
    // Every record of the file was being released when the run stopped:
    // the run had decided, and the file is settled as it would have been
    // (its State is then Unchanged, and it is never put back).
    bool Settled = false;
};

struct InterruptedRun {
    RunRecord Record;
    std::vector<RecoveryFile> Files;

    // A file that is not as it was before the run.
    bool FilesChanged() const;
};

// What recovery needs of the trading tool the run worked on.
class ToolWindowsRecovery {
public:
    virtual ~ToolWindowsRecovery() = default;
    // nullopt while the tool does not run; otherwise whether its windows
    // differ from their first states.
    virtual std::optional<bool> Differ(const WindowRecord& windows) = 0;
    // The running tool's windows back to their first states, and the tool
    // told to take up its files again; says itself what could not be done.
    virtual void PutBack(const WindowRecord& windows) = 0;
};

// What a recovery did.
struct RecoveryOutcome {
    // Nothing was done: another program is settling the run (Busy), or has
    // settled it already (Gone).
    bool Busy = false;
    bool Gone = false;
    // Files whose first content could not be written back; their records
    // stay, so the next start asks again.
    std::vector<std::string> NotPutBack;
    // Snapshots that did not end as they should (a backup not placed, a
    // snapshot that could not be deleted), with where the content is.
    std::vector<ReleaseOutcome> Leftovers;
    // The journal could not be written: the run will be asked about again.
    bool JournalLeft = false;
};

class Recovery {
public:
    Recovery(FilePort& files, ProcessLifePort& lives, std::string journalPath);

    const std::string& JournalPath() const { return journalPath_; }

    // The runs of the journal whose process is gone, with each file's state
    // now; nullopt when the journal is there but cannot be read.
    std::optional<std::vector<InterruptedRun>> Find();
    // Whether the run has anything to ask the user about: a changed file,
    // or a running tool whose windows are not as they were.
    static bool NeedsAsking(const InterruptedRun& run, ToolWindowsRecovery* windows);

    // Puts the run's files back from their first snapshots (a file that did
    // not exist is removed) and the running tool's windows; a file changed
    // elsewhere is put back only when `alsoElsewhere` says yes for it, and
    // is otherwise kept as it is. Files that cannot be put back are kept
    // (a backup then placed is followed by pruning to `backupKeep`).
    RecoveryOutcome PutBack(const InterruptedRun& run,
                            const std::function<bool(const std::string& path)>& alsoElsewhere,
                            ToolWindowsRecovery* windows, int backupKeep = 0);
    // Keeps every file as it is: the snapshot of a changed file becomes its
    // backup as its backup mode says (older timestamped ones pruned to
    // `backupKeep`), other snapshots are deleted.
    RecoveryOutcome Keep(const InterruptedRun& run, int backupKeep);

private:
    enum class Choice { PutBack, Keep };
    RecoveryOutcome Settle(const InterruptedRun& run, int backupKeep,
                           const std::function<Choice(const RecoveryFile&)>& choose,
                           ToolWindowsRecovery* windows);
    bool PutFileBack(const RunRecord& block, const RecoveryFile& file);
    bool EditBlock(const RunOwner& owner, const std::function<void(RunRecord&)>& edit);
    std::vector<RecoveryFile> FilesOf(const RunRecord& block);

    FilePort& files_;
    ProcessLifePort& lives_;
    std::string journalPath_;
};

// Labels for people (code page 932): the state of a file, and the window
// states of a record ("SDI表示、ツールバー表示、…").
std::string FileStateText(FileState state);
std::string WindowStatesText(const WindowRecord& windows);

} // namespace ksr
