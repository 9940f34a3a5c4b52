#pragma once
// What every file port must do, written once and run against each real port:
// PosixFiles in the native unit tests, Win32Files in the Windows tests under
// Wine. A port is brought in by a harness: the port, a fresh folder it can
// reach, and the means to make and inspect files there without the port.
//
//   INSTANTIATE_TEST_SUITE_P(Posix, FilePortContract, ::testing::Values(&MakeHarness));
#include "os/FilePort.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ksr::test {

class FilePortHarness {
public:
    virtual ~FilePortHarness() = default;

    // The port under test, and a second one as another writer would hold it.
    virtual FilePort& Files() = 0;
    virtual std::unique_ptr<FilePort> OtherFiles() = 0;

    // The test's folder as the port takes it, and a path in it: '/' separates
    // folders in `name`, and the harness writes its platform's delimiter.
    virtual std::string Dir() const = 0;
    virtual std::string Path(const std::string& name) const = 0;

    // Set-up and inspection that do not go through the port.
    virtual void Write(const std::string& name, const std::string& bytes) = 0;
    virtual std::string Read(const std::string& name) const = 0;
    virtual bool Exists(const std::string& name) const = 0;
    virtual void MakeFolder(const std::string& name) = 0;
    // A file of `size` bytes, without writing them.
    virtual void MakeSized(const std::string& name, std::uint64_t size) = 0;
    // Read-only as the platform has it (POSIX: no write bits; Windows: the
    // attribute), other attributes kept.
    virtual void SetReadOnly(const std::string& name) = 0;
    virtual bool IsReadOnly(const std::string& name) const = 0;
    // An attribute a file the port creates would not have (POSIX: mode 0640;
    // Windows: hidden), so a test can tell whether it was kept.
    virtual void Mark(const std::string& name) = 0;
    virtual bool IsMarked(const std::string& name) const = 0;
    // A symbolic link `name` holding `target`: a path relative to the link's
    // folder ('/' delimited) or an absolute system path such as "/dev/zero";
    // with `absolute`, the absolute path of `target` in the test's folder.
    // False when the system makes no such link for the test.
    virtual bool MakeLink(const std::string& name, const std::string& target,
                          bool absolute = false) = 0;
    virtual bool IsLink(const std::string& name) const = 0;
    // A named pipe with no writer; false where the harness cannot make one
    // without the test risking a hang.
    virtual bool MakePipe(const std::string& name) = 0;
    // The entries of a folder of the test's folder ("" for itself) in the
    // order the system lists them, "." and ".." left out.
    virtual std::vector<std::string> Listing(const std::string& folder = "") const = 0;
    // Paths other than Path(name) that name the same file on this platform
    // without a link (Windows: the name in other case).
    virtual std::vector<std::string> SameFilePaths(const std::string& name) const = 0;
    // Whether a write through a link whose target is missing creates the
    // target. Win32Files does not yet: it puts a file in the link's place.
    virtual bool FollowsDanglingLinks() const = 0;
    // Windows writes the digits of a temporary name in upper case, Wine in
    // lower case.
    virtual bool TempDigitsInAnyCase() const = 0;
};

using HarnessMaker = std::unique_ptr<FilePortHarness> (*)();

class FilePortContract : public ::testing::TestWithParam<HarnessMaker> {
protected:
    FilePortContract() : h(GetParam()()), files(h->Files()) {}

    std::unique_ptr<FilePortHarness> h;
    FilePort& files;
};

} // namespace ksr::test
