#pragma once
// A trading tool settings file: a ProfileFile that takes a snapshot of the
// file's bytes when it is opened, can put that snapshot back (Restore), and at
// release turns the snapshot of a changed file into a backup beside it, or
// deletes it, as the backup mode says.
#include "settings/ProfileFile.h"

#include <cstdint>
#include <string>

namespace ksr {

class IniFile : public ProfileFile {
public:
    // Never throws for a missing file or folder; SnapshotReady tells.
    IniFile(FilePort& files, const std::string& fileName, int backupMode);
    // Disposes of the snapshot: a modified file with a non-zero mode keeps it
    // as its backup (mode 2: ".yyyymmdd_hhnnss_zzz", others: ".KSRBACKUP");
    // otherwise, and always when the snapshot was never filled, it is
    // deleted. Failures are ignored: the snapshot then stays where it is.
    ~IniFile() override;

    const std::string& SettingsFile() const { return settingsFile_; }
    const std::string& SnapshotFile() const { return snapshotFile_; }
    std::int8_t BackupMode() const { return backupMode_; }
    bool SnapshotReady() const { return snapshotReady_; }
    bool Modified() const { return modified_; }

    // Copies the snapshot back over the file; only a successful copy clears
    // Modified. Without a filled snapshot (SnapshotReady false) it does
    // nothing: an empty reserved file must never replace the settings.
    void Restore();

    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    void WriteInteger(const std::string& section, const std::string& key,
                      std::int32_t value) override;
    void WriteBool(const std::string& section, const std::string& key, bool value) override;
    void WriteBinaryStream(const std::string& section, const std::string& key,
                           const std::vector<std::uint8_t>& data) override;
    void WriteDate(const std::string& section, const std::string& key,
                   const LocalDateTime& value) override;
    void WriteDateTime(const std::string& section, const std::string& key,
                       const LocalDateTime& value) override;
    void WriteFloat(const std::string& section, const std::string& key, double value) override;
    void WriteTime(const std::string& section, const std::string& key,
                   const LocalDateTime& value) override;
    void WriteStrings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& keyValues) override;
    void WriteValues(const std::vector<IniValue>& values) override;

    // The backup name for a release at `when` with this object's mode (the
    // fixed name for every mode but 2).
    std::string BackupName(const LocalDateTime& when) const;

private:
    std::string settingsFile_;
    std::string snapshotFile_;
    std::int8_t backupMode_;
    bool snapshotReady_ = false;
    bool modified_ = false;
};

} // namespace ksr
