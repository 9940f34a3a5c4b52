#pragma once
// Recovery of interrupted runs: the journal's blocks whose process is gone,
// what each of their files holds now, and the two ways to settle them: put
// everything back as it was before that run, or keep it as it is (each
// snapshot of a changed file becoming a backup as the backup mode says).
// KSR.exe asks at start; ksrctl's recover commands do the same from a
// command line.
//
// Recovery acts only on what it can prove is the program's own: a journal of
// this version written in the folder it lies in; runs whose process is
// provably gone; files inside the installation their run worked on; each
// snapshot beside its file, with the program's snapshot name and the bytes
// it had when it was made. Anything else is reported and left as it is.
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
    // Named by a journal that was damaged: a snapshot of the program's was
    // found beside it, which may hold its content from before the run.
    Salvaged,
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
    // Salvaged files: the snapshot found beside the file, when it was last
    // written, and whether a hash the journal still held proved it the
    // snapshot as it was made.
    std::string Snapshot;
    std::optional<LocalDateTime> SnapshotTime;
    bool Verified = false;
    // A file the run renamed (or set aside as a backup): the record's id and
    // the name it has now; put back, it gets Path again.
    int MoveId = 0;
    std::string MovedTo;
};

struct InterruptedRun {
    RunRecord Record;
    std::vector<RecoveryFile> Files;
    // The run lives where this program cannot look for its process (another
    // computer, another Windows installation or Wine prefix, a native tool
    // looking at a Windows run): it may still be running, and is settled
    // only when the user says so.
    bool MayBeRunning = false;
    // What a damaged journal still said of files, with the snapshots found
    // beside them; no block of its own.
    bool Salvaged = false;

    // A file that is not as it was before the run.
    bool FilesChanged() const;
};

// Why a record is not taken for the program's own.
enum class Distrust {
    OtherVersion,       // the journal is of another version, or says none
    OtherProgramFolder, // written in another folder (a copied or synced one)
    NoInstallation,     // the run's tool folder holds no installation
    OutsideTool,        // the file lies outside the run's tool folder
    SnapshotNotOurs,    // the snapshot is not beside the file or not named as the program names it
    SnapshotNotAsMade,  // the snapshot's bytes are not those it was made with
    TempNotOurs,        // the write's temporary file is not the one the program names
};

// A record, a block or the whole journal that recovery leaves alone.
struct UntrustedRecord {
    Distrust Why = Distrust::OtherVersion;
    // The file the record names, the tool folder of a block, or the journal.
    std::string Path;
    std::string Since; // when its run began, when known
};

struct JournalFindings {
    std::vector<InterruptedRun> Runs;
    std::vector<UntrustedRecord> Untrusted;
    // Lines of the journal could not be read.
    bool Damaged = false;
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
    // settled it already (Gone), or its process turned out to be alive.
    bool Busy = false;
    bool Gone = false;
    bool Alive = false;
    // Files put back to their first content.
    std::vector<std::string> PutBack;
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

    // The runs of the journal whose process is gone (or cannot be looked
    // for), with each file's state now, and what is not the program's own;
    // nullopt when the journal is there but cannot be read.
    std::optional<JournalFindings> Find();
    // Whether the run has anything to ask the user about: a changed file,
    // or a running tool whose windows are not as they were.
    static bool NeedsAsking(const InterruptedRun& run, ToolWindowsRecovery* windows);

    // Puts the run's files back from their first snapshots (a file that did
    // not exist is removed) and the running tool's windows; a file changed
    // elsewhere (as found now, not when the run was listed) is put back only
    // when `alsoElsewhere` says yes for it, and is otherwise kept as it is.
    // Files that cannot be put back are kept (a backup then placed is
    // followed by pruning to `backupKeep`). A run that may still be running
    // is settled only with `evenIfRunning`.
    RecoveryOutcome PutBack(const InterruptedRun& run,
                            const std::function<bool(const std::string& path)>& alsoElsewhere,
                            ToolWindowsRecovery* windows, int backupKeep = 0,
                            bool evenIfRunning = false);
    // Keeps every file as it is: the snapshot of a changed file becomes its
    // backup as its backup mode says (older timestamped ones pruned to
    // `backupKeep`), other snapshots are deleted.
    RecoveryOutcome Keep(const InterruptedRun& run, int backupKeep, bool evenIfRunning = false);

    // Keeps the journal as it is now under a new name beside it for the user
    // to look at, and takes out of the journal what recovery leaves alone:
    // damaged lines, and blocks and records found untrusted, but those of a
    // run of this place that still works (a journal that is not this
    // program's goes as a whole). The new
    // name, or "" when nothing needed setting aside or it failed (then the
    // journal stays as it was).
    std::string SetAside();

private:
    enum class Choice { PutBack, Keep };
    RecoveryOutcome Settle(const InterruptedRun& run, int backupKeep, bool evenIfRunning,
                           const std::function<Choice(const RecoveryFile&)>& choose,
                           ToolWindowsRecovery* windows);
    RecoveryOutcome SettleSalvaged(const InterruptedRun& run, int backupKeep, bool putBack);
    bool PutFileBack(const RunRecord& block, const RecoveryFile& file);
    bool EditBlock(const RunOwner& owner, const std::function<void(RunRecord&)>& edit);
    std::vector<RecoveryFile> FilesOf(const RunRecord& block,
                                      std::vector<UntrustedRecord>* untrusted);
    std::optional<Distrust> CheckRecord(const RunRecord& block, const FileRecord& record);
    bool MayLookFor(const RunRecord& block);
    std::vector<InterruptedRun> Salvage(const JournalText& journal,
                                        const std::vector<InterruptedRun>& runs);

    FilePort& files_;
    ProcessLifePort& lives_;
    std::string journalPath_;
};

// The installation a file of the trading tool lies in: the folder above the
// one that holds it (System\, Color\), ending with a delimiter, when that
// folder holds an installation; "" otherwise.
std::string InstallationHolding(FilePort& files, const std::string& path);

// Labels for people (code page 932): the state of a file, why a record was
// not trusted, and the window states of a record ("SDI表示、ツールバー表示、…").
std::string FileStateText(FileState state);
std::string DistrustText(Distrust why);
std::string WindowStatesText(const WindowRecord& windows);

} // namespace ksr
