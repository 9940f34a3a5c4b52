#pragma once
// An in-memory file port for tests: paths are plain keys ("C:\x\a.ini"), a
// folder exists when it was added, and each operation can be told to fail.
// It counts reads and writes so tests can check that an operation reads and
// writes a file once, and counts those made while an update lock was held.
#include "base/Sjis.h"
#include "os/FilePort.h"
#include "os/Wildcard.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ksr::test {

class FakeFiles : public FilePort {
public:
    struct Entry {
        std::string Bytes;
        bool ReadOnly = false;
        // What a power loss leaves of the file when its bytes are not on
        // disk yet (nullopt: they are).
        std::optional<std::string> Lost;
        // When it was last written, for listings that show it.
        LocalDateTime Written{};
    };

    explicit FakeFiles(std::set<std::string> folders = {"C:\\Tool\\System"})
        : Folders(std::move(folders)) {}

    std::map<std::string, Entry> Files;
    // The order in which the file system lists the entries of a folder
    // (files and folders alike); FindFiles answers in this order.
    std::map<std::string, std::vector<std::string>> Listing;
    // Entries of a folder whose names code page 932 cannot hold: only
    // FindFileNames lists them (after the others), as nothing else can name
    // them.
    std::map<std::string, std::vector<std::u16string>> ForeignNames;
    std::set<std::string> Folders;

    bool FailTempName = false;
    bool FailCopy = false;
    bool FailMove = false;
    bool FailDelete = false;
    bool FailLock = false;
    bool FailDurable = false;              // a snapshot's bytes cannot be written
    FileError FailRead = FileError::None;  // answered by every read when set
    FileError FailWrite = FileError::None; // answered by every write when set
    std::set<std::string> TooLarge;        // files refused for their size
    std::set<std::string> HeldFiles;       // files another program holds: reads refused
    std::set<std::string> Refused;         // move or copy targets that are refused
    int Reads = 0;
    int Writes = 0;
    int Appends = 0;       // flushed appends
    int CachedAppends = 0; // appends not flushed
    int DurableWrites = 0; // snapshots filled
    int Locks = 0;         // update locks taken
    int LockedReads = 0;   // reads while an update lock was held
    int LockedWrites = 0;  // writes and deletions while one was held
    int HeldLocks = 0;
    LocalDateTime Clock{2007, 4, 13, 15, 30, 12, 45};

    // A file made here joins its folder's listing, after what is there.
    void Put(const std::string& path, std::string bytes, bool readOnly = false) {
        Files[path] = Entry{std::move(bytes), readOnly, std::nullopt, Clock};
        List(path);
    }
    // The power fails: every file holds what is on disk of it.
    void LosePower() {
        for (auto& [path, entry] : Files) {
            if (entry.Lost) {
                entry.Bytes = *std::exchange(entry.Lost, std::nullopt);
            }
        }
    }
    std::string BytesOf(const std::string& path) const {
        const auto it = Files.find(path);
        return it == Files.end() ? std::string() : it->second.Bytes;
    }
    bool Has(const std::string& path) const { return Files.count(path) != 0; }
    bool IsReadOnlyFile(const std::string& path) const { return IsReadOnly(path); }

    bool FileExists(const std::string& path) override { return Has(path); }
    bool DirectoryExists(const std::string& path) override { return Folders.count(path) != 0; }

    bool CopyFile(const std::string& from, const std::string& to) override {
        const auto source = Files.find(from);
        if (FailCopy || source == Files.end() || TooLarge.count(from) != 0 ||
            !FolderExistsFor(to) || IsReadOnly(to) || Refused.count(to) != 0) {
            return false;
        }
        LockedWrites += HeldLocks > 0 ? 1 : 0;
        Files[to] = source->second; // the read-only flag travels with it
        // CopyFile does not flush: after a power loss the copy may be empty.
        Files[to].Lost = std::string();
        Files[to].Written = Clock;
        List(to);
        return true;
    }

    bool MoveFileReplace(const std::string& from, const std::string& to) override {
        const auto source = Files.find(from);
        if (FailMove || source == Files.end() || !FolderExistsFor(to) || IsReadOnly(to) ||
            Refused.count(to) != 0 || Folders.count(to) != 0) {
            return false;
        }
        Entry moved = source->second;
        Files.erase(source);
        Files[to] = std::move(moved);
        List(to);
        return true;
    }

    bool DeleteFile(const std::string& path) override {
        if (FailDelete || !Has(path) || IsReadOnly(path)) {
            return false;
        }
        LockedWrites += HeldLocks > 0 ? 1 : 0;
        Files.erase(path);
        return true;
    }

    bool ClearReadOnly(const std::string& path) override {
        const auto it = Files.find(path);
        if (it == Files.end()) {
            return false;
        }
        it->second.ReadOnly = false;
        return true;
    }

    std::optional<std::string> CreateTempFile(const std::string& folder,
                                              const std::string& prefix) override {
        if (FailTempName || Folders.count(folder) == 0) {
            return std::nullopt;
        }
        for (;;) {
            char name[32];
            std::snprintf(name, sizeof name, "%.3s%X.tmp", prefix.c_str(), nextTemp_++);
            const std::string path = folder + "\\" + name;
            if (!Has(path)) {
                Files[path] = Entry{{}, false, std::nullopt, Clock};
                List(path);
                return path;
            }
        }
    }

    std::vector<std::string> FindFiles(const std::string& pattern) override {
        const std::string folder = ExtractFileDir(pattern);
        const std::string names = ExtractFileName(pattern);
        std::vector<std::string> found;
        const auto listed = Listing.find(folder);
        if (listed == Listing.end()) {
            return found;
        }
        for (const std::string& name : listed->second) {
            if (MatchesFilePattern(name, names) &&
                (Has(folder + "\\" + name) || Folders.count(folder + "\\" + name) != 0)) {
                found.push_back(name);
            }
        }
        return found;
    }

    std::vector<std::u16string> FindFileNames(const std::string& pattern) override {
        std::vector<std::u16string> names = FilePort::FindFileNames(pattern);
        const auto foreign = ForeignNames.find(ExtractFileDir(pattern));
        if (foreign != ForeignNames.end()) {
            names.insert(names.end(), foreign->second.begin(), foreign->second.end());
        }
        return names;
    }

    FileRead ReadWholeFile(const std::string& path) override {
        ++Reads;
        LockedReads += HeldLocks > 0 ? 1 : 0;
        FileRead read = ProbeRead(path);
        if (read.Ok()) {
            read.Bytes = Files[path].Bytes;
        }
        return read;
    }

    FileRead ProbeRead(const std::string& path) override {
        FileRead read;
        if (FailRead != FileError::None) {
            read.Error = FailRead;
        } else if (!Has(path)) {
            read.Error = FolderExistsFor(path) ? FileError::NotFound : FileError::PathNotFound;
        } else if (TooLarge.count(path) != 0) {
            read.Error = FileError::Other;
            read.Refusal = ReadRefusal::TooLarge;
        } else if (HeldFiles.count(path) != 0) {
            read.Error = FileError::SharingViolation;
        }
        return read;
    }

    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override {
        ++Writes;
        if (FailWrite != FileError::None) {
            return FailWrite;
        }
        if (!FolderExistsFor(path)) {
            return FileError::PathNotFound;
        }
        if (IsReadOnly(path) || Folders.count(path) != 0) {
            return FileError::AccessDenied;
        }
        LockedWrites += HeldLocks > 0 ? 1 : 0;
        // A new file flushed, then renamed over the old one: on disk.
        Entry& entry = Files[path];
        entry.Bytes = std::string(bytes);
        entry.Lost.reset();
        entry.Written = Clock;
        List(path);
        return FileError::None;
    }

    FileError WriteDurably(const std::string& path, std::string_view bytes) override {
        ++DurableWrites;
        if (FailDurable) {
            return FileError::Other;
        }
        const auto it = Files.find(path);
        if (it == Files.end()) {
            return FileError::NotFound;
        }
        if (it->second.ReadOnly) {
            return FileError::AccessDenied;
        }
        it->second.Bytes = std::string(bytes);
        it->second.Lost.reset();
        it->second.Written = Clock;
        return FileError::None;
    }

    std::optional<LocalDateTime> LastWriteTime(const std::string& path) override {
        const auto it = Files.find(path);
        return it == Files.end() ? std::nullopt : std::optional<LocalDateTime>(it->second.Written);
    }

    FileError AppendToFile(const std::string& path, std::string_view bytes) override {
        ++Appends;
        const FileError appended = Append(path, bytes);
        if (appended == FileError::None) {
            Files[path].Lost.reset(); // flushed: all of the file on disk
        }
        return appended;
    }

    // Not flushed: a power loss takes the bytes again, with any others
    // added since the file was last on disk.
    FileError AppendToFileCached(const std::string& path, std::string_view bytes) override {
        ++CachedAppends;
        std::optional<std::string> onDisk;
        if (const auto it = Files.find(path); it != Files.end()) {
            onDisk = it->second.Lost ? *it->second.Lost : it->second.Bytes;
        }
        const FileError appended = Append(path, bytes);
        if (appended == FileError::None) {
            Files[path].Lost = onDisk;
        }
        return appended;
    }

    std::unique_ptr<FileLock> LockForUpdate(const std::string&, int) override {
        if (FailLock) {
            return nullptr;
        }
        ++Locks;
        return std::make_unique<Held>(HeldLocks);
    }

    LocalDateTime Now() override { return Clock; }

private:
    FileError Append(const std::string& path, std::string_view bytes) {
        if (FailWrite != FileError::None) {
            return FailWrite;
        }
        const auto it = Files.find(path);
        if (it == Files.end()) {
            return FileError::NotFound;
        }
        if (IsReadOnly(path)) {
            return FileError::AccessDenied;
        }
        it->second.Bytes += bytes;
        it->second.Written = Clock;
        return FileError::None;
    }

    class Held : public FileLock {
    public:
        explicit Held(int& count) : count_(count) { ++count_; }
        ~Held() override { --count_; }

    private:
        int& count_;
    };

    // A name the file system now holds is listed (after what is there), as
    // a copy, a move or a write that makes a file lists it.
    void List(const std::string& path) {
        auto& listed = Listing[ExtractFileDir(path)];
        const std::string name = ExtractFileName(path);
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            listed.push_back(name);
        }
    }
    static std::string FolderOf(const std::string& path) { return ExtractFileDir(path); }
    bool FolderExistsFor(const std::string& path) const {
        return Folders.count(FolderOf(path)) != 0;
    }
    bool IsReadOnly(const std::string& path) const {
        const auto it = Files.find(path);
        return it != Files.end() && it->second.ReadOnly;
    }

    unsigned nextTemp_ = 0x1A;
};

} // namespace ksr::test
