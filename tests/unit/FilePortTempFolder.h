/*
 * Makes a uniquely named folder on disk when built and deletes it when the object goes out of
 * scope. Names given to the methods are relative to that folder and are joined to it by
 * Path(name). Contents are written and read in binary, so line ends come back byte for byte.
 */
#pragma once
// A fresh folder under the system's temporary folder for tests that need real
// files; removed with everything in it at the end of the test.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>

namespace ksr::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ksr-test-XXXXXX").string();
        // mkdtemp writes the chosen name into the buffer it is given, so path_ is taken from
        // pattern afterwards. ADD_FAILURE fails the test without returning, since the ASSERT
        // macros do not compile in a constructor.
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error_code, a failed removal is reported rather than thrown; an exception
        // leaving the destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& name) const {
        // A missing file reads as an empty string, just like an empty one; Exists tells them
        // apart.
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::path(Path(name)));
    }
    void SetMode(const std::string& name, ::mode_t mode) const {
        ::chmod(Path(name).c_str(), mode);
    }
    ::mode_t Mode(const std::string& name) const {
        // Zeroed first, so a missing file gives mode 0.
        struct stat st {};
        ::stat(Path(name).c_str(), &st);
        return st.st_mode & 07777;
    }
    void MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(std::filesystem::path(Path(name)));
    }
    // The names of everything in the folder (or in a folder inside it).
    std::set<std::string> Names(const std::string& inside = {}) const {
        std::set<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(inside.empty() ? path_ : Path(inside))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::string path_;
};

} // namespace ksr::test
