#pragma once
// The file port: every file operation of the program goes through it, so the
// logic above runs natively in tests (PosixFiles) and for real on Windows
// (Win32Files). Paths are code page 932 text with '\' (or '/') delimiters.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// windows.h maps these names to their A or W function; the port's members
// keep the plain names in every translation unit.
#ifdef CopyFile
#undef CopyFile
#endif
#ifdef DeleteFile
#undef DeleteFile
#endif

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

struct FileRead {
    FileError Error = FileError::None;
    std::string Bytes;
    bool Ok() const { return Error == FileError::None; }
};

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
    // The whole file, opened briefly with read and write sharing.
    virtual FileRead ReadWholeFile(const std::string& path) = 0;
    // Replaces the file's content in one step: the bytes go to a temporary file
    // in the same folder, which then replaces the file (keeping its attributes).
    // Refuses a read-only file (AccessDenied) and a missing folder (PathNotFound).
    virtual FileError WriteWholeFile(const std::string& path, std::string_view bytes) = 0;
    // Local date and time with milliseconds.
    virtual LocalDateTime Now() = 0;
};

// The platform's implementation (PosixFiles natively, Win32Files on Windows).
std::unique_ptr<FilePort> MakePlatformFiles();

} // namespace ksr
