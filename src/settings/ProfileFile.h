#pragma once
// An INI file object in the manner of the class library's TIniFile: it keeps
// only the file name; every read reads the file and every write has reached
// the file when it returns. Reads and writes go through the INI engine
// (IniText) and the file port, so they behave as the Windows profile functions
// do on every platform.
#include "base/Errors.h"
#include "base/IniText.h"
#include "os/FilePort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ksr {

// A refused write. what() is "<file> に書き込めません" in code page 932,
// followed by the reason in brackets when the file was refused for its size
// or kind.
class IniWriteError : public ShownError {
public:
    IniWriteError(const std::string& fileName, FileError error,
                  ReadRefusal refusal = ReadRefusal::None);
    const std::string& FileName() const { return fileName_; }
    FileError Error() const { return error_; }
    ReadRefusal Refusal() const { return refusal_; }

private:
    std::string fileName_;
    FileError error_;
    ReadRefusal refusal_;
};

// One value to write: section, key, value.
struct IniValue {
    std::string Section;
    std::string Key;
    std::string Value;
};

class ProfileFile {
public:
    ProfileFile(FilePort& files, std::string fileName);
    virtual ~ProfileFile() = default;
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    // A missing file, section or key gives the default (trailing spaces of the
    // default removed); values longer than 2047 bytes are cut there.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal, or hexadecimal with "0x" or "$"; the default otherwise.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    // Several integers of one section, each as ReadInteger gives it, in one
    // read of the file: for keys used at one moment.
    std::vector<std::int32_t>
    ReadIntegers(const std::string& section,
                 const std::vector<std::pair<std::string, std::int32_t>>& keysAndDefaults) const;
    // Key names of the section, every occurrence, file order.
    std::vector<std::string> ReadSection(const std::string& section) const;
    std::vector<std::string> ReadSections() const;
    // "key=value" for each listed key, with the value a lookup of it gives.
    std::vector<std::string> ReadSectionValues(const std::string& section) const;

    // Each write reads the file once and writes it once, holding the file's
    // update lock (FilePort::LockForUpdate) from the read to the write, so
    // that two writers of one file, in any processes, never lose each other's
    // keys; a lock not had within kUpdateLockWaitMs throws IniWriteError
    // (SharingViolation). A refused write throws IniWriteError; a value with
    // CR, LF or NUL throws IniSyntaxError before anything is written. A
    // missing file is created. The forms are those the class library writes
    // in a Japanese locale: integers in decimal, booleans as 1 or 0, dates
    // yyyy/mm/dd, times hh:nn:ss (a date and time at exactly midnight is
    // written as the date alone), floats as the shortest decimal that reads
    // back to the same value, binary data as two upper-case hexadecimal
    // digits per byte.
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value);
    virtual void WriteInteger(const std::string& section, const std::string& key,
                              std::int32_t value);
    virtual void WriteBool(const std::string& section, const std::string& key, bool value);
    virtual void WriteBinaryStream(const std::string& section, const std::string& key,
                                   const std::vector<std::uint8_t>& data);
    virtual void WriteDate(const std::string& section, const std::string& key,
                           const LocalDateTime& value);
    virtual void WriteDateTime(const std::string& section, const std::string& key,
                               const LocalDateTime& value);
    virtual void WriteFloat(const std::string& section, const std::string& key, double value);
    virtual void WriteTime(const std::string& section, const std::string& key,
                           const LocalDateTime& value);
    // Several keys of one section in one read and one write of the file.
    virtual void WriteStrings(const std::string& section,
                              const std::vector<std::pair<std::string, std::string>>& keyValues);
    // Values of several sections in one read and one write of the file; all
    // are checked before anything changes.
    virtual void WriteValues(const std::vector<IniValue>& values);
    // The whole file replaced by these bytes, as one write (a scheme made
    // from another).
    virtual void WriteBytes(const std::string& bytes);

protected:
    FilePort& Files() const { return files_; }
    // The file's update lock; throws IniWriteError when it cannot be had.
    std::unique_ptr<FileLock> LockForUpdate() const;
    // Called with the update lock held, with the file as it is now, before
    // anything of the write is made; what it throws passes through with
    // nothing written.
    virtual void BeforeChange(const IniText& text) { static_cast<void>(text); }
    // Called with the update lock held, right before the file's new bytes
    // are written.
    virtual void BeforeStore(std::string_view bytes) { static_cast<void>(bytes); }
    // Called for each value read by key (nullopt: the key is not there) and
    // each value written, as the file holds it.
    virtual void Saw(const std::string& section, const std::string& key,
                     std::optional<std::string_view> value) const {
        static_cast<void>(section);
        static_cast<void>(key);
        static_cast<void>(value);
    }

private:
    // The file as the profile reader sees it; a file that cannot be read
    // reads as empty, so every lookup gives its default.
    IniText LoadForRead() const;
    // A value of the text as ReadString gives it.
    static std::string StringIn(const IniText& text, const std::string& section,
                                const std::string& key, const std::string& defaultValue);
    // One change of the file under its update lock: its text as it is now
    // (empty when it does not exist yet; any other failure to read it throws
    // IniWriteError, so that a file that is there but unreadable is never
    // replaced by one built from nothing) goes to `change`, and the result is
    // written in one step (a refusal throws IniWriteError).
    void Update(const std::function<void(IniText& text)>& change);
    void Put(const std::string& section, const std::string& key, const std::string& value);

    FilePort& files_;
    std::string fileName_;
};

} // namespace ksr
