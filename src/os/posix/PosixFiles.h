#pragma once
// The file port on POSIX systems, for the native tests and tools. It behaves
// as the Win32 one does where the program can tell: '\' is a delimiter, a file
// without the owner's write bit counts as read-only and is refused for
// writing, replacing and deleting even when running as root (and a file the
// system will not open for writing is refused too), and temporary names
// follow GetTempFileName.
#include "os/FilePort.h"

namespace ksr {

class PosixFiles : public FilePort {
public:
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
    FileError AppendToFileCached(const std::string& path, std::string_view bytes) override;
    FileError WriteDurably(const std::string& path, std::string_view bytes) override;
    std::optional<LocalDateTime> LastWriteTime(const std::string& path) override;
    LocalDateTime Now() override;

private:
    FileError AppendTo(const std::string& path, std::string_view bytes, bool flush);
};

// The path with every '\' turned into '/', double-byte aware: the second byte
// of a double-byte character stays as it is even when it is 0x5C.
std::string PosixPath(const std::string& path);

// The file a POSIX path names: links in its last part followed (a dangling
// link gives the path it points to), the folder made absolute and canonical.
// "" with errno set when a link cannot be read or links go round (ELOOP).
std::string ResolvedPath(const std::string& nativePath);

} // namespace ksr
