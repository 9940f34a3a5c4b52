#include "os/posix/PosixFiles.h"

#include "base/Sjis.h"
#include "os/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace ksr {
namespace {

constexpr int kTempAttempts = 0xFFFF;
// As many links as the kernel follows before it answers ELOOP.
constexpr int kMaxLinkHops = 40;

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

std::string NameOf(const std::string& nativePath) {
    const auto slash = nativePath.rfind('/');
    return slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "/" : folder + "/") + name;
}

// The read-only attribute's counterpart. Root may write anything, yet a file
// without the owner's write bit must still be refused as Windows refuses a
// read-only file, so the mode bits are asked first.
bool IsReadOnly(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// Whether the system lets us write the file: as another user a file of
// mode 0644 is not ours to change, whatever its bits say to its owner. The
// open changes nothing; O_NONBLOCK keeps a pipe from holding us.
bool CanOpenForWriting(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Read-only, a folder, a special file, or not writable for us.
bool RefusesWriting(const std::string& nativePath, const struct stat& st) {
    return !S_ISREG(st.st_mode) || IsReadOnly(st) || !CanOpenForWriting(nativePath);
}

std::string ReadLink(const std::string& nativePath) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(nativePath.c_str(), target.data(), target.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

FileRead Refused(FileError error, ReadRefusal refusal = ReadRefusal::None) {
    FileRead read;
    read.Error = error;
    read.Refusal = refusal;
    return read;
}

// What a read of the file with this status meets before any byte is read.
FileRead CheckReadable(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return Refused(FileError::AccessDenied); // as CreateFile answers for a folder
    }
    if (!S_ISREG(st.st_mode)) {
        return Refused(FileError::Other, ReadRefusal::NotAFile);
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
        return Refused(FileError::Other, ReadRefusal::TooLarge);
    }
    return {};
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

std::string ResolvedPath(const std::string& nativePath) {
    std::string path = nativePath;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            break;
        }
        if (hops == kMaxLinkHops) {
            errno = ELOOP;
            return {};
        }
        const std::string target = ReadLink(path);
        if (target.empty()) {
            return {};
        }
        path = target[0] == '/' ? target : Joined(FolderOf(path), target);
    }
    char* folder = ::realpath(FolderOf(path).c_str(), nullptr);
    if (folder == nullptr) {
        return path; // a missing folder: the caller reports it
    }
    const std::string resolved = Joined(folder, NameOf(path));
    std::free(folder);
    return resolved;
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
    if (!StatPath(source, st) || !S_ISREG(st.st_mode)) {
        return false;
    }
    struct stat existing;
    if (StatPath(target, existing) && (!S_ISREG(existing.st_mode) || IsReadOnly(existing))) {
        return false; // CopyFile refuses a read-only target
    }
    // Bounded as every read is: a huge file makes no partial copy.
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
    if (StatPath(target, existing) && RefusesWriting(target, existing)) {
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
    const std::string native = PosixPath(path);
    struct stat st;
    if (StatPath(native, st)) {
        FileRead refused = CheckReadable(st);
        if (!refused.Ok()) {
            return refused;
        }
    }
    // O_NONBLOCK: should the name have become a pipe since, the open must
    // not wait for a writer; the status of what was opened decides.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Refused(FromErrno(errno, native));
    }
    FileRead result = ::fstat(fd, &st) == 0 ? CheckReadable(st) : Refused(FileError::Other);
    if (!result.Ok()) {
        ::close(fd);
        return result;
    }
    // Read straight into the result; one spare byte lets the read that finds
    // the end succeed without growing the buffer. A file that grows past the
    // limit while we read it is refused as one that was too large at once.
    constexpr std::size_t kCap = static_cast<std::size_t>(kMaxFileBytes) + 1;
    std::string& bytes = result.Bytes;
    bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= kCap) {
                result = Refused(FileError::Other, ReadRefusal::TooLarge);
                break;
            }
            bytes.resize(std::min(bytes.size() * 2, kCap));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result = Refused(FileError::Other);
            break;
        }
        if (n == 0) {
            bytes.resize(used);
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return result;
}

FileRead PosixFiles::ProbeRead(const std::string& path) {
    const std::string native = PosixPath(path);
    struct stat st;
    if (!StatPath(native, st)) {
        return Refused(FromErrno(errno, native));
    }
    FileRead refused = CheckReadable(st);
    if (!refused.Ok()) {
        return refused;
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Refused(FromErrno(errno, native));
    }
    ::close(fd);
    return {};
}

FileError PosixFiles::AppendToFile(const std::string& path, std::string_view bytes) {
    return AppendTo(path, bytes, true);
}

FileError PosixFiles::AppendToFileCached(const std::string& path, std::string_view bytes) {
    return AppendTo(path, bytes, false);
}

FileError PosixFiles::AppendTo(const std::string& path, std::string_view bytes, bool flush) {
    const std::string native = PosixPath(path);
    struct stat existing;
    if (!StatPath(native, existing)) {
        return FromErrno(errno, native);
    }
    if (RefusesWriting(native, existing)) {
        return FileError::AccessDenied; // as a read-only file refuses it on Windows
    }
    const int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        return FromErrno(errno, native);
    }
    const bool ok = WriteAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    const int error = errno;
    ::close(fd);
    return ok ? FileError::None : FromErrno(error, native);
}

FileError PosixFiles::WriteDurably(const std::string& path, std::string_view bytes) {
    const std::string native = PosixPath(path);
    struct stat existing;
    if (!StatPath(native, existing)) {
        return FromErrno(errno, native);
    }
    if (RefusesWriting(native, existing)) {
        return FileError::AccessDenied;
    }
    const int fd = ::open(native.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return FromErrno(errno, native);
    }
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    return ok && closed ? FileError::None : FromErrno(ok ? errno : error, native);
}

std::optional<LocalDateTime> PosixFiles::LastWriteTime(const std::string& path) {
    struct stat st;
    if (!StatPath(PosixPath(path), st)) {
        return std::nullopt;
    }
    std::tm local{};
    const time_t seconds = st.st_mtim.tv_sec;
    ::localtime_r(&seconds, &local);
    LocalDateTime when;
    when.Year = local.tm_year + 1900;
    when.Month = local.tm_mon + 1;
    when.Day = local.tm_mday;
    when.Hour = local.tm_hour;
    when.Minute = local.tm_min;
    when.Second = local.tm_sec;
    when.Millisecond = static_cast<int>(st.st_mtim.tv_nsec / 1000000);
    return when;
}

FileError PosixFiles::WriteWholeFile(const std::string& path, std::string_view bytes) {
    // Through a link, the file it names changes and the link stays: the new
    // bytes are renamed over the target, in the target's folder.
    const std::string given = PosixPath(path);
    const std::string native = ResolvedPath(given);
    if (native.empty()) {
        return FromErrno(errno, given);
    }
    const std::string dir = FolderOf(native);
    if (!IsDirectory(dir)) {
        return FileError::PathNotFound;
    }
    struct stat existing;
    const bool exists = StatPath(native, existing);
    if (!exists && errno != ENOENT) {
        return FromErrno(errno, native);
    }
    if (exists && RefusesWriting(native, existing)) {
        return FileError::AccessDenied;
    }

    // The new bytes go to a file of their own beside the target, so a reader
    // sees either the old content or the new, never a part. Its name is
    // the target's own temporary name: one left by a write cut short is
    // written over.
    const std::string temp = Joined(dir, NameOf(SafeWriteTempName(NameOf(given))));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
