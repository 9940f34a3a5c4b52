#include "settings/IniFile.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

#include <algorithm>

namespace ksr {
namespace {

// A question names this many keys at most.
constexpr std::size_t kKeysNamed = 10;

} // namespace
IniFile::IniFile(FilePort& files, const std::string& fileName, int backupMode,
                 const SnapshotCare& care)
    : ProfileFile(files, fileName), settingsFile_(fileName), backupMode_(BackupModeOf(backupMode)),
      care_(care) {
    TakeSnapshot();
    RecordInJournal();
}

void IniFile::TakeSnapshot() {
    // One read of the file serves the snapshot: its bytes are written to the
    // snapshot and on disk before anything (the journal) says it exists.
    FileRead read = Files().ReadWholeFile(settingsFile_);
    // A file that cannot be held in memory cannot be copied either: refuse it
    // before a reserved file is left in the trading tool's folder.
    openingRefusal_ = read.Refusal;
    if (openingRefusal_ != ReadRefusal::None) {
        return;
    }
    // The snapshot lies beside the file, never in the system's temporary
    // folder, so that it can become the backup by a rename.
    std::optional<std::string> snapshot =
        Files().CreateTempFile(ExtractFileDir(settingsFile_), kSnapshotPrefix);
    if (!snapshot) {
        return;
    }
    snapshotFile_ = std::move(*snapshot);
    try {
        snapshotReady_ =
            read.Ok() && Files().WriteDurably(snapshotFile_, read.Bytes) == FileError::None;
    } catch (...) {
        // The destructor will not run for an object that was never made.
        Files().DeleteFile(snapshotFile_);
        throw;
    }
    if (snapshotReady_) {
        snapshotHash_ = HashOf(read.Bytes);
        lastWritten_ = snapshotHash_;
    }
    // Only a file known to be absent may be deleted by Restore; one that was
    // there but could not be copied must never be.
    missingAtOpening_ = !snapshotReady_ && read.Error == FileError::NotFound;
}

IniFile::~IniFile() {
    try {
        Release();
    } catch (...) {
        // Release does not throw; a destructor must not pass anything on.
    }
}

ReleaseOutcome IniFile::Release() {
    if (!released_) {
        released_ = true;
        // Cut short from here on, the release is finished by the next start
        // as it would have finished, without asking again.
        if (journalId_ != 0) {
            if (const FileRecord* current = care_.Journal->File(journalId_)) {
                FileRecord record = *current;
                record.Modified = modified_;
                record.Released = true;
                care_.Journal->UpdateFile(record);
            }
        }
        // A snapshot that was never filled holds nothing of the file; it must
        // not become a backup (the fixed name would replace a real one). One
        // that could not be put back holds the only first content left: it
        // is kept whatever the mode says.
        const bool keep = (modified_ || restoreFailed_) && snapshotReady_;
        const std::int8_t mode = restoreFailed_ && backupMode_ == 0 ? BackupModeOf(2) : backupMode_;
        releaseOutcome_ =
            DisposeOfSnapshot(Files(), settingsFile_, snapshotFile_, mode, keep, care_.BackupKeep);
        // Whatever became of the snapshot is settled (and said when it went
        // wrong): nothing is left for a later run to put back.
        if (journalId_ != 0) {
            care_.Journal->RemoveFile(journalId_);
            journalId_ = 0;
        }
    }
    return releaseOutcome_;
}

std::string IniFile::BackupName(const LocalDateTime& when) const {
    return BackupNameOf(settingsFile_, backupMode_, when);
}

void IniFile::RecordInJournal() {
    // Only a snapshot that was made is recorded: without one there is
    // neither a first content to put back nor a file to clean up.
    if (care_.Journal == nullptr || snapshotFile_.empty()) {
        return;
    }
    FileRecord record;
    record.BackupMode = backupMode_;
    record.Existed = !missingAtOpening_;
    record.Filled = snapshotReady_;
    record.Modified = false;
    record.Path = settingsFile_;
    record.Snapshot = snapshotFile_;
    if (snapshotReady_) {
        record.SnapshotHash = snapshotHash_;
    }
    record.Temp = SafeWriteTempName(settingsFile_);
    journalId_ = care_.Journal->AddFile(std::move(record));
}

void IniFile::MarkInJournal(bool modified, const ContentHash* written) {
    const FileRecord* current = journalId_ != 0 ? care_.Journal->File(journalId_) : nullptr;
    if (current == nullptr) {
        return;
    }
    // A file already marked modified only learns one more content: an
    // append, which keeps a save from paying for a rewrite of the journal.
    if (written != nullptr && modified && current->Modified &&
        care_.Journal->AddWritten(journalId_, *written)) {
        return;
    }
    FileRecord record = *current;
    record.Modified = modified;
    if (written != nullptr) {
        // The file holds the last content written or, when this write does
        // not get through, the one before: both are the run's own.
        NoteWritten(record, *written);
    }
    // A journal that cannot be written now costs only a question after a
    // crash (the file then looks changed by someone else); the write goes on.
    care_.Journal->UpdateFile(record);
}

void IniFile::BeforeStore(std::string_view bytes) {
    const ContentHash hash = HashOf(bytes);
    MarkInJournal(true, &hash);
    lastWritten_ = hash;
}

void IniFile::Saw(const std::string& section, const std::string& key,
                  std::optional<std::string_view> value) const {
    seen_.Set(SeenKey(section, key), SeenValue(value));
}

std::uint64_t IniFile::SeenKey(std::string_view section, std::string_view key) {
    // Names as the file system of INI files compares them: ASCII letters
    // folded, a double-byte character (whose second byte may be a letter)
    // as it is. No copy is made and no call per byte: a save records a
    // thousand keys.
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto add = [&hash](std::string_view name) {
        const auto* s = reinterpret_cast<const unsigned char*>(name.data());
        const std::size_t n = name.size();
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char c = s[i];
            if (i + 1 < n && IsLeadByte(c) && IsTrailByte(s[i + 1])) {
                hash = (hash ^ c) * 0x100000001b3u;
                c = s[++i];
            } else if (c >= 'a' && c <= 'z') {
                c = static_cast<unsigned char>(c - 'a' + 'A');
            }
            hash = (hash ^ c) * 0x100000001b3u;
        }
        hash = (hash ^ 0x100u) * 0x100000001b3u; // the end of a name
    };
    add(section);
    add(key);
    return hash;
}

std::uint64_t IniFile::SeenValue(std::optional<std::string_view> value) {
    return value ? HashOf(*value) : 0;
}

std::vector<IniValue> IniFile::ChangedIn(const IniText& text,
                                         const std::vector<IniValue>& values) const {
    std::vector<IniValue> changed;
    // Each section's values in one pass over the file, as a read gives them.
    std::map<std::string, std::map<std::string, std::string>> sections;
    for (const IniValue& value : values) {
        const std::uint64_t* seen = seen_.Find(SeenKey(value.Section, value.Key));
        if (seen == nullptr) {
            continue;
        }
        const std::string section = AnsiUpperCase(value.Section);
        auto listed = sections.find(section);
        if (listed == sections.end()) {
            listed = sections.emplace(section, std::map<std::string, std::string>()).first;
            for (auto& [key, entry] : text.SectionValues(value.Section)) {
                listed->second.emplace(AnsiUpperCase(key), std::move(entry));
            }
        }
        const auto found = listed->second.find(AnsiUpperCase(value.Key));
        const std::optional<std::string> current = found == listed->second.end()
                                                       ? std::nullopt
                                                       : std::optional<std::string>(found->second);
        if (SeenValue(current) != *seen) {
            changed.push_back(value);
        }
    }
    return changed;
}

namespace {

// Stops a guarded write before anything of it is made.
struct ChangedElsewhere {};

} // namespace

void IniFile::BeforeChange(const IniText& text) {
    // As this object left it: nobody else can have changed a key of it.
    if (guarded_ == nullptr || (lastWritten_ && HashOf(text.Bytes()) == *lastWritten_)) {
        return;
    }
    changedElsewhere_ = ChangedIn(text, *guarded_);
    if (!changedElsewhere_.empty()) {
        throw ChangedElsewhere{};
    }
}

std::vector<IniValue> IniFile::WriteValuesUnlessChanged(const std::vector<IniValue>& values) {
    changedElsewhere_.clear();
    guarded_ = &values;
    try {
        WriteValues(values);
    } catch (const ChangedElsewhere&) {
    } catch (...) {
        guarded_ = nullptr;
        throw;
    }
    guarded_ = nullptr;
    return std::move(changedElsewhere_);
}

bool IniFile::ChangedSinceWritten() const {
    if (!lastWritten_) {
        return false;
    }
    const FileRead now = Files().ReadWholeFile(settingsFile_);
    return !now.Ok() || HashOf(now.Bytes) != *lastWritten_;
}

bool IniFile::Restore() {
    // Without a filled snapshot there is nothing to go back to, and copying
    // the empty reserved file would wipe the settings; a file that had no
    // first content is put back by removing it.
    if (released_ || (!snapshotReady_ && !missingAtOpening_)) {
        return false;
    }
    // Not in the middle of another writer's read-modify-write.
    const std::unique_ptr<FileLock> lock = Files().LockForUpdate(settingsFile_, kUpdateLockWaitMs);
    if (!lock) {
        return false;
    }
    bool back = false;
    if (snapshotReady_) {
        // Put back as every write is made: the first content, checked to be
        // what was taken, in a new file that then replaces this one. The
        // snapshot stays until release, after the file is on disk.
        const FileRead first = Files().ReadWholeFile(snapshotFile_);
        back = first.Ok() && HashOf(first.Bytes) == snapshotHash_ &&
               Files().WriteWholeFile(settingsFile_, first.Bytes) == FileError::None;
    } else {
        back = !Files().FileExists(settingsFile_) || Files().DeleteFile(settingsFile_);
    }
    if (back) {
        modified_ = false;
        restoreFailed_ = false;
        lastWritten_ = snapshotReady_ ? std::optional<ContentHash>(snapshotHash_) : std::nullopt;
        MarkInJournal(false, nullptr);
    } else {
        restoreFailed_ = true;
    }
    return back;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    ProfileFile::WriteString(section, key, value);
    modified_ = true;
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
    ProfileFile::WriteInteger(section, key, value);
    modified_ = true;
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    ProfileFile::WriteBool(section, key, value);
    modified_ = true;
}

void IniFile::WriteBinaryStream(const std::string& section, const std::string& key,
                                const std::vector<std::uint8_t>& data) {
    ProfileFile::WriteBinaryStream(section, key, data);
    modified_ = true;
}

void IniFile::WriteDate(const std::string& section, const std::string& key,
                        const LocalDateTime& value) {
    ProfileFile::WriteDate(section, key, value);
    modified_ = true;
}

void IniFile::WriteDateTime(const std::string& section, const std::string& key,
                            const LocalDateTime& value) {
    ProfileFile::WriteDateTime(section, key, value);
    modified_ = true;
}

void IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    ProfileFile::WriteFloat(section, key, value);
    modified_ = true;
}

void IniFile::WriteTime(const std::string& section, const std::string& key,
                        const LocalDateTime& value) {
    ProfileFile::WriteTime(section, key, value);
    modified_ = true;
}

void IniFile::WriteStrings(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keyValues) {
    if (keyValues.empty()) {
        return;
    }
    ProfileFile::WriteStrings(section, keyValues);
    modified_ = true;
}

void IniFile::WriteBytes(const std::string& bytes) {
    ProfileFile::WriteBytes(bytes);
    modified_ = true;
}

void IniFile::WriteValues(const std::vector<IniValue>& values) {
    if (values.empty()) {
        return;
    }
    ProfileFile::WriteValues(values);
    modified_ = true;
}

std::string ReleaseNoticeOf(const IniFile& file, const ReleaseOutcome& outcome) {
    if (!file.RestoreFailed()) {
        return ReleaseNotice(outcome);
    }
    std::string text = FormatStr(kStrNotPutBack, file.FileName());
    if (outcome.What == ReleaseOutcome::Kind::NoBackup) {
        return text + LoadStr(kStrFileCannotPutBack);
    }
    return text + LoadStr(kStrFirstContentAt) + outcome.Path;
}

bool WriteAskingFirst(IniFile& file, const std::vector<IniValue>& values, Notices& notices,
                      bool allOrNone) {
    if (values.empty()) {
        return false;
    }
    const std::vector<IniValue> changed = file.WriteValuesUnlessChanged(values);
    if (changed.empty()) {
        return true;
    }
    std::string keys;
    for (std::size_t i = 0; i < changed.size() && i < kKeysNamed; ++i) {
        keys += "[" + changed[i].Section + "] " + changed[i].Key + "\n";
    }
    if (changed.size() > kKeysNamed) {
        keys += "...\n";
    }
    if (notices.AskYesNo(FormatStr(kStrAskOverwriteElsewhere, file.FileName()) + keys +
                         LoadStr(kStrAskOverwriteQuestion))) {
        file.WriteValues(values);
        return true;
    }
    if (allOrNone) {
        return false;
    }
    std::vector<IniValue> rest;
    for (const IniValue& value : values) {
        const bool theirs = std::any_of(changed.begin(), changed.end(), [&](const IniValue& c) {
            return SameText(c.Section, value.Section) && SameText(c.Key, value.Key);
        });
        if (!theirs) {
            rest.push_back(value);
        }
    }
    if (rest.empty()) {
        return false;
    }
    file.WriteValues(rest);
    return true;
}

} // namespace ksr
