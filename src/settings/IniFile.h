#pragma once
// A trading tool settings file: a ProfileFile that takes a snapshot of the
// file's bytes when it is opened, can put that snapshot back (Restore), and at
// release turns the snapshot of a changed file into a backup beside it, or
// deletes it, as the backup mode says.
#include "os/Notices.h"
#include "settings/Backups.h"
#include "settings/ProfileFile.h"
#include "settings/RunJournal.h"
#include "settings/SeenTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ksr {

// What the run does around a file's snapshot beyond the file itself: the
// journal that records it (none: nothing is recorded), and how many
// timestamped backups of the file are kept (0 or less: all).
struct SnapshotCare {
    RunJournal* Journal = nullptr;
    int BackupKeep = 0;
};

class IniFile : public ProfileFile {
public:
    // Never throws for a missing file or folder; SnapshotReady tells. A file
    // too large or not a plain file (OpeningRefusal) gets no snapshot, and
    // nothing is created for it. With a journal, a snapshot that was made is
    // recorded there before anything is written (JournalRecorded tells).
    IniFile(FilePort& files, const std::string& fileName, int backupMode,
            const SnapshotCare& care = {});
    // Releases (Release) when the owner did not, ignoring the outcome.
    ~IniFile() override;

    // Disposes of the snapshot: a modified file with a non-zero mode keeps it
    // as its backup (mode 2: ".yyyymmdd_hhnnss_zzz", others: ".KSRBACKUP");
    // when that name is refused (a read-only file or a folder holds it), under
    // the timestamped name beside it; failing that it stays where it is.
    // Otherwise, and always when the snapshot was never filled, it is deleted.
    // A timestamped backup is followed by pruning the file's older ones to
    // BackupKeep; then the journal's record goes. A second call changes
    // nothing and answers as the first did. Never throws.
    ReleaseOutcome Release();

    const std::string& SettingsFile() const { return settingsFile_; }
    const std::string& SnapshotFile() const { return snapshotFile_; }
    std::int8_t BackupMode() const { return backupMode_; }
    bool SnapshotReady() const { return snapshotReady_; }
    bool Modified() const { return modified_; }
    // The file did not exist at opening (not merely unreadable).
    bool MissingAtOpening() const { return missingAtOpening_; }
    ReadRefusal OpeningRefusal() const { return openingRefusal_; }
    // A journal was given and holds this file's record (false without one).
    bool JournalRecorded() const { return journalId_ != 0; }

    // Puts the file back to its first state, holding its update lock: the
    // snapshot's bytes, checked against the hash taken when it was made,
    // replace the file by a safe write, or the file is deleted when it did
    // not exist at opening. Only success (the result) clears Modified; a
    // failure is remembered (RestoreFailed), and release then keeps the
    // snapshot as a backup whatever the mode. Without a filled snapshot of
    // an existing file it does nothing: an empty reserved file must never
    // replace the settings, and a file that was there but could not be read
    // is never deleted. Nothing after Release.
    bool Restore();
    // The last Restore did not get through.
    bool RestoreFailed() const { return restoreFailed_; }

    // The values in one write, unless someone else has changed in the file,
    // since this object last read or wrote them, any of their keys (keys it
    // never saw are not looked at): then nothing is written and those are
    // given back. The file's bytes as the write reads them tell first
    // whether anything changed since this object's last write; only then is
    // each key looked at.
    std::vector<IniValue> WriteValuesUnlessChanged(const std::vector<IniValue>& values);
    // The file no longer holds what this object last wrote (or put back);
    // false when it has written nothing.
    bool ChangedSinceWritten() const;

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
    void WriteBytes(const std::string& bytes) override;

    // The backup name for a release at `when` with this object's mode (the
    // fixed name for every mode but 2).
    std::string BackupName(const LocalDateTime& when) const;

protected:
    // The run's journal learns what the file is about to hold before it
    // holds it, so that after a crash the run's own last write is told apart
    // from anyone else's.
    void BeforeStore(std::string_view bytes) override;
    void BeforeChange(const IniText& text) override;
    void Saw(const std::string& section, const std::string& key,
             std::optional<std::string_view> value) const override;

private:
    static std::uint64_t SeenKey(std::string_view section, std::string_view key);
    static std::uint64_t SeenValue(std::optional<std::string_view> value);
    std::vector<IniValue> ChangedIn(const IniText& text, const std::vector<IniValue>& values) const;
    void TakeSnapshot();
    void RecordInJournal();
    void MarkInJournal(bool modified, const ContentHash* written);

    std::string settingsFile_;
    std::string snapshotFile_;
    std::int8_t backupMode_;
    SnapshotCare care_;
    int journalId_ = 0;
    bool snapshotReady_ = false;
    bool modified_ = false;
    bool missingAtOpening_ = false;
    ReadRefusal openingRefusal_ = ReadRefusal::None;
    bool restoreFailed_ = false;
    bool released_ = false;
    ReleaseOutcome releaseOutcome_;
    ContentHash snapshotHash_ = 0;
    // What the file held after this object's last write or restore.
    std::optional<ContentHash> lastWritten_;
    // Each key read or written (by a hash of its folded name) and what the
    // file had for it then (by a hash; one value stands for "absent"):
    // a save of a large scheme notes every key it writes.
    mutable SeenTable seen_;
    // While WriteValuesUnlessChanged writes: its values, and what it found.
    const std::vector<IniValue>* guarded_ = nullptr;
    std::vector<IniValue> changedElsewhere_;
};

// What to tell the user after the file was released with `outcome`: that
// it could not be put back and where its first content is kept, when a
// Restore failed; otherwise what ReleaseNotice says ("" for nothing).
std::string ReleaseNoticeOf(const IniFile& file, const ReleaseOutcome& outcome);

// Keep and a switch of schemes never overwrite silently what another program
// changed: the values are written unless someone else has changed some of
// their keys since the file object last read or wrote them; those are then
// named in one question (the file and the keys). Yes writes them all; No
// writes the others and leaves those as the other program left them, or,
// with `allOrNone`, writes nothing. False when nothing was written.
bool WriteAskingFirst(IniFile& file, const std::vector<IniValue>& values, Notices& notices,
                      bool allOrNone = false);

} // namespace ksr
