#pragma once
// The in-memory file port with a fault at its Nth operation: that operation
// fails as the platform reports a failure (Fail), or the program stops there
// for good, as when it is killed (Stop) or the power fails (PowerLoss, which
// also takes every byte not yet on disk): that operation and every one after
// it throw Stopped and change nothing. Counting the operations of a clean
// run first gives the Ns to try. A safe write takes two operations, as it
// does on disk: its temporary file written, then renamed over the file.
#include "FilePortFake.h"

#include <stdexcept>

namespace ksr::test {

// The program was killed: nothing after this reaches the disk.
struct Stopped : std::runtime_error {
    Stopped() : std::runtime_error("stopped") {}
};

class FaultyFiles : public FakeFiles {
public:
    enum class Fault { None, Fail, Stop, PowerLoss };

    using FakeFiles::FakeFiles;

    // Arms the fault for the `at`-th operation from now (1 is the next one).
    void Arm(Fault fault, int at) {
        fault_ = fault;
        at_ = count_ + at;
        stopped_ = false;
    }
    // The program starts again: every operation works.
    void Revive() {
        fault_ = Fault::None;
        stopped_ = false;
    }
    int Operations() const { return count_; }
    bool HasStopped() const { return stopped_; }

    bool FileExists(const std::string& path) override {
        return Step() ? FakeFiles::FileExists(path) : false;
    }
    bool DirectoryExists(const std::string& path) override {
        return Step() ? FakeFiles::DirectoryExists(path) : false;
    }
    bool CopyFile(const std::string& from, const std::string& to) override {
        return Step() && FakeFiles::CopyFile(from, to);
    }
    bool MoveFileReplace(const std::string& from, const std::string& to) override {
        return Step() && FakeFiles::MoveFileReplace(from, to);
    }
    bool DeleteFile(const std::string& path) override {
        return Step() && FakeFiles::DeleteFile(path);
    }
    bool ClearReadOnly(const std::string& path) override {
        return Step() && FakeFiles::ClearReadOnly(path);
    }
    std::optional<std::string> CreateTempFile(const std::string& folder,
                                              const std::string& prefix) override {
        return Step() ? FakeFiles::CreateTempFile(folder, prefix) : std::nullopt;
    }
    std::vector<std::string> FindFiles(const std::string& pattern) override {
        return Step() ? FakeFiles::FindFiles(pattern) : std::vector<std::string>{};
    }
    FileRead ReadWholeFile(const std::string& path) override {
        if (!Step()) {
            FileRead failed;
            failed.Error = FileError::SharingViolation;
            return failed;
        }
        return FakeFiles::ReadWholeFile(path);
    }
    FileRead ProbeRead(const std::string& path) override {
        if (!Step()) {
            FileRead failed;
            failed.Error = FileError::SharingViolation;
            return failed;
        }
        return FakeFiles::ProbeRead(path);
    }
    FileError WriteWholeFile(const std::string& path, std::string_view bytes) override {
        if (!Step()) {
            return FileError::AccessDenied;
        }
        const std::string temp = SafeWriteTempName(path);
        const FileError made = FakeFiles::WriteWholeFile(temp, bytes);
        if (made != FileError::None) {
            return made;
        }
        if (FakeFiles::IsReadOnlyFile(path)) {
            FakeFiles::DeleteFile(temp);
            return FileError::AccessDenied;
        }
        if (!Step()) {
            FakeFiles::DeleteFile(temp);
            return FileError::AccessDenied;
        }
        // A folder of that name refuses the rename, as Windows does.
        if (!FakeFiles::MoveFileReplace(temp, path)) {
            FakeFiles::DeleteFile(temp);
            return FileError::AccessDenied;
        }
        Completed[path].push_back(std::string(bytes));
        return FileError::None;
    }

    // Every safe write that got through, by file, in order.
    std::map<std::string, std::vector<std::string>> Completed;
    FileError WriteDurably(const std::string& path, std::string_view bytes) override {
        return Step() ? FakeFiles::WriteDurably(path, bytes) : FileError::AccessDenied;
    }
    FileError AppendToFile(const std::string& path, std::string_view bytes) override {
        return Step() ? FakeFiles::AppendToFile(path, bytes) : FileError::AccessDenied;
    }
    FileError AppendToFileCached(const std::string& path, std::string_view bytes) override {
        return Step() ? FakeFiles::AppendToFileCached(path, bytes) : FileError::AccessDenied;
    }
    std::unique_ptr<FileLock> LockForUpdate(const std::string& path, int waitMs) override {
        return Step() ? FakeFiles::LockForUpdate(path, waitMs) : nullptr;
    }

private:
    // False when this operation is the one to fail; throws once stopped.
    bool Step() {
        if (stopped_) {
            throw Stopped();
        }
        ++count_;
        if (fault_ == Fault::None || count_ != at_) {
            return true;
        }
        if (fault_ == Fault::Stop || fault_ == Fault::PowerLoss) {
            stopped_ = true;
            if (fault_ == Fault::PowerLoss) {
                LosePower();
            }
            throw Stopped();
        }
        return false;
    }

    Fault fault_ = Fault::None;
    int at_ = 0;
    int count_ = 0;
    bool stopped_ = false;
};

// Processes' lives as the test says: this run is Self; the others given
// as alive are; every other is gone.
class FakeLives : public ProcessLifePort {
public:
    RunOwner Me{100, 5000};
    RunPlace Place{"PC", "test:1"};
    std::vector<RunOwner> Alive;
    RunOwner Self() override { return Me; }
    RunPlace Here() override { return Place; }
    bool IsAlive(const RunOwner& owner) override {
        return std::find(Alive.begin(), Alive.end(), owner) != Alive.end();
    }
};

} // namespace ksr::test
