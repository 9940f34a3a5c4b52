#pragma once
// Backups beside a trading tool file: the names the program gives them, what
// becomes of a snapshot when its file is released, and how many timestamped
// backups of one file are kept.
#include "os/FilePort.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ksr {

// What release did with the file's first content.
struct ReleaseOutcome {
    enum class Kind {
        NoBackup,        // nothing to keep: unchanged, mode 0, or nothing was there
        BackupPlaced,    // Path: the backup
        BackupNotPlaced, // Path: the backup name was refused; the first content is here
        SnapshotLeft,    // Path: the snapshot, which could not be deleted
    };
    Kind What = Kind::NoBackup;
    std::string Path;
};

// The notice to show the user for an outcome (strings 1203 and 1206 followed
// by the path); "" when there is nothing to tell.
std::string ReleaseNotice(const ReleaseOutcome& outcome);

// A snapshot's name: "KSR", one to four hexadecimal digits and ".tmp", as
// the temporary file name service makes them (no folder).
inline constexpr const char* kSnapshotPrefix = "KSR";
bool IsSnapshotName(const std::string& name);

// Only the low 8 bits of a backup mode setting count, read as a signed byte.
std::int8_t BackupModeOf(int setting);

// The suffix of a timestamped backup made at `when` (string 1202,
// ".yyyymmdd_hhnnss_zzz").
std::string TimestampSuffix(const LocalDateTime& when);
// The backup name of a file for a release at `when`: timestamped for mode 2,
// the fixed ".KSRBACKUP" for every other mode.
std::string BackupNameOf(const std::string& settingsFile, std::int8_t mode,
                         const LocalDateTime& when);

// True when `name` (a file name, no folder) is one the program makes for a
// timestamped backup of the file named `fileName`: that name (in any ASCII
// case, as the file system compares) and the suffix with a digit wherever
// the suffix has one, nothing more.
bool IsTimestampedBackupName(const std::string& name, const std::string& fileName);
// The timestamped backups of a file, full paths, newest first; the last is
// the first backup (the file before the program first changed it).
std::vector<std::string> TimestampedBackups(FilePort& files, const std::string& settingsFile);
// Deletes the timestamped backups of the file beyond the newest `keep`,
// never the oldest (which `keep` does not count) nor `spare` (the one just
// placed); `keep` 0 or less keeps all. Returns the paths that were deleted.
std::vector<std::string> PruneTimestampedBackups(FilePort& files, const std::string& settingsFile,
                                                 int keep, const std::string& spare = {});

// Disposes of a file's snapshot at release: kept as the backup when
// `asBackup` (under the mode's name; when that name is refused, under the
// timestamped name beside it; failing that it stays where it is), deleted
// otherwise. A timestamped backup placed here is followed by pruning to
// `backupKeep`. Never throws.
ReleaseOutcome DisposeOfSnapshot(FilePort& files, const std::string& settingsFile,
                                 const std::string& snapshot, std::int8_t mode, bool asBackup,
                                 int backupKeep);

} // namespace ksr
