#pragma once
// What fuzz_journal compares and watches: journals field by field, the disk
// with every change tried on it noted, and which of those changes a
// settlement may make.
#include "settings/Backups.h"
#include "settings/Recovery.h"

#include "FaultyFiles.h"
#include "JournalDisk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ksr::fuzz {

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_journal: %s\n", what);
        std::abort();
    }
}

inline bool SameFile(const FileRecord& a, const FileRecord& b) {
    return a.Id == b.Id && a.BackupMode == b.BackupMode && a.Existed == b.Existed &&
           a.Filled == b.Filled && a.Modified == b.Modified && a.Released == b.Released &&
           a.Written == b.Written && a.Path == b.Path && a.Snapshot == b.Snapshot &&
           a.SnapshotHash == b.SnapshotHash && a.Temp == b.Temp;
}

inline bool SameWindows(const std::optional<WindowRecord>& a,
                        const std::optional<WindowRecord>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->ToolFolder == b->ToolFolder && a->ToolTitle == b->ToolTitle &&
           a->ToolModule == b->ToolModule && a->States.Style == b->States.Style &&
           a->States.ToolBar == b->States.ToolBar && a->States.TabBar == b->States.TabBar &&
           a->States.TickerBar == b->States.TickerBar;
}

inline bool SameRun(const RunRecord& a, const RunRecord& b) {
    if (a.Owner != b.Owner || a.Place != b.Place || a.ToolFolder != b.ToolFolder ||
        a.Since != b.Since || a.Program != b.Program || a.Files.size() != b.Files.size() ||
        a.Moves.size() != b.Moves.size() || !SameWindows(a.Windows, b.Windows)) {
        return false;
    }
    for (std::size_t i = 0; i < a.Files.size(); ++i) {
        if (!SameFile(a.Files[i], b.Files[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.Moves.size(); ++i) {
        if (a.Moves[i].Id != b.Moves[i].Id || a.Moves[i].From != b.Moves[i].From ||
            a.Moves[i].To != b.Moves[i].To) {
            return false;
        }
    }
    return true;
}

inline bool SameRuns(const std::vector<RunRecord>& a, const std::vector<RunRecord>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameRun);
}

inline bool SameJournal(const JournalText& a, const JournalText& b) {
    const auto sameSalvaged = [](const SalvagedFile& x, const SalvagedFile& y) {
        return x.Path == y.Path && x.Snapshot == y.Snapshot && x.SnapshotHash == y.SnapshotHash;
    };
    return a.Version == b.Version && a.ProgramFolder == b.ProgramFolder &&
           SameRuns(a.Runs, b.Runs) && a.Damaged == b.Damaged &&
           a.Salvaged.size() == b.Salvaged.size() &&
           std::equal(a.Salvaged.begin(), a.Salvaged.end(), b.Salvaged.begin(), sameSalvaged);
}

// The disk, with every change that is tried on it noted.
class WatchedDisk : public test::FaultyFiles {
public:
    using FaultyFiles::FaultyFiles;

    enum class Kind { Copy, Move, Delete, Write, Append, Durable, ClearReadOnly, MakeTemp };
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
    bool ClearReadOnly(const std::string& path) override {
        Changes.push_back({Kind::ClearReadOnly, {}, path});
        return FaultyFiles::ClearReadOnly(path);
    }
    std::optional<std::string> CreateTempFile(const std::string& folder,
                                              const std::string& prefix) override {
        Changes.push_back({Kind::MakeTemp, {}, folder});
        return FaultyFiles::CreateTempFile(folder, prefix);
    }
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override {
        Changes.push_back({Kind::Write, {}, path});
        return FaultyFiles::WriteWholeFile(path, bytes);
    }
    FileError WriteDurably(const std::string& path, std::string_view bytes) override {
        Changes.push_back({Kind::Durable, {}, path});
        return FaultyFiles::WriteDurably(path, bytes);
    }
    FileError AppendToFile(const std::string& path, std::string_view bytes) override {
        Changes.push_back({Kind::Append, {}, path});
        return FaultyFiles::AppendToFile(path, bytes);
    }
    FileError AppendToFileCached(const std::string& path, std::string_view bytes) override {
        Changes.push_back({Kind::Append, {}, path});
        return FaultyFiles::AppendToFileCached(path, bytes);
    }
};

inline std::optional<std::string> BytesAt(const test::FakeFiles& disk, const std::string& path) {
    const auto it = disk.Files.find(path);
    return it == disk.Files.end() ? std::nullopt : std::optional<std::string>(it->second.Bytes);
}

inline bool Lists(const std::vector<std::string>& paths, const std::string& path) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return SameText(p, path); });
}

// The run's own record that holds the file's content from before the run:
// the first opened with a filled snapshot or while the file did not exist.
inline const FileRecord* FirstContent(const RunRecord& run, const RecoveryFile& file) {
    for (const FileRecord& record : run.Files) {
        if (std::find(file.Ids.begin(), file.Ids.end(), record.Id) != file.Ids.end() &&
            (record.Filled || !record.Existed)) {
            return &record;
        }
    }
    return nullptr;
}

// `stamp`: the suffix of a timestamped backup made now. Every backup name
// is the file's name and a suffix: the lengths are looked at first, as the
// check runs for every two names of a run.
inline bool IsBackupOf(const std::string& path, const std::string& file, const std::string& stamp) {
    const std::string_view fixed = ".KSRBACKUP";
    const std::string_view name(path);
    if ((path.size() != file.size() + fixed.size() && path.size() != file.size() + stamp.size()) ||
        !SameText(name.substr(0, file.size()), file)) {
        return false;
    }
    return SameText(name.substr(file.size()), fixed) ||
           IsTimestampedBackupName(ExtractFileName(path), ExtractFileName(file));
}

// A name the run gives a file, and what it is to the run.
struct Named {
    std::size_t Owner; // which record, move or salvaged file
    bool IsPath;       // the file itself (not a snapshot, a temporary file or a move's target)
    std::string Name;
};

inline std::vector<Named> NamesOf(const InterruptedRun& run) {
    std::vector<Named> names;
    std::size_t owner = 0;
    auto file = [&](const std::string& path, const std::string& snapshot, const std::string& temp) {
        names.push_back({owner, true, path});
        names.push_back({owner, false, snapshot});
        names.push_back({owner, false, temp});
        names.push_back({owner, false, SafeWriteTempName(path)});
        ++owner;
    };
    for (const FileRecord& record : run.Record.Files) {
        file(record.Path, record.Snapshot, record.Temp);
    }
    for (const MoveRecord& move : run.Record.Moves) {
        names.push_back({owner, true, move.From});
        names.push_back({owner++, false, move.To});
    }
    for (const RecoveryFile& salvaged : run.Files) {
        if (run.Salvaged) {
            file(salvaged.Path, salvaged.Snapshot, {});
        }
    }
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const Named& n) { return n.Name.empty(); }),
        names.end());
    return names;
}

// Records whose names are not what this program gives (the journal itself,
// one name for two things, a file named as a backup of another): settling
// them may change anything they name, so for them only that the settlement
// does no harm to memory is checked. Telling such records apart is the
// journal's own business.
inline bool Tangled(const InterruptedRun& run, const std::string& stamp) {
    const std::string& journal = kJournalFile;
    const std::string journalTemp = SafeWriteTempName(journal);
    const std::vector<Named> names = NamesOf(run);
    for (const Named& a : names) {
        if (SameText(a.Name, journal) || SameText(a.Name, journalTemp) ||
            IsBackupOf(a.Name, journal, stamp)) {
            return true;
        }
        for (const Named& b : names) {
            if (&a == &b) {
                continue;
            }
            const bool oneFile = a.IsPath && b.IsPath;
            const bool sameRole = a.Owner == b.Owner && a.IsPath == b.IsPath;
            if ((!oneFile && !sameRole && SameText(a.Name, b.Name)) ||
                (b.IsPath && IsBackupOf(a.Name, b.Name, stamp))) {
                return true;
            }
        }
    }
    return false;
}

// Each change was of something the run's trusted records (or, salvaged, its
// files) name: a file put back, a snapshot moved to a backup name of its
// file or deleted, a temporary file or an old backup deleted, a moved file
// given its name again, the journal written.
inline void CheckChanges(const InterruptedRun& run, const std::vector<WatchedDisk::Change>& changes,
                         const std::string& stamp) {
    using Kind = WatchedDisk::Kind;
    // Path, snapshot and temporary file of each file the settlement may act on.
    struct Own {
        std::string Path, Snapshot, Temp;
    };
    std::vector<Own> own;
    std::vector<std::pair<std::string, std::string>> moves; // from, to
    for (const RecoveryFile& file : run.Files) {
        if (run.Salvaged) {
            own.push_back({file.Path, file.Snapshot, SafeWriteTempName(file.Path)});
        } else if (file.MoveId != 0) {
            moves.emplace_back(file.MovedTo, file.Path);
        } else {
            for (const FileRecord& record : run.Record.Files) {
                if (std::find(file.Ids.begin(), file.Ids.end(), record.Id) != file.Ids.end()) {
                    own.push_back({record.Path, record.Snapshot, record.Temp});
                }
            }
        }
    }
    for (const WatchedDisk::Change& change : changes) {
        bool ours = false;
        for (const Own& o : own) {
            if (o.Path.empty()) {
                continue;
            }
            switch (change.What) {
            case Kind::Copy:
            case Kind::Move:
                ours = ours || (change.From == o.Snapshot && IsBackupOf(change.To, o.Path, stamp));
                break;
            case Kind::Delete:
                ours = ours || change.To == o.Snapshot || change.To == o.Path ||
                       (!o.Temp.empty() && change.To == o.Temp) ||
                       IsBackupOf(change.To, o.Path, stamp);
                break;
            case Kind::Write:
                ours = ours || change.To == o.Path || (run.Salvaged && change.To == o.Path + stamp);
                break;
            case Kind::ClearReadOnly:
                ours = ours || change.To == o.Path;
                break;
            case Kind::Append:
            case Kind::Durable:
            case Kind::MakeTemp:
                break;
            }
        }
        for (const auto& [from, to] : moves) {
            ours = ours || (change.What == Kind::Move && change.From == from && change.To == to);
        }
        if (change.What == Kind::Write || change.What == Kind::Delete) {
            ours = ours || change.To == kJournalFile ||
                   (change.What == Kind::Delete && change.To == SafeWriteTempName(kJournalFile));
        }
        if (!ours) {
            std::fprintf(stderr, "fuzz_journal: change %d of \"%s\" to \"%s\"\n",
                         static_cast<int>(change.What), change.From.c_str(), change.To.c_str());
        }
        Check(ours, "recovery changed a file that the run does not name as its own");
    }
}

} // namespace ksr::fuzz
