#pragma once
// The platform's file port with paths turned from code page 932 into UTF-8,
// the names a POSIX file system holds, so that ksrctl finds "色.CLR" on Linux.
// The port underneath takes its path bytes as they come; the program's own
// native tests rely on that to keep Shift-JIS names on disk.
#include "os/FilePort.h"

namespace ksr::ctl {

class Utf8PathFiles : public FilePort {
public:
    explicit Utf8PathFiles(FilePort& files) : files_(files) {}

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    bool CopyFile(const std::string& from, const std::string& to) override;
    bool MoveFileReplace(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& path) override;
    bool ClearReadOnly(const std::string& path) override;
    std::optional<std::string> CreateTempFile(const std::string& folder,
                                              const std::string& prefix) override;
    std::vector<std::string> FindFiles(const std::string& pattern) override;
    FileRead ReadWholeFile(const std::string& path) override;
    FileRead ProbeRead(const std::string& path) override;
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override;
    FileError AppendToFile(const std::string& path, std::string_view bytes) override;
    FileError WriteDurably(const std::string& path, std::string_view bytes) override;
    std::optional<LocalDateTime> LastWriteTime(const std::string& path) override;
    // Keyed on the file the native path names, so that a link and its target
    // share one lock.
    std::unique_ptr<FileLock> LockForUpdate(const std::string& path, int waitMs) override;
    LocalDateTime Now() override;

private:
    FilePort& files_;
};

// A code page 932 path as a UTF-8 POSIX path: '\' delimiters become '/' while
// the text is still code page 932, where a second byte 0x5C is told apart.
std::string NativePath(const std::string& cp932);

} // namespace ksr::ctl
