#include "posix/Utf8PathFiles.h"

#include "base/Codepage.h"
#include "os/posix/PosixFiles.h"

namespace ksr::ctl {

std::string NativePath(const std::string& cp932) {
    // For example, "表\A.CLR" starts with the bytes 95 5C 5C: the first 5C belongs to the character
    // and stays, the second becomes '/', giving "表/A.CLR".
    return Cp932ToUtf8(PosixPath(cp932));
}

bool Utf8PathFiles::FileExists(const std::string& path) {
    return files_.FileExists(NativePath(path));
}

bool Utf8PathFiles::DirectoryExists(const std::string& path) {
    return files_.DirectoryExists(NativePath(path));
}

bool Utf8PathFiles::CopyFile(const std::string& from, const std::string& to) {
    return files_.CopyFile(NativePath(from), NativePath(to));
}

bool Utf8PathFiles::MoveFileReplace(const std::string& from, const std::string& to) {
    return files_.MoveFileReplace(NativePath(from), NativePath(to));
}

bool Utf8PathFiles::DeleteFile(const std::string& path) {
    return files_.DeleteFile(NativePath(path));
}

bool Utf8PathFiles::ClearReadOnly(const std::string& path) {
    return files_.ClearReadOnly(NativePath(path));
}

std::optional<std::string> Utf8PathFiles::CreateTempFile(const std::string& folder,
                                                         const std::string& prefix) {
    std::optional<std::string> name = files_.CreateTempFile(NativePath(folder), prefix);
    if (!name) {
        return std::nullopt;
    }
    // Back to code page 932, since a later call with this name runs NativePath on it, which would
    // garble UTF-8.
    return Utf8ToCp932(*name);
}

std::vector<std::string> Utf8PathFiles::FindFiles(const std::string& pattern) {
    std::vector<std::string> names = files_.FindFiles(NativePath(pattern));
    for (std::string& name : names) {
        // Converted in place, so the order and number of the port's results are kept.
        name = Utf8ToCp932(name);
    }
    return names;
}

FileRead Utf8PathFiles::ReadWholeFile(const std::string& path) {
    return files_.ReadWholeFile(NativePath(path));
}

FileRead Utf8PathFiles::ProbeRead(const std::string& path) {
    return files_.ProbeRead(NativePath(path));
}

std::unique_ptr<FileLock> Utf8PathFiles::LockForUpdate(const std::string& path, int waitMs) {
    return files_.LockForUpdate(NativePath(path), waitMs);
}

FileError Utf8PathFiles::WriteWholeFile(const std::string& path, std::string_view bytes) {
    return files_.WriteWholeFile(NativePath(path), bytes);
}

FileError Utf8PathFiles::AppendToFile(const std::string& path, std::string_view bytes) {
    return files_.AppendToFile(NativePath(path), bytes);
}

FileError Utf8PathFiles::WriteDurably(const std::string& path, std::string_view bytes) {
    return files_.WriteDurably(NativePath(path), bytes);
}

std::optional<LocalDateTime> Utf8PathFiles::LastWriteTime(const std::string& path) {
    return files_.LastWriteTime(NativePath(path));
}

LocalDateTime Utf8PathFiles::Now() {
    return files_.Now();
}

} // namespace ksr::ctl
