// The update lock on POSIX systems: flock on an empty file in the temporary
// folder whose name is a hash of the settings file's resolved path. Nothing
// is ever put beside the trading tool's files, and a lock dies with its
// process, so a crashed writer never blocks the next one.
#include "os/posix/PosixFiles.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace ksr {
namespace {

constexpr long kLongestPollMs = 20;

class FlockHolder : public FileLock {
public:
    explicit FlockHolder(int fd) : fd_(fd) {}
    ~FlockHolder() override {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    FlockHolder(const FlockHolder&) = delete;
    FlockHolder& operator=(const FlockHolder&) = delete;

private:
    int fd_;
};

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::string LockFolder() {
    const char* tmp = std::getenv("TMPDIR");
    struct stat st;
    if (tmp != nullptr && *tmp == '/' && ::stat(tmp, &st) == 0 && S_ISDIR(st.st_mode)) {
        return tmp;
    }
    return "/tmp";
}

// The key: the resolved path, made absolute when it could not be resolved.
std::string LockKey(const std::string& path) {
    const std::string native = PosixPath(path);
    std::string key = ResolvedPath(native);
    if (key.empty()) {
        key = native;
    }
    if (key.empty() || key[0] != '/') {
        char* cwd = ::getcwd(nullptr, 0);
        if (cwd != nullptr) {
            key = std::string(cwd) + "/" + key;
            std::free(cwd);
        }
    }
    return key;
}

// The temporary folder is shared with every user: links are never followed
// (O_NOFOLLOW), and an existing file is opened without O_CREAT, which a
// sticky folder refuses for another user's file. flock needs no write right.
int OpenLockFile(const std::string& name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        fd = ::open(name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::fchmod(fd, 0666); // other users' writers take the same lock
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

long ElapsedMs(const timespec& since) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

} // namespace

std::unique_ptr<FileLock> LockFileForUpdate(const std::string& path, int waitMs) {
    char name[64];
    std::snprintf(name, sizeof name, "/Kestrune.%016" PRIx64 ".lock", Fnv1a(LockKey(path)));
    const int fd = OpenLockFile(LockFolder() + name);
    if (fd < 0) {
        return nullptr;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long pollMs = 1;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return std::make_unique<FlockHolder>(fd);
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        const long left = waitMs - ElapsedMs(start);
        if (left <= 0) {
            break;
        }
        const long sleepMs = std::min(std::min(pollMs, left), kLongestPollMs);
        const timespec pause{sleepMs / 1000, (sleepMs % 1000) * 1000000};
        ::nanosleep(&pause, nullptr);
        // Doubling stops at the longest pause: a long wait must not overflow.
        pollMs = std::min(pollMs * 2, kLongestPollMs);
    }
    ::close(fd);
    return nullptr;
}

} // namespace ksr
