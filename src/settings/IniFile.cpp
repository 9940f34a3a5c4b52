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

IniFile::IniFile(FilePort& files, const std::string& fileName, int backupMode)
    : ProfileFile(files, fileName), settingsFile_(fileName), backupMode_(LowByte(backupMode)) {
    // The snapshot lies beside the file, never in the system's temporary
    // folder, so that it can become the backup by a rename.
    std::optional<std::string> snapshot =
        Files().CreateTempFile(ExtractFileDir(fileName), kSnapshotPrefix);
    if (!snapshot) {
        return;
    }
    snapshotFile_ = std::move(*snapshot);
    snapshotReady_ = Files().CopyFile(settingsFile_, snapshotFile_);
    // The copy takes over a read-only attribute, which would stop the snapshot
    // from being deleted at release and leave it in the trading tool's folder.
    if (snapshotReady_) {
        Files().ClearReadOnly(snapshotFile_);
    }
}

IniFile::~IniFile() {
    if (snapshotFile_.empty()) {
        return;
    }
    try {
        // A snapshot that was never filled holds nothing of the file; it must
        // not become a backup (the fixed name would replace a real one).
        if (modified_ && snapshotReady_ && backupMode_ != kNoBackup) {
            Files().MoveFileReplace(snapshotFile_, BackupName(Files().Now()));
        } else {
            Files().DeleteFile(snapshotFile_);
        }
    } catch (...) {
        // Release must not throw; the snapshot then stays under its temporary
        // name, as after a failed move.
    }
}

std::string IniFile::BackupName(const LocalDateTime& when) const {
    if (backupMode_ != kTimestampedBackup) {
        return settingsFile_ + LoadStr(kStrBackupSuffix);
    }
    return settingsFile_ + FormatDateTime(LoadStr(kStrBackupTimeFormat), when);
}

void IniFile::Restore() {
    // Without a filled snapshot there is nothing to go back to, and copying
    // the empty reserved file would wipe the settings.
    if (!snapshotReady_) {
        return;
    }
    if (Files().CopyFile(snapshotFile_, settingsFile_)) {
        modified_ = false;
    }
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
