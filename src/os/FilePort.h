#pragma once
// The file port: every file operation of the program goes through it, so the
// logic above runs natively in tests (PosixFiles) and for real on Windows
// (Win32Files). Paths are code page 932 text with '\' (or '/') delimiters.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Codepage.h"
#include "os/NoFileMacros.h"

namespace ksr {

struct LocalDateTime {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

enum class FileError {
    None,
    NotFound,         // the file does not exist
    PathNotFound,     // a folder of the path does not exist
    AccessDenied,     // read-only file, or no right to write
    SharingViolation, // another process holds the file (after retries)
    Other,
};

// Settings files are a few kilobytes. A file larger than this, or one that is
// not a plain file (a device, a pipe), is refused before any of it is read or
// copied, so that a wrong path can neither exhaust memory nor fill the disk.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;

// Why a file that the system would let us read was refused (with
// FileError::Other).
enum class ReadRefusal {
    None,
    TooLarge, // more than kMaxFileBytes
    NotAFile, // a device, a pipe or another special file
};

struct FileRead {
    FileError Error = FileError::None;
    ReadRefusal Refusal = ReadRefusal::None;
    std::string Bytes;
    bool Ok() const { return Error == FileError::None; }
};

// How long a writer waits for another writer of the same file.
constexpr int kUpdateLockWaitMs = 10000;

// Held while it lives; see FilePort::LockForUpdate.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// The platform's update lock (Win32: a named mutex; POSIX: flock on a file in
// the temporary folder), for ports that do not bring their own.
std::unique_ptr<FileLock> LockFileForUpdate(const std::string& path, int waitMs);

class FilePort {
public:
    virtual ~FilePort() = default;

    // True for an existing file; a folder does not count.
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Copies with overwrite allowed (CopyFile with bFailIfExists FALSE).
    virtual bool CopyFile(const std::string& from, const std::string& to) = 0;
    // Moves, replacing an existing file (MoveFileEx with MOVEFILE_REPLACE_EXISTING).
    virtual bool MoveFileReplace(const std::string& from, const std::string& to) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    // Takes the read-only attribute off a file (on POSIX: gives the owner the
    // write bit); false when the file is missing or the change is refused.
    virtual bool ClearReadOnly(const std::string& path) = 0;
    // GetTempFileName with unique number 0: creates folder\<prefix><hex>.tmp
    // empty at once and returns its name; nullopt when the folder is missing
    // or cannot be written. An empty folder means the current folder.
    virtual std::optional<std::string> CreateTempFile(const std::string& folder,
                                                      const std::string& prefix) = 0;
    // Names (no folder) of the entries matching a pattern such as
    // "C:\x\Color\*.CLR", in the file system's order; empty when none.
    virtual std::vector<std::string> FindFiles(const std::string& pattern) = 0;
    // The same names as the file system holds them (FindFirstFileW), so that
    // one code page 932 cannot hold is told from one it can: FindFiles gives
    // such a name with '?' for each character outside, a name no file has.
    virtual std::vector<std::u16string> FindFileNames(const std::string& pattern) {
        std::vector<std::u16string> names;
        for (const std::string& name : FindFiles(pattern)) {
            names.push_back(Cp932ToUtf16(name));
        }
        return names;
    }
    // The whole file, opened briefly with read and write sharing. A file over
    // kMaxFileBytes or not a plain file is refused (Other, with the Refusal).
    virtual FileRead ReadWholeFile(const std::string& path) = 0;
    // What ReadWholeFile would answer, without reading the bytes (Bytes stays
    // empty). Ports that cannot tell more cheaply read the file.
    virtual FileRead ProbeRead(const std::string& path) {
        FileRead read = ReadWholeFile(path);
        read.Bytes.clear();
        return read;
    }
    // Replaces the content of the file the path names in one step: the bytes go
    // to a temporary file in the folder of the file itself (a link's target,
    // not the link), which then replaces it (keeping its attributes); a link
    // stays a link. Refuses a read-only file or one the system will not open
    // for writing (AccessDenied) and a missing folder (PathNotFound).
    virtual FileError WriteWholeFile(const std::string& path, std::string_view bytes) = 0;
    // A change of the file's content: the file as ReadWholeFile reads it goes
    // to `edit`, and the bytes `edit` gives back (none: nothing is written)
    // replace it as WriteWholeFile replaces it. Ports may learn from the one
    // opening of the file for the read what the write needs to know of it.
    // What `edit` throws passes through, with nothing written.
    using FileEdit = std::function<std::optional<std::string>(FileRead& read)>;
    virtual FileError UpdateFile(const std::string& path, const FileEdit& edit) {
        FileRead read = ReadWholeFile(path);
        const std::optional<std::string> bytes = edit(read);
        return bytes ? WriteWholeFile(path, *bytes) : FileError::None;
    }
    // The same for a file of the program's own that nobody else gives
    // attributes, access rights or links (the run journal): the new bytes,
    // on disk, are renamed over the file in one step, without the work
    // WriteWholeFile does to carry another's attributes, access rights and
    // links over. Refuses as WriteWholeFile refuses.
    virtual FileError WriteOwnFile(const std::string& path, std::string_view bytes) {
        return WriteWholeFile(path, bytes);
    }
    // Adds the bytes at the end of an existing file in one write, on disk
    // when it returns (FlushFileBuffers): for a record that vouches for what
    // the next write relies on. A crash during the call may leave part of
    // the bytes. A missing file is refused (NotFound).
    virtual FileError AppendToFile(const std::string& path, std::string_view bytes) = 0;
    // The same without waiting for the disk: the system has the bytes when
    // it returns, so a crash of the program loses none of them, but a power
    // cut may. For a record whose loss costs a question, never a way back.
    virtual FileError AppendToFileCached(const std::string& path, std::string_view bytes) {
        return AppendToFile(path, bytes);
    }
    // Puts the bytes into an existing file of the program's own that nothing
    // relies on until this returns (a snapshot whose name was just reserved
    // by CreateTempFile), emptying it first, and has them on disk before it
    // returns. Not a safe replacement: a crash leaves part of them. Refuses
    // a missing file (NotFound) and a read-only one (AccessDenied).
    virtual FileError WriteDurably(const std::string& path, std::string_view bytes) = 0;
    // When the file was last written, in local time; nullopt when it is not
    // there or cannot be asked.
    virtual std::optional<LocalDateTime> LastWriteTime(const std::string& path) = 0;
    // An exclusive lock on changing the file, across processes, keyed by the
    // file's full path with links resolved; nullptr when another holder kept
    // it for waitMs. The file itself is neither opened nor locked: the trading
    // tool's own reads and writes never meet this lock.
    virtual std::unique_ptr<FileLock> LockForUpdate(const std::string& path, int waitMs) {
        return LockFileForUpdate(path, waitMs);
    }
    // Local date and time with milliseconds.
    virtual LocalDateTime Now() = 0;
};

// The temporary file a safe write of `target` puts its new bytes in first,
// beside it: "KSW", eight hexadecimal digits of a hash of the file's name
// (compared without regard to case) and ".tmp". Named by the target alone,
// it is known before it is made, so that a write cut short leaves a file
// that the run journal names and recovery removes; writers of one file hold
// its update lock, so no two use the name at once.
std::string SafeWriteTempName(const std::string& target);
// True when `name` (no folder) has the shape SafeWriteTempName gives.
bool IsSafeWriteTempName(const std::string& name);

// The platform's implementation (PosixFiles natively, Win32Files on Windows).
std::unique_ptr<FilePort> MakePlatformFiles();

} // namespace ksr
