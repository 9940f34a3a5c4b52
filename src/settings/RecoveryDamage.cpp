// Recovery where the journal says less than it should: what a damaged
// journal still names (the snapshots found beside its files), and the
// journal kept aside with what recovery leaves alone taken out of it.
#include "settings/Recovery.h"

#include "live/ToolLayout.h"
#include "settings/Backups.h"
#include "settings/RecoveryParts.h"

#include <algorithm>
#include <memory>

namespace ksr {

using recovery::Content;
using recovery::ContentOf;
using recovery::ContentRead;
using recovery::Holds;
using recovery::IsOwnMove;
using recovery::IsOwnWindows;
using recovery::RemoveLeftTemp;

std::vector<InterruptedRun> Recovery::Salvage(const JournalText& journal,
                                              const std::vector<InterruptedRun>& runs) {
    if (journal.Damaged.empty()) {
        return {};
    }
    // Every snapshot a readable record names is that record's business.
    std::vector<std::string> named;
    for (const RunRecord& block : journal.Runs) {
        for (const FileRecord& record : block.Files) {
            named.push_back(record.Snapshot);
        }
    }
    // The files the journal names, inside an installation, each once.
    std::vector<std::string> paths;
    auto add = [&](const std::string& path) {
        if (!InstallationHolding(files_, path).empty() && !Holds(paths, path)) {
            paths.push_back(path);
        }
    };
    for (const SalvagedFile& salvaged : journal.Salvaged) {
        add(salvaged.Path);
    }
    for (const InterruptedRun& run : runs) {
        for (const RecoveryFile& file : run.Files) {
            add(file.Path);
        }
    }

    InterruptedRun run;
    run.Salvaged = true;
    std::vector<std::string> folders;
    for (const std::string& path : paths) {
        const std::string folder = ExtractFilePath(path);
        if (Holds(folders, folder)) {
            continue;
        }
        folders.push_back(folder);
        std::vector<std::string> inFolder;
        for (const std::string& p : paths) {
            if (SameText(ExtractFilePath(p), folder)) {
                inFolder.push_back(p);
            }
        }
        for (const std::string& name : files_.FindFiles(folder + kSnapshotPrefix + "*.tmp")) {
            const std::string snapshot = folder + name;
            if (!IsSnapshotName(name) || Holds(named, snapshot) || !files_.FileExists(snapshot)) {
                continue;
            }
            RecoveryFile file;
            file.State = FileState::Salvaged;
            file.Snapshot = snapshot;
            file.SnapshotTime = files_.LastWriteTime(snapshot);
            // The file it belongs to: the one a damaged line names with it,
            // or the only file of that folder the journal names. A line that
            // names it with a file of another folder says what the program
            // never does (it puts a snapshot beside its file): which file it
            // was cannot be told.
            const auto said =
                std::find_if(journal.Salvaged.begin(), journal.Salvaged.end(),
                             [&](const SalvagedFile& s) { return SameText(s.Snapshot, snapshot); });
            const bool elsewhere =
                said != journal.Salvaged.end() && !SameText(ExtractFilePath(said->Path), folder);
            if (!elsewhere && said != journal.Salvaged.end() && Holds(paths, said->Path)) {
                file.Path = said->Path;
                if (said->SnapshotHash) {
                    const ContentRead content = ContentOf(files_, snapshot);
                    if (content.What != said->SnapshotHash) {
                        continue; // not as it was made: never put back
                    }
                    file.Verified = true;
                }
            } else if (!elsewhere && inFolder.size() == 1) {
                file.Path = inFolder[0];
            }
            run.Files.push_back(std::move(file));
        }
    }
    if (run.Files.empty()) {
        return {};
    }
    return {run};
}

RecoveryOutcome Recovery::SettleSalvaged(const InterruptedRun& run, int backupKeep, bool putBack) {
    RecoveryOutcome outcome;
    const std::unique_ptr<FileLock> settling =
        files_.LockForUpdate(journalPath_ + ".recovery", kUpdateLockWaitMs);
    if (!settling) {
        outcome.Busy = true;
        return outcome;
    }
    for (const RecoveryFile& file : run.Files) {
        if (file.Path.empty() || !files_.FileExists(file.Snapshot)) {
            continue; // which file it was cannot be told, or it went meanwhile
        }
        if (!putBack) {
            // Nothing is lost: the content from before becomes a backup.
            const ReleaseOutcome kept =
                DisposeOfSnapshot(files_, file.Path, file.Snapshot, 2, true, backupKeep);
            if (!ReleaseNotice(kept).empty()) {
                outcome.Leftovers.push_back(kept);
            }
            RemoveLeftTemp(files_, SafeWriteTempName(file.Path));
            continue;
        }
        const std::unique_ptr<FileLock> lock = files_.LockForUpdate(file.Path, kUpdateLockWaitMs);
        const FileRead first = files_.ReadWholeFile(file.Snapshot);
        bool back = lock && first.Ok();
        if (back && !file.Verified) {
            // Nothing proves the snapshot the file's own: what the file holds
            // now is kept beside it first.
            const FileRead now = files_.ReadWholeFile(file.Path);
            const std::string stamped = file.Path + TimestampSuffix(files_.Now());
            back = now.Error == FileError::NotFound ||
                   (now.Ok() && !files_.FileExists(stamped) &&
                    files_.WriteWholeFile(stamped, now.Bytes) == FileError::None);
        }
        back = back && files_.WriteWholeFile(file.Path, first.Bytes) == FileError::None;
        if (!back) {
            outcome.NotPutBack.push_back(file.Path);
            continue;
        }
        outcome.PutBack.push_back(file.Path);
        files_.DeleteFile(file.Snapshot);
        RemoveLeftTemp(files_, SafeWriteTempName(file.Path));
    }
    return outcome;
}

std::string Recovery::SetAside() {
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(journalPath_, kUpdateLockWaitMs);
    if (!lock) {
        return {};
    }
    const FileRead read = files_.ReadWholeFile(journalPath_);
    if (!read.Ok()) {
        return {};
    }
    JournalText journal = ParseJournal(read.Bytes);
    const bool ours = journal.OursIn(JournalFolderOf(journalPath_));
    std::vector<RunRecord> kept;
    bool changed = !ours || !journal.Damaged.empty();
    if (ours) {
        for (RunRecord& block : journal.Runs) {
            // A run of this place that works keeps its block as it is. What
            // fails the checks goes whoever wrote it (the copy kept aside
            // holds it); a run elsewhere keeps the rest for the user to
            // decide on.
            if (MayLookFor(block) && lives_.IsAlive(block.Owner)) {
                kept.push_back(std::move(block));
                continue;
            }
            if (block.ToolFolder.empty() || !files_.FileExists(block.ToolFolder + kSysIni)) {
                changed = true;
                continue;
            }
            const std::size_t before = block.Files.size();
            const RunRecord whole = block;
            // A file goes with every record of it when one fails, as
            // recovery leaves such a file alone as a whole.
            std::vector<std::string> failed;
            for (const FileRecord& record : whole.Files) {
                if (CheckRecord(whole, record)) {
                    failed.push_back(record.Path);
                }
            }
            block.Files.erase(std::remove_if(block.Files.begin(), block.Files.end(),
                                             [&](const FileRecord& record) {
                                                 return Holds(failed, record.Path);
                                             }),
                              block.Files.end());
            const std::size_t movesBefore = block.Moves.size();
            block.Moves.erase(
                std::remove_if(block.Moves.begin(), block.Moves.end(),
                               [&](const MoveRecord& move) { return !IsOwnMove(whole, move); }),
                block.Moves.end());
            // A blink goes with its file: one whose file went, or was never
            // recorded, can be undone by no one.
            const std::size_t blinksBefore = block.Blinks.size();
            recovery::DropBlinksWithoutFile(block);
            // A window record of another tool is never acted on: left in,
            // it would keep the block, and its notice, for good.
            const bool foreignWindows = block.Windows && !IsOwnWindows(block);
            if (foreignWindows) {
                block.Windows.reset();
            }
            changed = changed || block.Files.size() != before ||
                      block.Moves.size() != movesBefore || block.Blinks.size() != blinksBefore ||
                      foreignWindows;
            if (!block.Empty()) {
                kept.push_back(std::move(block));
            }
        }
    }
    if (!changed) {
        return {};
    }
    // A name of its own: an earlier journal kept aside the same second
    // stays as it is.
    std::string aside = journalPath_ + TimestampSuffix(files_.Now());
    for (int n = 2; files_.FileExists(aside) && n < 100; ++n) {
        aside = journalPath_ + TimestampSuffix(files_.Now()) + "_" + std::to_string(n);
    }
    if (files_.FileExists(aside) || files_.WriteWholeFile(aside, read.Bytes) != FileError::None) {
        return {};
    }
    JournalText rest;
    rest.Version = kJournalVersion;
    rest.ProgramFolder = JournalFolderOf(journalPath_);
    rest.Runs = std::move(kept);
    if (!WriteJournal(files_, journalPath_, rest)) {
        return {};
    }
    return aside;
}

} // namespace ksr
