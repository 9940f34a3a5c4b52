// The run journal as the next start reads it, from any bytes (another
// computer's, another version's, a damaged disk's): the records it reads
// format and read back as the same records. Recovery then finds the
// interrupted runs over an in-memory disk (JournalDisk.h) and settles one
// of them, putting back or keeping, perhaps with a failure or a stop at one
// of its file operations. It touches only what that run's own records name,
// copies a file back only from that file's own snapshot, never loses another
// run's records, and without a fault leaves each file as the choice says:
// put back as it was before the run, or as it is.
//
// The settlement byte: bit 0 put back (else keep), bit 1 put back files
// changed elsewhere too, bits 2-3 the backups kept, bit 4 the tool runs,
// bit 5 its windows differ, bits 6-7 which interrupted run. The fault byte:
// bits 0-6 the operation that fails (0: none), bit 7 the program stops
// there instead.
#include "base/Sjis.h"
#include "JournalDisk.h"
#include "settings/Backups.h"
#include "settings/Recovery.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ksr;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_journal: %s\n", what);
        std::abort();
    }
}

bool SameFile(const FileRecord& a, const FileRecord& b) {
    return a.Id == b.Id && a.BackupMode == b.BackupMode && a.Existed == b.Existed &&
           a.Filled == b.Filled && a.Modified == b.Modified && a.Released == b.Released &&
           a.Written == b.Written && a.Path == b.Path && a.Snapshot == b.Snapshot;
}

bool SameWindows(const std::optional<WindowRecord>& a, const std::optional<WindowRecord>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->ToolFolder == b->ToolFolder && a->ToolTitle == b->ToolTitle &&
           a->ToolModule == b->ToolModule && a->States.Style == b->States.Style &&
           a->States.ToolBar == b->States.ToolBar && a->States.TabBar == b->States.TabBar &&
           a->States.TickerBar == b->States.TickerBar;
}

bool SameRun(const RunRecord& a, const RunRecord& b) {
    if (a.Owner != b.Owner || a.Since != b.Since || a.Program != b.Program ||
        a.Files.size() != b.Files.size() || !SameWindows(a.Windows, b.Windows)) {
        return false;
    }
    for (std::size_t i = 0; i < a.Files.size(); ++i) {
        if (!SameFile(a.Files[i], b.Files[i])) {
            return false;
        }
    }
    return true;
}

bool SameRuns(const std::vector<RunRecord>& a, const std::vector<RunRecord>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameRun(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// The fields are compared one by one; formatting what was read back must
// also give the same text again, which covers what the comparison does not
// name.
void CheckRoundTrip(const std::vector<RunRecord>& runs) {
    const std::optional<std::string> text = FormatJournal(runs);
    Check(text.has_value(), "records read from a journal cannot be formatted");
    const std::vector<RunRecord> back = ParseJournal(*text);
    Check(SameRuns(runs, back), "formatted records read back as other records");
    Check(FormatJournal(back) == text, "the records read back format to another text");
}

// The disk, with every change that is tried on it noted.
class WatchedDisk : public test::FaultyFiles {
public:
    using FaultyFiles::FaultyFiles;

    enum class Kind { Copy, Move, Delete, Write, Append };
    struct Change {
        Kind What;
        std::string From; // Copy and Move only
        std::string To;
    };
    std::vector<Change> Changes;

    bool CopyFile(const std::string& from, const std::string& to) override {
        Changes.push_back({Kind::Copy, from, to});
        return FaultyFiles::CopyFile(from, to);
    }
    bool MoveFileReplace(const std::string& from, const std::string& to) override {
        Changes.push_back({Kind::Move, from, to});
        return FaultyFiles::MoveFileReplace(from, to);
    }
    bool DeleteFile(const std::string& path) override {
        Changes.push_back({Kind::Delete, {}, path});
        return FaultyFiles::DeleteFile(path);
    }
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override {
        Changes.push_back({Kind::Write, {}, path});
        return FaultyFiles::WriteWholeFile(path, bytes);
    }
    FileError AppendToFile(const std::string& path, std::string_view bytes) override {
        Changes.push_back({Kind::Append, {}, path});
        return FaultyFiles::AppendToFile(path, bytes);
    }
};

class FakeToolWindows : public ToolWindowsRecovery {
public:
    std::optional<bool> Answer; // nullopt: the tool does not run
    std::optional<bool> Differ(const WindowRecord&) override { return Answer; }
    void PutBack(const WindowRecord&) override {}
};

// What the recovery found agrees with the journal: every block whose run is
// gone, in order, each record in exactly one of its files, a file's records
// naming it, no file twice.
void CheckFound(const std::vector<RunRecord>& blocks, test::FakeLives& lives,
                const std::vector<InterruptedRun>& found) {
    std::size_t next = 0;
    for (const RunRecord& block : blocks) {
        if (lives.IsAlive(block.Owner)) {
            continue;
        }
        Check(next < found.size() && SameRun(found[next].Record, block),
              "an interrupted run was not found as the journal holds it");
        ++next;
    }
    Check(next == found.size(), "a run found that the journal does not hold as interrupted");
    for (const InterruptedRun& run : found) {
        std::map<int, int> seen;
        for (std::size_t i = 0; i < run.Files.size(); ++i) {
            const RecoveryFile& file = run.Files[i];
            Check(!file.Ids.empty(), "a file of an interrupted run has no record");
            Check(!file.Settled || file.State == FileState::Unchanged,
                  "a settled file is not taken as unchanged");
            for (std::size_t j = i + 1; j < run.Files.size(); ++j) {
                Check(!SameText(file.Path, run.Files[j].Path), "one file found twice in a run");
            }
            bool released = true;
            for (const int id : file.Ids) {
                ++seen[id];
                for (const FileRecord& record : run.Record.Files) {
                    if (record.Id == id) {
                        Check(SameText(record.Path, file.Path), "a record joined another file");
                        released = released && record.Released;
                    }
                }
            }
            Check(file.Settled == released, "settled is not every record released");
            FileStateText(file.State);
        }
        Check(seen.size() == run.Record.Files.size(), "a record belongs to no file of its run");
        for (const auto& [id, times] : seen) {
            Check(times == 1, "a record belongs to two files of its run");
        }
        if (run.Record.Windows) {
            WindowStatesText(*run.Record.Windows);
        }
    }
}

bool NamesJournal(const std::string& path) {
    return SameText(path, fuzz::kJournalFile);
}

// `stamp`: the suffix of a timestamped backup made now.
bool IsBackupOf(const std::string& path, const std::string& file, const std::string& stamp) {
    return path == file + ".KSRBACKUP" || path == file + stamp ||
           (ExtractFilePath(path) == ExtractFilePath(file) &&
            IsTimestampedBackupName(ExtractFileName(path), ExtractFileName(file)));
}

// Records whose paths are not what this program writes (the journal
// itself, a settings file that is also a snapshot, a file or snapshot named
// as a backup of another file):
// settling them may change anything they name, so for them only that the
// settlement does no harm to memory is checked. Telling such records apart
// is the journal's own business.
bool Tangled(const RunRecord& run, const std::string& stamp) {
    for (const FileRecord& a : run.Files) {
        if (NamesJournal(a.Path) || NamesJournal(a.Snapshot)) {
            return true;
        }
        for (const FileRecord& b : run.Files) {
            if (SameText(a.Path, b.Snapshot) || IsBackupOf(a.Path, b.Path, stamp) ||
                IsBackupOf(a.Snapshot, b.Path, stamp)) {
                return true;
            }
        }
    }
    return false;
}

// Each change was of something the run's own records name: a file copied
// back from its own snapshot, a snapshot moved to a backup name of its
// file, a snapshot, a file or an old backup deleted, the journal written.
void CheckChanges(const RunRecord& run, const std::vector<WatchedDisk::Change>& changes,
                  const std::string& stamp) {
    for (const WatchedDisk::Change& change : changes) {
        bool own = false;
        for (const FileRecord& r : run.Files) {
            switch (change.What) {
            case WatchedDisk::Kind::Copy:
                own = own || (change.From == r.Snapshot && SameText(change.To, r.Path));
                break;
            case WatchedDisk::Kind::Move:
                own = own || (change.From == r.Snapshot && IsBackupOf(change.To, r.Path, stamp));
                break;
            case WatchedDisk::Kind::Delete:
                own = own || change.To == r.Snapshot || change.To == r.Path ||
                      IsBackupOf(change.To, r.Path, stamp);
                break;
            case WatchedDisk::Kind::Write:
            case WatchedDisk::Kind::Append:
                break;
            }
        }
        if (change.What != WatchedDisk::Kind::Copy && change.What != WatchedDisk::Kind::Move) {
            own = own || change.To == fuzz::kJournalFile;
        }
        if (!own) {
            std::fprintf(stderr, "fuzz_journal: change %d of \"%s\" to \"%s\"\n",
                         static_cast<int>(change.What), change.From.c_str(), change.To.c_str());
        }
        Check(own, "recovery changed a file that the run's records do not name as theirs");
    }
}

std::optional<std::string> BytesAt(const test::FakeFiles& disk, const std::string& path) {
    const auto it = disk.Files.find(path);
    return it == disk.Files.end() ? std::nullopt : std::optional<std::string>(it->second.Bytes);
}

// The run's own records that hold the file's content from before the run:
// the first opened with a filled snapshot or while the file did not exist.
const FileRecord* FirstContent(const RunRecord& run, const RecoveryFile& file) {
    for (const FileRecord& record : run.Files) {
        if (std::find(file.Ids.begin(), file.Ids.end(), record.Id) != file.Ids.end() &&
            (record.Filled || !record.Existed)) {
            return &record;
        }
    }
    return nullptr;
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

void Settle(WatchedDisk& disk, Recovery& recovery, const std::vector<RunRecord>& blocks,
            const InterruptedRun& run, std::uint8_t settle, std::uint8_t fault) {
    const bool putBack = (settle & 1) != 0;
    const bool alsoElsewhere = (settle & 2) != 0;
    const int keep = (settle >> 2) & 3;
    FakeToolWindows windows;
    if ((settle & 0x10) != 0) {
        windows.Answer = (settle & 0x20) != 0;
    }
    Recovery::NeedsAsking(run, &windows);
    const std::string stamp = TimestampSuffix(disk.Clock);
    const bool checked = !Tangled(run.Record, stamp);

    // What each file must hold after a settlement without a fault.
    std::map<std::string, std::optional<std::string>> expected;
    for (const FileRecord& record : run.Record.Files) {
        expected.emplace(record.Path, BytesAt(disk, record.Path));
    }
    std::vector<std::string> putBackFiles;
    for (const RecoveryFile& file : run.Files) {
        const bool chosen = file.State == FileState::ChangedByRun ||
                            (file.State == FileState::ChangedElsewhere && alsoElsewhere);
        if (!putBack || file.Settled || !chosen) {
            continue;
        }
        const FileRecord* first = FirstContent(run.Record, file);
        Check(first != nullptr, "a file to put back has no first content");
        expected[file.Path] =
            first->Filled ? BytesAt(disk, first->Snapshot) : std::optional<std::string>();
        putBackFiles.push_back(file.Path);
    }

    const int at = fault & 0x7F;
    if (at != 0) {
        disk.Arm((fault & 0x80) != 0 ? WatchedDisk::Fault::Stop : WatchedDisk::Fault::Fail, at);
    }
    disk.Changes.clear();
    RecoveryOutcome outcome;
    bool stopped = false;
    try {
        outcome = putBack
                      ? recovery.PutBack(
                            run, [&](const std::string&) { return alsoElsewhere; }, &windows, keep)
                      : recovery.Keep(run, keep);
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
    CheckChanges(run.Record, disk.Changes, stamp);
    const std::optional<std::vector<RunRecord>> after = ReadJournal(disk, fuzz::kJournalFile);
    Check(after && SameRuns(OthersOf(blocks, run.Record.Owner), OthersOf(*after, run.Record.Owner)),
          "settling one run changed the records of another");
    if (at != 0) {
        return;
    }
    Check(!stopped && !outcome.Busy && !outcome.Gone && !outcome.JournalLeft,
          "a settlement without a fault did not finish");
    for (const auto& [path, bytes] : expected) {
        const bool failed = std::find(outcome.NotPutBack.begin(), outcome.NotPutBack.end(), path) !=
                            outcome.NotPutBack.end();
        const bool wanted =
            std::find(putBackFiles.begin(), putBackFiles.end(), path) != putBackFiles.end();
        Check(!failed || wanted, "a file not to put back was said not put back");
        if (!failed) {
            Check(BytesAt(disk, path) == bytes,
                  wanted ? "a file put back does not hold its first content"
                         : "a file not put back was changed");
        }
    }
    const std::size_t owners = std::count_if(blocks.begin(), blocks.end(), [&](const RunRecord& r) {
        return r.Owner == run.Record.Owner;
    });
    if (owners == 1) {
        for (const RunRecord& block : *after) {
            if (block.Owner != run.Record.Owner) {
                continue;
            }
            Check(!block.Windows, "a settled run kept its window record");
            for (const FileRecord& record : block.Files) {
                Check(std::any_of(outcome.NotPutBack.begin(), outcome.NotPutBack.end(),
                                  [&](const std::string& p) { return SameText(p, record.Path); }),
                      "a settled file kept its record");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input in = fuzz::SplitInput(data, size);
    const std::vector<RunRecord> blocks = ParseJournal(in.Journal);
    CheckRoundTrip(blocks);

    WatchedDisk disk({fuzz::kJournalFolder});
    disk.Put(fuzz::kJournalFile, std::string(in.Journal));
    fuzz::PlaceFiles(disk, fuzz::PathsOf(blocks), in.Places);
    test::FakeLives lives;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        if ((in.Alive >> (n % 8)) & 1) {
            lives.Alive.push_back(blocks[n].Owner);
        }
    }
    Recovery recovery(disk, lives, fuzz::kJournalFile);
    const std::optional<std::vector<InterruptedRun>> found = recovery.Find();
    Check(found.has_value(), "a journal that is there cannot be read");
    CheckFound(blocks, lives, *found);
    if (found->empty()) {
        return 0;
    }
    const InterruptedRun run = (*found)[(in.Settle >> 6) % found->size()];
    Settle(disk, recovery, blocks, run, in.Settle, in.Fault);
    return 0;
}
