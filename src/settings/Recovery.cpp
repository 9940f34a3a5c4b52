#include "settings/Recovery.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

#include <algorithm>
#include <memory>

namespace ksr {
namespace {

// What a file holds: its hash, or nothing when it is not there.
using Content = std::optional<ContentHash>;

struct ContentRead {
    bool Readable = false;
    Content What;
};

ContentRead ContentOf(FilePort& files, const std::string& path) {
    const FileRead read = files.ReadWholeFile(path);
    if (read.Ok()) {
        return {true, HashOf(read.Bytes)};
    }
    if (read.Error == FileError::NotFound || read.Error == FileError::PathNotFound) {
        return {true, std::nullopt};
    }
    return {};
}

// The record that holds the file's content from before the run: the first
// one opened with a filled snapshot, or opened while the file did not exist.
const FileRecord* FirstContentRecord(const std::vector<const FileRecord*>& records) {
    for (const FileRecord* record : records) {
        if (record->Filled || !record->Existed) {
            return record;
        }
    }
    return nullptr;
}

std::vector<const FileRecord*> RecordsOf(const RunRecord& block, const RecoveryFile& file) {
    std::vector<const FileRecord*> records;
    for (const FileRecord& record : block.Files) {
        if (std::find(file.Ids.begin(), file.Ids.end(), record.Id) != file.Ids.end()) {
            records.push_back(&record);
        }
    }
    return records;
}

void RemoveRecords(RunRecord& block, const std::vector<int>& ids) {
    block.Files.erase(std::remove_if(block.Files.begin(), block.Files.end(),
                                     [&](const FileRecord& r) {
                                         return std::find(ids.begin(), ids.end(), r.Id) !=
                                                ids.end();
                                     }),
                      block.Files.end());
}

std::string StateWord(int value) {
    if (value == kNotDetermined) {
        return LoadStr(kStrStateUnknown);
    }
    return LoadStr(value != 0 ? kStrStateShown : kStrStateHidden);
}

} // namespace

bool InterruptedRun::FilesChanged() const {
    return std::any_of(Files.begin(), Files.end(),
                       [](const RecoveryFile& f) { return f.State != FileState::Unchanged; });
}

Recovery::Recovery(FilePort& files, ProcessLifePort& lives, std::string journalPath)
    : files_(files), lives_(lives), journalPath_(std::move(journalPath)) {}

std::optional<std::vector<InterruptedRun>> Recovery::Find() {
    const std::optional<std::vector<RunRecord>> blocks = ReadJournal(files_, journalPath_);
    if (!blocks) {
        return std::nullopt;
    }
    std::vector<InterruptedRun> runs;
    for (const RunRecord& block : *blocks) {
        // A run whose program still works is nobody else's business.
        if (lives_.IsAlive(block.Owner)) {
            continue;
        }
        runs.push_back({block, FilesOf(block)});
    }
    return runs;
}

std::vector<RecoveryFile> Recovery::FilesOf(const RunRecord& block) {
    std::vector<RecoveryFile> files;
    for (const FileRecord& record : block.Files) {
        const auto same = std::find_if(files.begin(), files.end(), [&](const RecoveryFile& f) {
            return SameText(f.Path, record.Path);
        });
        if (same == files.end()) {
            files.push_back({record.Path, FileState::Unchanged, {record.Id}});
        } else {
            same->Ids.push_back(record.Id);
        }
    }
    for (RecoveryFile& file : files) {
        const std::vector<const FileRecord*> records = RecordsOf(block, file);
        file.Settled = std::all_of(records.begin(), records.end(),
                                   [](const FileRecord* r) { return r->Released; });
        if (file.Settled) {
            continue;
        }
        const FileRecord* first = FirstContentRecord(records);
        Content before;
        if (first == nullptr) {
            file.State = FileState::CannotPutBack;
            continue;
        }
        if (first->Filled) {
            const ContentRead snapshot = ContentOf(files_, first->Snapshot);
            if (!snapshot.Readable || !snapshot.What) {
                file.State = FileState::CannotPutBack;
                continue;
            }
            before = snapshot.What;
        }
        // Every content the run itself made the file hold.
        std::vector<Content> own{before};
        for (const FileRecord* record : records) {
            own.insert(own.end(), record->Written.begin(), record->Written.end());
            if (record != first && record->Filled) {
                const ContentRead later = ContentOf(files_, record->Snapshot);
                if (later.Readable && later.What) {
                    own.push_back(later.What);
                }
            }
        }
        const ContentRead now = ContentOf(files_, file.Path);
        if (now.Readable && now.What == before) {
            file.State = FileState::Unchanged;
        } else if (now.Readable && std::find(own.begin(), own.end(), now.What) != own.end()) {
            file.State = FileState::ChangedByRun;
        } else {
            file.State = FileState::ChangedElsewhere;
        }
    }
    return files;
}

bool Recovery::NeedsAsking(const InterruptedRun& run, ToolWindowsRecovery* windows) {
    if (run.FilesChanged()) {
        return true;
    }
    return run.Record.Windows && windows != nullptr &&
           windows->Differ(*run.Record.Windows).value_or(false);
}

RecoveryOutcome Recovery::PutBack(const InterruptedRun& run,
                                  const std::function<bool(const std::string& path)>& alsoElsewhere,
                                  ToolWindowsRecovery* windows, int backupKeep) {
    return Settle(
        run, backupKeep,
        [&](const RecoveryFile& file) {
            switch (file.State) {
            case FileState::ChangedByRun:
                return Choice::PutBack;
            case FileState::ChangedElsewhere:
                return alsoElsewhere && alsoElsewhere(file.Path) ? Choice::PutBack : Choice::Keep;
            case FileState::Unchanged:
            case FileState::CannotPutBack:
                break;
            }
            return Choice::Keep;
        },
        windows);
}

RecoveryOutcome Recovery::Keep(const InterruptedRun& run, int backupKeep) {
    return Settle(
        run, backupKeep, [](const RecoveryFile&) { return Choice::Keep; }, nullptr);
}

RecoveryOutcome Recovery::Settle(const InterruptedRun& run, int backupKeep,
                                 const std::function<Choice(const RecoveryFile&)>& choose,
                                 ToolWindowsRecovery* windows) {
    RecoveryOutcome outcome;
    // Two programs started at once must not both settle the same run. The
    // lock is not the journal's own, which every writer takes (with a
    // settings file's lock held): this one is held across the file work.
    const std::unique_ptr<FileLock> settling =
        files_.LockForUpdate(journalPath_ + ".recovery", kUpdateLockWaitMs);
    if (!settling) {
        outcome.Busy = true;
        return outcome;
    }
    // The block as it is now: another program may have settled it while the
    // user was deciding.
    const std::optional<std::vector<RunRecord>> blocks = ReadJournal(files_, journalPath_);
    const auto block =
        blocks ? std::find_if(blocks->begin(), blocks->end(),
                              [&](const RunRecord& r) { return r.Owner == run.Record.Owner; })
               : std::vector<RunRecord>::const_iterator{};
    if (!blocks || block == blocks->end()) {
        outcome.Gone = blocks.has_value();
        outcome.JournalLeft = !blocks;
        return outcome;
    }

    for (const RecoveryFile& file : run.Files) {
        const std::vector<const FileRecord*> records = RecordsOf(*block, file);
        if (records.empty()) {
            continue;
        }
        if (!file.Settled && choose(file) == Choice::PutBack) {
            if (!PutFileBack(*block, file)) {
                outcome.NotPutBack.push_back(file.Path);
                continue;
            }
            for (const FileRecord* record : records) {
                DisposeOfSnapshot(files_, record->Path, record->Snapshot, 0, false, 0);
            }
        } else {
            // As a release of the file would have left it: the snapshot of a
            // file the run changed becomes its backup. A release already
            // under way had its own reasons; it is finished as it began.
            const bool changed = file.State != FileState::Unchanged;
            for (const FileRecord* record : records) {
                const bool asBackup =
                    record->Modified && record->Filled && (changed || record->Released);
                const ReleaseOutcome disposed =
                    DisposeOfSnapshot(files_, record->Path, record->Snapshot,
                                      BackupModeOf(record->BackupMode), asBackup, backupKeep);
                if (!ReleaseNotice(disposed).empty()) {
                    outcome.Leftovers.push_back(disposed);
                }
            }
        }
        // Only now that the file is settled does its record go: a run cut
        // short here is found again with what is left.
        if (!EditBlock(run.Record.Owner, [&](RunRecord& r) { RemoveRecords(r, file.Ids); })) {
            outcome.JournalLeft = true;
        }
    }

    if (block->Windows) {
        // Without the tool running there is nothing to send: the tool reads
        // its window settings from Appcfg.ini when it starts, which is now
        // as it was (or as the user chose to keep it).
        if (windows != nullptr && windows->Differ(*block->Windows).has_value()) {
            windows->PutBack(*block->Windows);
        }
        if (!EditBlock(run.Record.Owner, [](RunRecord& r) { r.Windows.reset(); })) {
            outcome.JournalLeft = true;
        }
    }
    return outcome;
}

bool Recovery::PutFileBack(const RunRecord& block, const RecoveryFile& file) {
    const FileRecord* first = FirstContentRecord(RecordsOf(block, file));
    if (first == nullptr) {
        return false;
    }
    // Not in the middle of another writer's read-modify-write.
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(file.Path, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    if (first->Filled) {
        return files_.CopyFile(first->Snapshot, file.Path);
    }
    return !files_.FileExists(file.Path) || files_.DeleteFile(file.Path);
}

bool Recovery::EditBlock(const RunOwner& owner, const std::function<void(RunRecord&)>& edit) {
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(journalPath_, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    std::optional<std::vector<RunRecord>> blocks = ReadJournal(files_, journalPath_);
    if (!blocks) {
        return false;
    }
    const auto block = std::find_if(blocks->begin(), blocks->end(),
                                    [&](const RunRecord& r) { return r.Owner == owner; });
    if (block == blocks->end()) {
        return true;
    }
    edit(*block);
    if (block->Empty()) {
        blocks->erase(block);
    }
    return WriteJournal(files_, journalPath_, *blocks);
}

std::string FileStateText(FileState state) {
    switch (state) {
    case FileState::Unchanged:
        return LoadStr(kStrFileUnchanged);
    case FileState::ChangedByRun:
        return LoadStr(kStrFileChangedByRun);
    case FileState::ChangedElsewhere:
        return LoadStr(kStrFileChangedElsewhere);
    case FileState::CannotPutBack:
        break;
    }
    return LoadStr(kStrFileCannotPutBack);
}

std::string WindowStatesText(const WindowRecord& windows) {
    const FirstStates& s = windows.States;
    std::string style = LoadStr(kStrStateUnknown);
    if (s.Style != kNotDetermined) {
        style = s.Style != 0 ? "MDI" : "SDI";
    }
    return LoadStr(kStrSettingStyle) + ": " + style + LoadStr(kStrListSeparator) +
           LoadStr(kStrSettingToolBar) + ": " + StateWord(s.ToolBar) + LoadStr(kStrListSeparator) +
           LoadStr(kStrSettingTabBar) + ": " + StateWord(s.TabBar) + LoadStr(kStrListSeparator) +
           LoadStr(kStrSettingTickerBar) + ": " + StateWord(s.TickerBar);
}

} // namespace ksr
