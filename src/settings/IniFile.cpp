#include "settings/IniFile.h"

#include "base/Sjis.h"

namespace ksr {
namespace {

constexpr const char* kSnapshotPrefix = "KSR";

} // namespace

IniFile::IniFile(FilePort& files, const std::string& fileName, int backupMode,
                 const SnapshotCare& care)
    : ProfileFile(files, fileName), settingsFile_(fileName), backupMode_(BackupModeOf(backupMode)),
      care_(care) {
    TakeSnapshot();
    RecordInJournal();
}

void IniFile::TakeSnapshot() {
    const FileRead probe = Files().ProbeRead(settingsFile_);
    // A file that cannot be held in memory cannot be copied either: refuse it
    // before a reserved file is left in the trading tool's folder.
    openingRefusal_ = probe.Refusal;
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
        snapshotReady_ = Files().CopyFile(settingsFile_, snapshotFile_);
    } catch (...) {
        // The destructor will not run for an object that was never made.
        Files().DeleteFile(snapshotFile_);
        throw;
    }
    // Only a file known to be absent may be deleted by Restore; one that was
    // there but could not be copied must never be.
    missingAtOpening_ = !snapshotReady_ && probe.Error == FileError::NotFound;
    // The copy takes over a read-only attribute, which would stop the snapshot
    // from being deleted at release and leave it in the trading tool's folder.
    if (snapshotReady_) {
        Files().ClearReadOnly(snapshotFile_);
    }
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
        // not become a backup (the fixed name would replace a real one).
        releaseOutcome_ = DisposeOfSnapshot(Files(), settingsFile_, snapshotFile_, backupMode_,
                                            modified_ && snapshotReady_, care_.BackupKeep);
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
    const bool back = snapshotReady_
                          ? Files().CopyFile(snapshotFile_, settingsFile_)
                          : !Files().FileExists(settingsFile_) || Files().DeleteFile(settingsFile_);
    if (back) {
        modified_ = false;
        MarkInJournal(false, nullptr);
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

void IniFile::WriteValues(const std::vector<IniValue>& values) {
    if (values.empty()) {
        return;
    }
    ProfileFile::WriteValues(values);
    modified_ = true;
}

} // namespace ksr
