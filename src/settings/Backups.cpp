#include "settings/Backups.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ksr {
namespace {

constexpr std::int8_t kNoBackup = 0;
constexpr std::int8_t kTimestampedBackup = 2;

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

// The suffix's own digits, for ordering names of the same shape.
std::string SuffixOf(const std::string& path) {
    return path.substr(path.size() - TimestampSuffix({}).size());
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

bool IsSnapshotName(const std::string& name) {
    const std::string prefix = kSnapshotPrefix;
    const std::string extension = ".tmp";
    if (name.size() < prefix.size() + 1 + extension.size() ||
        name.size() > prefix.size() + 4 + extension.size() ||
        !SameText(name.substr(0, prefix.size()), prefix) ||
        !SameText(name.substr(name.size() - extension.size()), extension)) {
        return false;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    return digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::int8_t BackupModeOf(int setting) {
    const auto low = static_cast<std::uint8_t>(static_cast<unsigned>(setting) & 0xFFu);
    return static_cast<std::int8_t>(low >= 0x80 ? low - 0x100 : low);
}

std::string TimestampSuffix(const LocalDateTime& when) {
    return FormatDateTime(LoadStr(kStrBackupTimeFormat), when);
}

std::string BackupNameOf(const std::string& settingsFile, std::int8_t mode,
                         const LocalDateTime& when) {
    if (mode != kTimestampedBackup) {
        return settingsFile + LoadStr(kStrBackupSuffix);
    }
    return settingsFile + TimestampSuffix(when);
}

bool IsTimestampedBackupName(const std::string& name, const std::string& fileName) {
    // The suffix of the first moment of year 0: a '0' wherever the format
    // puts a digit, its own characters elsewhere.
    const std::string shape = TimestampSuffix({});
    if (fileName.empty() || name.size() != fileName.size() + shape.size() ||
        !SameText(std::string_view(name).substr(0, fileName.size()), fileName)) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[fileName.size() + i];
        const bool digit = c >= '0' && c <= '9';
        if (shape[i] == '0' ? !digit : c != shape[i]) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> TimestampedBackups(FilePort& files, const std::string& settingsFile) {
    const std::string folder = ExtractFilePath(settingsFile);
    const std::string fileName = ExtractFileName(settingsFile);
    std::vector<std::string> backups;
    for (const std::string& name : files.FindFiles(settingsFile + ".*")) {
        // A folder of that name is no backup; FileExists answers for files only.
        if (IsTimestampedBackupName(name, fileName) && files.FileExists(folder + name)) {
            backups.push_back(folder + name);
        }
    }
    std::sort(backups.begin(), backups.end(),
              [](const std::string& a, const std::string& b) { return SuffixOf(a) > SuffixOf(b); });
    return backups;
}

std::vector<std::string> PruneTimestampedBackups(FilePort& files, const std::string& settingsFile,
                                                 int keep, const std::string& spare) {
    std::vector<std::string> deleted;
    if (keep <= 0) {
        return deleted;
    }
    const std::vector<std::string> backups = TimestampedBackups(files, settingsFile);
    // The oldest, last in the list, is the file as it was before the program
    // first changed it, the one most worth having back: it is never pruned,
    // and `keep` counts the others.
    for (std::size_t i = static_cast<std::size_t>(keep); i + 1 < backups.size(); ++i) {
        // One that cannot be deleted (read-only) stays; it is the user's.
        if (!SameText(backups[i], spare) && files.DeleteFile(backups[i])) {
            deleted.push_back(backups[i]);
        }
    }
    return deleted;
}

ReleaseOutcome DisposeOfSnapshot(FilePort& files, const std::string& settingsFile,
                                 const std::string& snapshot, std::int8_t mode, bool asBackup,
                                 int backupKeep) {
    using Kind = ReleaseOutcome::Kind;
    if (snapshot.empty()) {
        return {};
    }
    // A snapshot that is gone already (a later run settling what an earlier
    // one left) has nothing to dispose of; that is asked only once an
    // operation on it failed, so a failing query never hides one.
    if (!asBackup || mode == kNoBackup) {
        if (files.DeleteFile(snapshot) || !files.FileExists(snapshot)) {
            return {};
        }
        return {Kind::SnapshotLeft, snapshot};
    }
    const LocalDateTime now = files.Now();
    const std::string wanted = BackupNameOf(settingsFile, mode, now);
    const std::string stamped = settingsFile + TimestampSuffix(now);
    ReleaseOutcome outcome{Kind::BackupNotPlaced, snapshot};
    if (files.MoveFileReplace(snapshot, wanted)) {
        outcome = {Kind::BackupPlaced, wanted};
    } else if (!files.FileExists(snapshot)) {
        return {};
    } else if (stamped != wanted && !files.FileExists(stamped) && !files.DirectoryExists(stamped) &&
               files.MoveFileReplace(snapshot, stamped)) {
        // The name is held by a read-only file or a folder: a timestamped
        // name beside it is better than a nameless temporary file, and never
        // replaces another backup.
        outcome = {Kind::BackupNotPlaced, stamped};
    }
    if (outcome.Path == stamped) {
        PruneTimestampedBackups(files, settingsFile, backupKeep, stamped);
    }
    return outcome;
}

} // namespace ksr
