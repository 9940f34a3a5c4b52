#include "settings/RunJournal.h"

#include "base/Sjis.h"
#include "base/Trace.h"
#include "settings/JournalLines.h"

#include <algorithm>

namespace ksr {

RunJournal::RunJournal(FilePort& files, std::string path, RunOwner self, RunPlace place,
                       std::string program)
    : files_(files), path_(std::move(path)) {
    own_.Owner = self;
    own_.Place = std::move(place);
    own_.Program = std::move(program);
}

// The cast only shares the search; the record is handed out as const. The pointer should not be
// kept across a change, since Store replaces the whole block.
const FileRecord* RunJournal::File(int id) const {
    return const_cast<RunJournal*>(this)->OwnFile(id);
}

FileRecord* RunJournal::OwnFile(int id) {
    const auto it = std::find_if(own_.Files.begin(), own_.Files.end(),
                                 [id](const FileRecord& f) { return f.Id == id; });
    return it == own_.Files.end() ? nullptr : &*it;
}

void RunJournal::SetToolFolder(const std::string& folder) {
    if (own_.Empty()) {
        toolFolder_ = folder.empty() ? std::string() : WithFinalDelimiter(folder);
    }
}

int RunJournal::AddFile(FileRecord record) {
    if (!LiesIn(record.Path, toolFolder_)) {
        return 0;
    }
    record.Id = nextId_;
    if (holding_) {
        own_.ToolFolder = toolFolder_;
        own_.Files.push_back(std::move(record));
        unwritten_ = true;
        return nextId_++;
    }
    // The block's heading says the tool folder: a block made for another
    // tool (a switch at exit) is written anew first.
    if (own_.ToolFolder == toolFolder_ && Append("file", journal::FieldsOf(record))) {
        own_.Files.push_back(std::move(record));
        return nextId_++;
    }
    RunRecord wanted = own_;
    wanted.ToolFolder = toolFolder_;
    wanted.Files.push_back(std::move(record));
    if (!Store(wanted)) {
        return 0;
    }
    return nextId_++;
}

bool RunJournal::UpdateFile(const FileRecord& record) {
    // Works on a copy, so that own_ still matches the journal if Store fails.
    RunRecord wanted = own_;
    const auto it = std::find_if(wanted.Files.begin(), wanted.Files.end(),
                                 [&](const FileRecord& f) { return f.Id == record.Id; });
    if (it == wanted.Files.end()) {
        return false;
    }
    *it = record;
    return Store(wanted);
}

bool RunJournal::AddWritten(int id, ContentHash written) {
    FileRecord* record = OwnFile(id);
    if (record == nullptr || !record->Modified) {
        return false;
    }
    // Not flushed, unlike every other record: the line is in the journal
    // (the system has it) before the content it names is written, so a
    // crash of the program loses nothing. Only a power cut can lose it, and
    // then the file holds a content of this run's that the journal does
    // not name: the next start shows the file as changed elsewhere and asks
    // before putting it back. The snapshot and its record, which are the
    // way back, were flushed long before; no file loses its first content.
    // A flush here would cost every save of a scheme a wait for the disk
    // as long as the save's own.
    if (!Append("wrote", journal::WroteFields(id, written), false)) {
        return false;
    }
    NoteWritten(*record, written);
    return true;
}

// An appended line can add or replace but not take away, so removal goes through a rewrite. An
// unknown id counts as already removed and writes nothing. Removing the last record empties the
// block, which makes Store drop it.
bool RunJournal::RemoveFile(int id) {
    RunRecord wanted = own_;
    const auto it = std::remove_if(wanted.Files.begin(), wanted.Files.end(),
                                   [id](const FileRecord& f) { return f.Id == id; });
    if (it == wanted.Files.end()) {
        return true;
    }
    wanted.Files.erase(it, wanted.Files.end());
    return Store(wanted);
}

int RunJournal::AddMove(const std::string& from, const std::string& to) {
    if (!LiesIn(from, toolFolder_) || !LiesIn(to, toolFolder_)) {
        return 0;
    }
    const MoveRecord move{nextId_, from, to};
    if (own_.ToolFolder == toolFolder_ && Append("moved", journal::FieldsOf(move))) {
        own_.Moves.push_back(move);
        return nextId_++;
    }
    RunRecord wanted = own_;
    wanted.ToolFolder = toolFolder_;
    wanted.Moves.push_back(move);
    if (!Store(wanted)) {
        return 0;
    }
    return nextId_++;
}

bool RunJournal::RemoveMove(int id) {
    RunRecord wanted = own_;
    const auto it = std::remove_if(wanted.Moves.begin(), wanted.Moves.end(),
                                   [id](const MoveRecord& m) { return m.Id == id; });
    if (it == wanted.Moves.end()) {
        return true;
    }
    wanted.Moves.erase(it, wanted.Moves.end());
    return Store(wanted);
}

bool RunJournal::SetWindows(const WindowRecord& windows) {
    if (toolFolder_.empty() || !SamePath(WithFinalDelimiter(windows.ToolFolder), toolFolder_)) {
        return false;
    }
    if (holding_) {
        own_.ToolFolder = toolFolder_;
        own_.Windows = windows;
        unwritten_ = true;
        return true;
    }
    if (own_.ToolFolder == toolFolder_ && Append("windows", journal::FieldsOf(windows))) {
        own_.Windows = windows;
        return true;
    }
    RunRecord wanted = own_;
    wanted.ToolFolder = toolFolder_;
    wanted.Windows = windows;
    return Store(wanted);
}

bool RunJournal::RemoveWindows() {
    if (!own_.Windows) {
        return true;
    }
    RunRecord wanted = own_;
    wanted.Windows.reset();
    return Store(wanted);
}

void RunJournal::Hold() {
    holding_ = true;
}

bool RunJournal::WriteHeld() {
    holding_ = false;
    return !unwritten_ || Store(RunRecord(own_));
}

bool RunJournal::Append(const char* kind, const std::vector<std::string>& fields, bool flush) {
    // Only after this run's block is in the journal: the line then lands
    // after it, and a journal gone meanwhile takes none. Records still held
    // go with a rewrite of the whole block.
    if (own_.Empty() || unwritten_) {
        return false;
    }
    const std::optional<std::string> text = journal::AppendedLine(kind, own_.Owner, fields);
    if (!text) {
        return false;
    }
    KSR_TRACE_MARK("J append");
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(path_, kUpdateLockWaitMs);
    KSR_TRACE_MARK("J locked");
    if (!lock) {
        return false;
    }
    return (flush ? files_.AppendToFile(path_, *text) : files_.AppendToFileCached(path_, *text)) ==
           FileError::None;
}

bool RunJournal::Store(const RunRecord& wanted) {
    const std::unique_ptr<FileLock> lock = files_.LockForUpdate(path_, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    // The other runs' blocks as they are now; a journal that is there but
    // cannot be read, or is not this program's, is never replaced by one
    // that lacks them.
    std::optional<JournalText> journal = ReadJournal(files_, path_);
    if (!journal || !journal->OursIn(JournalFolderOf(path_))) {
        return false;
    }
    std::vector<RunRecord>& runs = journal->Runs;
    RunRecord block = wanted;
    if (block.Since.empty()) {
        block.Since = journal::Since(files_.Now());
    }
    const auto mine = std::find_if(runs.begin(), runs.end(),
                                   [&](const RunRecord& r) { return r.Owner == block.Owner; });
    if (mine == runs.end()) {
        if (!block.Empty()) {
            runs.push_back(block);
        }
    } else if (block.Empty()) {
        runs.erase(mine);
    } else {
        *mine = block;
    }
    if (!WriteJournal(files_, path_, *journal)) {
        return false;
    }
    own_ = std::move(block);
    unwritten_ = false;
    return true;
}

} // namespace ksr
