#pragma once
// The file port on Windows: the wide-character functions, each path converted
// from code page 932 explicitly, so the program finds its files on a Windows
// of any language.
#include "os/FilePort.h"

#include <string>

#include "os/NoFileMacros.h"

namespace ksr {

class Win32Files : public FilePort {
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
    std::vector<std::u16string> FindFileNames(const std::string& pattern) override;
    FileRead ReadWholeFile(const std::string& path) override;
    FileRead ProbeRead(const std::string& path) override;
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override;
    FileError WriteOwnFile(const std::string& path, std::string_view bytes) override;
    FileError UpdateFile(const std::string& path, const FileEdit& edit) override;
    FileError AppendToFile(const std::string& path, std::string_view bytes) override {
        return AppendTo(path, bytes, true);
    }
    FileError AppendToFileCached(const std::string& path, std::string_view bytes) override {
        return AppendTo(path, bytes, false);
    }
    FileError WriteDurably(const std::string& path, std::string_view bytes) override;
    std::optional<LocalDateTime> LastWriteTime(const std::string& path) override;
    LocalDateTime Now() override;

private:
    FileError AppendTo(const std::string& path, std::string_view bytes, bool flush);
};

// The file a path names: its final path with links followed when it exists,
// else its folder's final path and its name, else the full path. No "\\?\".
std::wstring ResolvedPath(const std::wstring& path);
// The full path of a path relative to the current folder as it is now.
std::wstring FullPath(const std::wstring& path);
// The name of a kernel object of this session that stands for the file or
// folder a path names, the same for every path that names it (links
// followed, any case): Local\Kestrune.<kind><hash>.
std::wstring SessionObjectName(const std::wstring& kind, const std::wstring& path);

} // namespace ksr
