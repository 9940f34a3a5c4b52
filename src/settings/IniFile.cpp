#include "settings/IniFile.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

#include <cctype>
#include <cstdio>

namespace ksr {
namespace {

constexpr const char* kSnapshotPrefix = "KSR";
constexpr std::int8_t kNoBackup = 0;
constexpr std::int8_t kTimestampedBackup = 2;

// Only the low 8 bits of the setting count, read as a signed byte.
std::int8_t LowByte(int mode) {
    const auto low = static_cast<std::uint8_t>(static_cast<unsigned>(mode) & 0xFFu);
    return static_cast<std::int8_t>(low >= 0x80 ? low - 0x100 : low);
}

std::string Padded(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// The date and time as the class library's FormatDateTime writes them for the
// letters the backup name uses: yyyy (or yy), mm month, dd, hh, nn minutes,
// ss, zzz milliseconds; a single letter gives the number without padding.
// Every other character stands for itself.
std::string FormatDateTime(const std::string& format, const LocalDateTime& t) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        if (CharLength(format, i) == 2) {
            out.append(format, i, 2);
            i += 2;
            continue;
        }
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        std::size_t run = 1;
        while (i + run < format.size() &&
               std::tolower(static_cast<unsigned char>(format[i + run])) == letter) {
            ++run;
        }
        const int width = run == 1 ? 1 : 2;
        switch (letter) {
        case 'y':
            out += run <= 2 ? Padded(t.Year % 100, 2) : Padded(t.Year, 4);
            break;
        case 'm':
            out += Padded(t.Month, width);
            break;
        case 'd':
            out += Padded(t.Day, width);
            break;
        case 'h':
            out += Padded(t.Hour, width);
            break;
        case 'n':
            out += Padded(t.Minute, width);
            break;
        case 's':
            out += Padded(t.Second, width);
            break;
        case 'z':
            out += Padded(t.Millisecond, run >= 3 ? 3 : 1);
            break;
        default:
            out.append(format, i, run);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace

std::string ReleaseNotice(const ReleaseOutcome& outcome) {
    switch (outcome.What) {
    case ReleaseOutcome::Kind::BackupNotPlaced:
        return LoadStr(kStrBackupNotPlaced) + outcome.Path;
    case ReleaseOutcome::Kind::SnapshotLeft:
        return LoadStr(kStrSnapshotLeft) + outcome.Path;
    case ReleaseOutcome::Kind::NoBackup:
    case ReleaseOutcome::Kind::BackupPlaced:
        break;
    }
    return {};
}

IniFile::IniFile(FilePort& files, const std::string& fileName, int backupMode)
    : ProfileFile(files, fileName), settingsFile_(fileName), backupMode_(LowByte(backupMode)) {
    TakeSnapshot();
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
        releaseOutcome_ = DisposeOfSnapshot();
    }
    return releaseOutcome_;
}

ReleaseOutcome IniFile::DisposeOfSnapshot() {
    using Kind = ReleaseOutcome::Kind;
    if (snapshotFile_.empty()) {
        return {};
    }
    // A snapshot that was never filled holds nothing of the file; it must not
    // become a backup (the fixed name would replace a real one).
    if (!modified_ || !snapshotReady_ || backupMode_ == kNoBackup) {
        if (Files().DeleteFile(snapshotFile_)) {
            return {};
        }
        return {Kind::SnapshotLeft, snapshotFile_};
    }
    const LocalDateTime now = Files().Now();
    const std::string wanted = BackupName(now);
    if (Files().MoveFileReplace(snapshotFile_, wanted)) {
        return {Kind::BackupPlaced, wanted};
    }
    // The name is held by a read-only file or a folder: a timestamped name
    // beside it is better than a nameless temporary file, and never replaces
    // another backup.
    const std::string stamped = TimestampedName(now);
    if (stamped != wanted && !Files().FileExists(stamped) && !Files().DirectoryExists(stamped) &&
        Files().MoveFileReplace(snapshotFile_, stamped)) {
        return {Kind::BackupNotPlaced, stamped};
    }
    return {Kind::BackupNotPlaced, snapshotFile_};
}

std::string IniFile::TimestampedName(const LocalDateTime& when) const {
    return settingsFile_ + FormatDateTime(LoadStr(kStrBackupTimeFormat), when);
}

std::string IniFile::BackupName(const LocalDateTime& when) const {
    if (backupMode_ != kTimestampedBackup) {
        return settingsFile_ + LoadStr(kStrBackupSuffix);
    }
    return TimestampedName(when);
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
