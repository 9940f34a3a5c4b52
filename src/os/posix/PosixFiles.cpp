#include "os/posix/PosixFiles.h"

#include "base/Sjis.h"
#include "os/Wildcard.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace ksr {
namespace {

constexpr int kTempAttempts = 0xFFFF;

// The folder part of a POSIX path, "." when it has none.
std::string FolderOf(const std::string& nativePath) {
    const auto slash = nativePath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return nativePath.substr(0, slash);
}

bool StatPath(const std::string& nativePath, struct stat& st) {
    return ::stat(nativePath.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& nativePath) {
    struct stat st;
    return StatPath(nativePath, st) && S_ISDIR(st.st_mode);
}

// The read-only attribute's counterpart. Tests run as root, where access(2)
// would allow everything, so the mode bits decide.
bool IsReadOnly(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

FileError FromErrno(int error, const std::string& nativePath) {
    switch (error) {
    case ENOENT:
        return IsDirectory(FolderOf(nativePath)) ? FileError::NotFound : FileError::PathNotFound;
    case ENOTDIR:
        return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileError::AccessDenied;
    default:
        return FileError::Other;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The first three characters of the prefix, as GetTempFileName keeps them.
std::string TempPrefix(const std::string& prefix) {
    std::size_t end = 0;
    for (int chars = 0; chars < 3 && end < prefix.size(); ++chars) {
        end += CharLength(prefix, end);
    }
    return prefix.substr(0, end);
}

// Creates dir/<prefix><hex>.tmp exclusively with GetTempFileName's numbering:
// start from the clock, step by one past names in use, never 0. Returns the
// file name alone, or "" with errno set.
std::string CreateUniqueFile(const std::string& nativeDir, const std::string& prefix) {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    const unsigned start = static_cast<unsigned>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000) & 0xFFFF;
    const std::string base = nativeDir == "/" ? "/" : nativeDir + "/";
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        unsigned number = (start + static_cast<unsigned>(attempt)) % 0xFFFF + 1; // 1..0xFFFF
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", number);
        std::string name = prefix + hex + ".tmp";
        const int fd = ::open((base + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

// The last character of the path when it is a single byte, else 0.
char LastSingleByte(const std::string& path) {
    char last = 0;
    for (std::size_t i = 0; i < path.size(); i += CharLength(path, i)) {
        last = CharLength(path, i) == 1 ? path[i] : 0;
    }
    return last;
}

// The delimiter the caller writes: '\' when the folder uses it, else '/'.
char CallerDelimiter(const std::string& path) {
    for (std::size_t i = 0; i < path.size(); i += CharLength(path, i)) {
        if (path[i] == '\\') {
            return '\\';
        }
    }
    return '/';
}

} // namespace

std::string PosixPath(const std::string& path) {
    std::string out = path;
    // A double-byte character's second byte may be 0x5C; it is not a delimiter.
    for (std::size_t i = 0; i < out.size(); i += CharLength(out, i)) {
        if (out[i] == '\\') {
            out[i] = '/';
        }
    }
    return out;
}

bool PosixFiles::FileExists(const std::string& path) {
    struct stat st;
    return StatPath(PosixPath(path), st) && !S_ISDIR(st.st_mode);
}

bool PosixFiles::DirectoryExists(const std::string& path) {
    return IsDirectory(PosixPath(path));
}

bool PosixFiles::CopyFile(const std::string& from, const std::string& to) {
    const std::string source = PosixPath(from);
    const std::string target = PosixPath(to);
    struct stat st;
    if (!StatPath(source, st) || S_ISDIR(st.st_mode)) {
        return false;
    }
    struct stat existing;
    if (StatPath(target, existing) && (S_ISDIR(existing.st_mode) || IsReadOnly(existing))) {
        return false; // CopyFile refuses a read-only target
    }
    const FileRead read = ReadWholeFile(from);
    if (!read.Ok()) {
        return false;
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // CopyFile carries the attributes over, the read-only one included.
    bool ok = WriteAll(fd, read.Bytes) && ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool PosixFiles::MoveFileReplace(const std::string& from, const std::string& to) {
    const std::string source = PosixPath(from);
    const std::string target = PosixPath(to);
    struct stat st;
    if (!StatPath(source, st)) {
        return false;
    }
    struct stat existing;
    if (StatPath(target, existing) && (S_ISDIR(existing.st_mode) || IsReadOnly(existing))) {
        return false; // MoveFileEx does not replace a read-only file or a folder
    }
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool PosixFiles::DeleteFile(const std::string& path) {
    const std::string native = PosixPath(path);
    struct stat st;
    if (!StatPath(native, st) || S_ISDIR(st.st_mode) || IsReadOnly(st)) {
        return false; // DeleteFile refuses folders and read-only files
    }
    return ::unlink(native.c_str()) == 0;
}

bool PosixFiles::ClearReadOnly(const std::string& path) {
    const std::string native = PosixPath(path);
    struct stat st;
    if (!StatPath(native, st) || S_ISDIR(st.st_mode)) {
        return false;
    }
    return !IsReadOnly(st) || ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

std::optional<std::string> PosixFiles::CreateTempFile(const std::string& folder,
                                                      const std::string& prefix) {
    const std::string nativeDir = folder.empty() ? "." : PosixPath(folder);
    if (!IsDirectory(nativeDir)) {
        return std::nullopt;
    }
    const std::string name = CreateUniqueFile(nativeDir, TempPrefix(prefix));
    if (name.empty()) {
        return std::nullopt;
    }
    if (folder.empty()) {
        return name;
    }
    const char last = LastSingleByte(folder);
    if (last == '\\' || last == '/') {
        return folder + name;
    }
    return folder + CallerDelimiter(folder) + name;
}

std::vector<std::string> PosixFiles::FindFiles(const std::string& pattern) {
    std::vector<std::string> names;
    const std::string native = PosixPath(pattern);
    const auto slash = native.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    const std::string filePattern = slash == std::string::npos ? native : native.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(d)) {
        if (MatchesFilePattern(entry->d_name, filePattern)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(d);
    return names;
}

FileRead PosixFiles::ReadWholeFile(const std::string& path) {
    FileRead result;
    const std::string native = PosixPath(path);
    struct stat st;
    if (StatPath(native, st) && S_ISDIR(st.st_mode)) {
        result.Error = FileError::AccessDenied; // as CreateFile answers for a folder
        return result;
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.Error = FromErrno(errno, native);
        return result;
    }
    // Read straight into the result; one spare byte lets the read that finds
    // the end succeed without growing the buffer.
    std::string& bytes = result.Bytes;
    bytes.resize(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1
                                                         : 4096);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(bytes.size() * 2); // the file grew while we read it
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.Error = FileError::Other;
            used = 0;
            break;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    ::close(fd);
    return result;
}

FileError PosixFiles::WriteWholeFile(const std::string& path, std::string_view bytes) {
    const std::string native = PosixPath(path);
    const std::string dir = FolderOf(native);
    if (!IsDirectory(dir)) {
        return FileError::PathNotFound;
    }
    struct stat existing;
    const bool exists = StatPath(native, existing);
    if (!exists && errno != ENOENT) {
        return FromErrno(errno, native);
    }
    if (exists && (S_ISDIR(existing.st_mode) || IsReadOnly(existing))) {
        return FileError::AccessDenied;
    }

    // The new bytes go to a file of their own beside the target, so a reader
    // sees either the old content or the new, never a part.
    const std::string tempName = CreateUniqueFile(dir, "KSW");
    if (tempName.empty()) {
        return FromErrno(errno, native);
    }
    const std::string temp = (dir == "/" ? "/" : dir + "/") + tempName;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return FromErrno(error, native);
    }
    bool ok = WriteAll(fd, bytes);
    if (ok && exists) {
        // Keep what ReplaceFile keeps on Windows: the mode and the owner.
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Only root may give a file away; an ordinary user keeps it as is.
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), native.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return FromErrno(error, native);
    }
    return FileError::None;
}

LocalDateTime PosixFiles::Now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const time_t seconds = ts.tv_sec;
    ::localtime_r(&seconds, &local);
    LocalDateTime now;
    now.Year = local.tm_year + 1900;
    now.Month = local.tm_mon + 1;
    now.Day = local.tm_mday;
    now.Hour = local.tm_hour;
    now.Minute = local.tm_min;
    now.Second = local.tm_sec;
    now.Millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return now;
}

std::unique_ptr<FilePort> MakePlatformFiles() {
    return std::make_unique<PosixFiles>();
}

} // namespace ksr
