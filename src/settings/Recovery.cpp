#include "settings/Recovery.h"

#include "settings/RecoveryParts.h"

#include "base/Sjis.h"
#include "live/ToolLayout.h"
#include "resources/Strings.h"

#include <algorithm>
#include <map>
#include <memory>

namespace ksr {
namespace {

using recovery::Content;
using recovery::ContentOf;
using recovery::ContentRead;
using recovery::Holds;
using recovery::IsOwnMove;
using recovery::IsOwnWindows;
using recovery::RemoveLeftTemp;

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

// Whether a blink names a file of the run that is trusted (no renamed one).
bool HasFileOf(const std::vector<RecoveryFile>& files, const BlinkRecord& blink) {
    return std::any_of(files.begin(), files.end(), [&](const RecoveryFile& f) {
        return f.MoveId == 0 && SamePath(f.Path, blink.Path);
    });
}

void RemoveBlinksOf(RunRecord& block, const std::string& path) {
    block.Blinks.erase(std::remove_if(block.Blinks.begin(), block.Blinks.end(),
                                      [&](const BlinkRecord& b) { return SamePath(b.Path, path); }),
                       block.Blinks.end());
}

// A renamed file: back under its name it is as before the run.
FileState MoveState(FilePort& files, const std::string& from, const std::string& to) {
    const bool there = files.FileExists(from);
    const bool moved = files.FileExists(to);
    return moved && !there   ? FileState::ChangedByRun
           : there && !moved ? FileState::Unchanged
                             : FileState::CannotPutBack;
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

bool Recovery::MayLookFor(const RunRecord& block) {
    return block.Place == lives_.Here();
}

std::optional<JournalFindings> Recovery::Find() {
    const std::optional<JournalText> journal = ReadJournal(files_, journalPath_);
    if (!journal) {
        return std::nullopt;
    }
    JournalFindings found;
    found.Damaged = !journal->Damaged.empty();
    if (!journal->OursIn(JournalFolderOf(journalPath_))) {
        // Another version's records, or a journal carried from another
        // folder: what its paths mean cannot be told.
        found.Untrusted.push_back({journal->Version != kJournalVersion
                                       ? Distrust::OtherVersion
                                       : Distrust::OtherProgramFolder,
                                   journalPath_,
                                   {}});
        return found;
    }
    for (const RunRecord& block : journal->Runs) {
        const bool mayLook = MayLookFor(block);
        // A run whose program still works is nobody else's business.
        if (mayLook && lives_.IsAlive(block.Owner)) {
            continue;
        }
        if (block.ToolFolder.empty() || !files_.FileExists(block.ToolFolder + kSysIni)) {
            found.Untrusted.push_back({Distrust::NoInstallation,
                                       block.ToolFolder.empty() ? journalPath_ : block.ToolFolder,
                                       block.Since});
            continue;
        }
        InterruptedRun run{block, FilesOf(block, &found.Untrusted)};
        run.MayBeRunning = !mayLook;
        if (run.Record.Windows && !IsOwnWindows(run.Record)) {
            found.Untrusted.push_back(
                {Distrust::OutsideTool, run.Record.Windows->ToolFolder, block.Since});
            run.Record.Windows.reset();
        }
        found.Runs.push_back(std::move(run));
    }
    std::vector<InterruptedRun> salvaged = Salvage(*journal, found.Runs);
    found.Runs.insert(found.Runs.end(), salvaged.begin(), salvaged.end());
    return found;
}

std::optional<Distrust> Recovery::CheckRecord(const RunRecord& block, const FileRecord& record) {
    if (!LiesIn(record.Path, block.ToolFolder)) {
        return Distrust::OutsideTool;
    }
    if (!SamePath(ExtractFileDir(record.Snapshot), ExtractFileDir(record.Path)) ||
        !IsSnapshotName(ExtractFileName(record.Snapshot))) {
        return Distrust::SnapshotNotOurs;
    }
    if (!record.Temp.empty() && !SamePath(record.Temp, SafeWriteTempName(record.Path))) {
        return Distrust::TempNotOurs;
    }
    if (record.Filled) {
        // A snapshot that is gone proves nothing either way; one that is
        // there must be what was made.
        const ContentRead snapshot = ContentOf(files_, record.Snapshot);
        if (!record.SnapshotHash ||
            (snapshot.Readable && snapshot.What && *snapshot.What != *record.SnapshotHash)) {
            return Distrust::SnapshotNotAsMade;
        }
    }
    return std::nullopt;
}

std::vector<RecoveryFile> Recovery::FilesOf(const RunRecord& block,
                                            std::vector<UntrustedRecord>* untrusted) {
    std::vector<RecoveryFile> files;
    for (const FileRecord& record : block.Files) {
        const auto same = std::find_if(files.begin(), files.end(), [&](const RecoveryFile& f) {
            return SameText(f.Path, record.Path);
        });
        if (same == files.end()) {
            RecoveryFile file;
            file.Path = record.Path;
            file.Ids = {record.Id};
            files.push_back(std::move(file));
        } else {
            same->Ids.push_back(record.Id);
        }
    }
    std::vector<RecoveryFile> trusted;
    for (RecoveryFile& file : files) {
        const std::vector<const FileRecord*> records = RecordsOf(block, file);
        // One record of the file that is not the program's own makes every
        // other one of it worthless: the first content cannot be told.
        std::optional<Distrust> distrust;
        for (const FileRecord* record : records) {
            if (!distrust) {
                distrust = CheckRecord(block, *record);
            }
        }
        if (distrust) {
            if (untrusted != nullptr) {
                untrusted->push_back({*distrust, file.Path, block.Since});
            }
            continue;
        }
        file.Settled = std::all_of(records.begin(), records.end(),
                                   [](const FileRecord* r) { return r->Released; });
        // A blink cut short is no change of anyone's: the file is judged by
        // what it held before it.
        const ContentRead now = recovery::ContentBeforeBlink(
            files_, file.Path, recovery::BlinkOf(block, file.Path), file.BlinkLeft);
        if (file.Settled) {
            trusted.push_back(std::move(file));
            continue;
        }
        const FileRecord* first = FirstContentRecord(records);
        Content before;
        if (first == nullptr) {
            file.State = FileState::CannotPutBack;
            trusted.push_back(std::move(file));
            continue;
        }
        if (first->Filled) {
            const ContentRead snapshot = ContentOf(files_, first->Snapshot);
            if (!snapshot.Readable || !snapshot.What) {
                file.State = FileState::CannotPutBack;
                trusted.push_back(std::move(file));
                continue;
            }
            before = snapshot.What;
        }
        // Every content the run itself made the file hold.
        std::vector<Content> own{before};
        for (const FileRecord* record : records) {
            own.insert(own.end(), record->Written.begin(), record->Written.end());
            if (record != first && record->Filled && record->SnapshotHash) {
                own.push_back(record->SnapshotHash);
            }
        }
        if (now.Readable && now.What == before) {
            file.State = FileState::Unchanged;
        } else if (now.Readable && std::find(own.begin(), own.end(), now.What) != own.end()) {
            file.State = FileState::ChangedByRun;
        } else {
            file.State = FileState::ChangedElsewhere;
        }
        trusted.push_back(std::move(file));
    }
    for (const MoveRecord& move : block.Moves) {
        if (!IsOwnMove(block, move)) {
            if (untrusted != nullptr) {
                untrusted->push_back({Distrust::OutsideTool, move.From, block.Since});
            }
            continue;
        }
        RecoveryFile file;
        file.Path = move.From;
        file.Ids = {move.Id};
        file.MoveId = move.Id;
        file.MovedTo = move.To;
        file.State = MoveState(files_, move.From, move.To);
        trusted.push_back(std::move(file));
    }
    for (const BlinkRecord& blink : block.Blinks) {
        if (!HasFileOf(trusted, blink) && untrusted != nullptr) {
            untrusted->push_back({Distrust::BlinkNotOurs, blink.Path, block.Since});
        }
    }
    return trusted;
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
                                  ToolWindowsRecovery* windows, int backupKeep,
                                  bool evenIfRunning) {
    if (run.Salvaged) {
        return SettleSalvaged(run, backupKeep, true);
    }
    return Settle(
        run, backupKeep, evenIfRunning,
        [&](const RecoveryFile& file) {
            switch (file.State) {
            case FileState::ChangedByRun:
                return Choice::PutBack;
            case FileState::ChangedElsewhere:
                return alsoElsewhere && alsoElsewhere(file.Path) ? Choice::PutBack : Choice::Keep;
            case FileState::Unchanged:
            case FileState::CannotPutBack:
            case FileState::Salvaged:
                break;
            }
            return Choice::Keep;
        },
        windows, true);
}

RecoveryOutcome Recovery::Keep(const InterruptedRun& run, int backupKeep, bool evenIfRunning,
                               ToolWindowsRecovery* tool) {
    if (run.Salvaged) {
        return SettleSalvaged(run, backupKeep, false);
    }
    return Settle(
        run, backupKeep, evenIfRunning, [](const RecoveryFile&) { return Choice::Keep; }, tool,
        false);
}

RecoveryOutcome Recovery::Settle(const InterruptedRun& run, int backupKeep, bool evenIfRunning,
                                 const std::function<Choice(const RecoveryFile&)>& choose,
                                 ToolWindowsRecovery* windows, bool windowsBack) {
    RecoveryOutcome outcome;
    bool blinkUndone = false;
    if (run.MayBeRunning && !evenIfRunning) {
        outcome.Alive = true;
        return outcome;
    }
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
    const std::optional<JournalText> journal = ReadJournal(files_, journalPath_);
    if (!journal || !journal->OursIn(JournalFolderOf(journalPath_))) {
        outcome.JournalLeft = true;
        return outcome;
    }
    const auto block =
        std::find_if(journal->Runs.begin(), journal->Runs.end(),
                     [&](const RunRecord& r) { return r.Owner == run.Record.Owner; });
    if (block == journal->Runs.end()) {
        outcome.Gone = true;
        return outcome;
    }
    if (MayLookFor(*block) && lives_.IsAlive(block->Owner)) {
        outcome.Alive = true;
        return outcome;
    }

    // Each file as it is at the moment of the answer, not when the question
    // was put: the trading tool may have saved it meanwhile. Only the files
    // asked about: one that was not trusted then is not acted on because
    // what failed its check cannot be read now.
    const auto asked = [&](const RecoveryFile& file) {
        return std::any_of(run.Files.begin(), run.Files.end(), [&](const RecoveryFile& f) {
            return f.MoveId == file.MoveId && SameText(f.Path, file.Path);
        });
    };
    // The renames first, the last one first, each as the one after it left
    // the files: a scheme renamed twice, or made and then renamed, goes
    // back a step at a time, and the files are then looked at where the
    // renames left them.
    std::vector<RecoveryFile> moves = FilesOf(*block, nullptr);
    std::reverse(moves.begin(), moves.end());
    for (RecoveryFile& move : moves) {
        if (move.MoveId == 0 || !asked(move)) {
            continue;
        }
        move.State = MoveState(files_, move.Path, move.MovedTo);
        // Renamed back, or left under the name the run gave it.
        if (choose(move) == Choice::PutBack) {
            if (!files_.FileExists(move.Path) && files_.MoveFileReplace(move.MovedTo, move.Path)) {
                outcome.PutBack.push_back(move.Path);
            } else {
                outcome.NotPutBack.push_back(move.Path);
                continue;
            }
        }
        if (!EditBlock(block->Owner, [&](RunRecord& r) {
                r.Moves.erase(
                    std::remove_if(r.Moves.begin(), r.Moves.end(),
                                   [&](const MoveRecord& m) { return m.Id == move.MoveId; }),
                    r.Moves.end());
            })) {
            outcome.JournalLeft = true;
        }
    }
    for (const RecoveryFile& file : FilesOf(*block, nullptr)) {
        if (file.MoveId != 0 || !asked(file)) {
            continue;
        }
        const std::vector<const FileRecord*> records = RecordsOf(*block, file);
        if (!file.Settled && choose(file) == Choice::PutBack) {
            if (!PutFileBack(*block, file)) {
                outcome.NotPutBack.push_back(file.Path);
                continue;
            }
            outcome.PutBack.push_back(file.Path);
            // Only now that the file is on disk as it was does its snapshot go.
            for (const FileRecord* record : records) {
                DisposeOfSnapshot(files_, record->Path, record->Snapshot, 0, false, 0);
            }
        } else {
            // Kept as the run meant to leave it: without what a blink cut
            // short wrote over one value (asked again at the next start when
            // that cannot be undone now).
            const BlinkRecord* blink = recovery::BlinkOf(*block, file.Path);
            if (file.BlinkLeft && blink) {
                if (!recovery::UndoBlink(files_, file.Path, *blink)) {
                    outcome.NotPutBack.push_back(file.Path);
                    continue;
                }
                blinkUndone = true;
            }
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
        for (const FileRecord* record : records) {
            RemoveLeftTemp(files_, record->Temp);
        }
        // Only now that the file is settled does its record go: a run cut
        // short here is found again with what is left.
        if (!EditBlock(block->Owner, [&](RunRecord& r) {
                RemoveRecords(r, file.Ids);
                RemoveBlinksOf(r, file.Path);
            })) {
            outcome.JournalLeft = true;
        }
    }

    if (IsOwnWindows(*block)) {
        // Without the tool running there is nothing to send: the tool reads
        // its window settings from Appcfg.ini when it starts, which is now
        // as it was (or as the user chose to keep it).
        if (windowsBack && windows != nullptr && windows->Differ(*block->Windows).has_value()) {
            windows->PutBack(*block->Windows); // the tool takes up its files then too
        } else if (blinkUndone && windows != nullptr) {
            // The tool still shows what the blink wrote.
            windows->ColoursChanged(*block->Windows);
        }
        if (!EditBlock(block->Owner, [](RunRecord& r) { r.Windows.reset(); })) {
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
        // The first content, checked once more to be as it was made, goes
        // back by a safe write: never a copy over the file in place.
        const FileRead snapshot = files_.ReadWholeFile(first->Snapshot);
        return snapshot.Ok() && first->SnapshotHash &&
               HashOf(snapshot.Bytes) == *first->SnapshotHash &&
               files_.WriteWholeFile(file.Path, snapshot.Bytes) == FileError::None;
    }
    return !files_.FileExists(file.Path) || files_.DeleteFile(file.Path);
}

bool Recovery::EditBlock(const RunOwner& owner, const std::function<void(RunRecord&)>& edit) {
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(journalPath_, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    std::optional<JournalText> journal = ReadJournal(files_, journalPath_);
    if (!journal || !journal->OursIn(JournalFolderOf(journalPath_))) {
        return false;
    }
    std::vector<RunRecord>& blocks = journal->Runs;
    const auto block = std::find_if(blocks.begin(), blocks.end(),
                                    [&](const RunRecord& r) { return r.Owner == owner; });
    if (block == blocks.end()) {
        return true;
    }
    edit(*block);
    if (block->Empty()) {
        blocks.erase(block);
    }
    return WriteJournal(files_, journalPath_, *journal);
}

std::string InstallationHolding(FilePort& files, const std::string& path) {
    const std::string tool = ExtractFilePath(ExtractFileDir(path));
    if (tool.empty() || !LiesIn(path, tool) || !files.FileExists(tool + kSysIni)) {
        return {};
    }
    return tool;
}

std::string FileStateText(FileState state) {
    switch (state) {
    case FileState::Unchanged:
        return LoadStr(kStrFileUnchanged);
    case FileState::ChangedByRun:
        return LoadStr(kStrFileChangedByRun);
    case FileState::ChangedElsewhere:
        return LoadStr(kStrFileChangedElsewhere);
    case FileState::Salvaged:
        return LoadStr(kStrFileSalvaged);
    case FileState::CannotPutBack:
        break;
    }
    return LoadStr(kStrFileCannotPutBack);
}

std::string DistrustText(Distrust why) {
    switch (why) {
    case Distrust::OtherVersion:
        return LoadStr(kStrDistrustVersion);
    case Distrust::OtherProgramFolder:
        return LoadStr(kStrDistrustFolder);
    case Distrust::NoInstallation:
        return LoadStr(kStrDistrustNoTool);
    case Distrust::OutsideTool:
        return LoadStr(kStrDistrustOutside);
    case Distrust::SnapshotNotOurs:
        return LoadStr(kStrDistrustSnapshotName);
    case Distrust::SnapshotNotAsMade:
        return LoadStr(kStrDistrustSnapshotBytes);
    case Distrust::BlinkNotOurs:
        return LoadStr(kStrDistrustBlink);
    case Distrust::TempNotOurs:
        break;
    }
    return LoadStr(kStrDistrustTemp);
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
