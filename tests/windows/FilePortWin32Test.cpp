// The Win32 file port: the contract every port shares (tests/contract), run
// in a fresh folder under the prefix's temporary folder, and what only
// Windows has: readers that share the file, a second process writing the
// same file, and the settings files' snapshots and backups made through this
// port's CopyFile, MoveFileEx and ReplaceFile.
#include "base/Codepage.h"
#include "FilePortContract.h"
#include "FilePortNames.h"
#include "os/win32/Win32Files.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

// windows.h (included after the port) maps these names to the W functions.
#undef CopyFile
#undef DeleteFile

namespace ksr {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

std::wstring W(const std::string& cp932) {
    const std::u16string u = Cp932ToUtf16(cp932);
    return std::wstring(u.begin(), u.end());
}

std::string Cp932(const std::wstring& wide) {
    return Utf16ToCp932(std::u16string(wide.begin(), wide.end()));
}

// Removes a folder with everything in it, read-only files included.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

class Win32Harness : public test::FilePortHarness {
public:
    Win32Harness() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        temp_ = temp;
        name_ =
            "ksr-files-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter_++);
        root_ = temp_ + W(name_);
        RemoveTree(root_);
        EXPECT_TRUE(CreateDirectoryW(root_.c_str(), nullptr));
        dir_ = Cp932(root_);
    }
    ~Win32Harness() override {
        RemoveTree(root_);
        // Wine lists no link whose target is gone, so what such links keep
        // is left to the shell.
        if (GetFileAttributesW(root_.c_str()) != INVALID_FILE_ATTRIBUTES) {
            RunUnix("rm -rf '" + name_ + "'");
        }
    }
    Win32Harness(const Win32Harness&) = delete;
    Win32Harness& operator=(const Win32Harness&) = delete;

    Win32Files& Files() override { return files_; }
    std::unique_ptr<FilePort> OtherFiles() override { return std::make_unique<Win32Files>(); }

    std::string Dir() const override { return dir_; }
    std::string Path(const std::string& name) const override {
        std::string path = dir_ + "\\" + name;
        std::replace(path.begin(), path.end(), '/', '\\'); // never a trail byte
        return path;
    }
    std::wstring WidePath(const std::string& name) const { return W(Path(name)); }

    void Write(const std::string& name, const std::string& bytes) override {
        HANDLE h = CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
        DWORD written = 0;
        EXPECT_TRUE(
            WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        CloseHandle(h);
    }
    std::string Read(const std::string& name) const override {
        HANDLE h = CreateFileW(WidePath(name).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            return "(cannot be opened)";
        }
        std::string bytes;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            bytes.append(buffer, got);
        }
        CloseHandle(h);
        return bytes;
    }
    bool Exists(const std::string& name) const override {
        return Attributes(name) != INVALID_FILE_ATTRIBUTES;
    }
    void MakeFolder(const std::string& name) override {
        EXPECT_TRUE(CreateDirectoryW(WidePath(name).c_str(), nullptr)) << name;
    }
    void MakeSized(const std::string& name, std::uint64_t size) override {
        HANDLE h = CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        EXPECT_TRUE(SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h)) << name;
        CloseHandle(h);
    }
    void SetReadOnly(const std::string& name) override {
        SetAttributes(name, Attributes(name) | FILE_ATTRIBUTE_READONLY);
    }
    bool IsReadOnly(const std::string& name) const override {
        return Exists(name) && (Attributes(name) & FILE_ATTRIBUTE_READONLY) != 0;
    }
    void Mark(const std::string& name) override {
        SetAttributes(name, Attributes(name) | FILE_ATTRIBUTE_HIDDEN);
    }
    bool IsMarked(const std::string& name) const override {
        return Exists(name) && (Attributes(name) & FILE_ATTRIBUTE_HIDDEN) != 0;
    }
    // On Windows CreateSymbolicLink makes the link. Wine 8 answers TRUE there
    // but makes nothing; what a user meets under Wine is a Unix link made with
    // ln -s, so the harness makes one the same way.
    bool MakeLink(const std::string& name, const std::string& target, bool absolute) override {
        std::string windowsTarget = absolute ? Path(target) : target;
        std::replace(windowsTarget.begin(), windowsTarget.end(), '/', '\\');
        if (target[0] != '/' &&
            CreateSymbolicLinkW(WidePath(name).c_str(), W(windowsTarget).c_str(),
                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
            Listed(name)) {
            return true;
        }
        const std::string unixTarget =
            absolute ? "\\\"$(pwd)\\\"/'" + target + "'" : "'" + target + "'";
        return RunUnix(InFolder("ln -s " + unixTarget + " '" + name + "'")) == 0;
    }
    // Wine 8 shows a Unix link as the file it names (no reparse point), so
    // the shell is asked.
    bool IsLink(const std::string& name) const override {
        const DWORD attributes = Attributes(name);
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return true;
        }
        return RunUnix(InFolder("test -L '" + name + "'")) == 0;
    }
    // Wine would open a pipe that has no writer with a blocking open, holding
    // up the test for ever: no pipes here.
    bool MakePipe(const std::string&) override { return false; }
    std::vector<std::string> Listing(const std::string& folder = "") const override {
        std::vector<std::string> names;
        const std::wstring pattern = (folder.empty() ? root_ : WidePath(folder)) + L"\\*";
        WIN32_FIND_DATAW found{};
        HANDLE h = FindFirstFileW(pattern.c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(Cp932(name));
            }
        } while (FindNextFileW(h, &found));
        FindClose(h);
        return names;
    }
    // File names do not tell case apart.
    std::vector<std::string> SameFilePaths(const std::string& name) const override {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
        return {Path(upper)};
    }
    bool FollowsDanglingLinks() const override { return false; }
    bool TempDigitsInAnyCase() const override { return true; }

    void SetAttributes(const std::string& name, DWORD attributes) const {
        SetFileAttributesW(WidePath(name).c_str(), attributes);
    }
    DWORD Attributes(const std::string& name) const {
        return GetFileAttributesW(WidePath(name).c_str());
    }

private:
    bool Listed(const std::string& name) const {
        const auto slash = name.rfind('/');
        const std::vector<std::string> names =
            Listing(slash == std::string::npos ? "" : name.substr(0, slash));
        return std::find(names.begin(), names.end(), name.substr(slash + 1)) != names.end();
    }
    std::string InFolder(const std::string& command) const {
        return "cd '" + name_ + "' && " + command;
    }
    // Runs a shell command in the temporary folder and gives its exit status
    // (-1 when it could not be run). Wine starts Unix programs but its wait
    // on them returns at once, so the command leaves its status in a file
    // there, renamed into place when complete.
    int RunUnix(const std::string& command) const {
        const std::string status =
            "ksr-unix-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(commands_++);
        std::wstring line = W("sh -c \"(" + command + "); echo $? >" + status + ".part && mv " +
                              status + ".part " + status + "\"");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            temp_.c_str(), &startup, &process)) {
            return -1;
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        const std::wstring statusPath = temp_ + W(status);
        for (int i = 0; i < 1000; ++i) {
            HANDLE h = CreateFileW(statusPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                char text[16] = {};
                DWORD got = 0;
                ReadFile(h, text, sizeof text - 1, &got, nullptr);
                CloseHandle(h);
                DeleteFileW(statusPath.c_str());
                return std::atoi(text);
            }
            Sleep(10);
        }
        return -1;
    }

    Win32Files files_;
    std::wstring temp_;
    std::string name_; // of the test's folder in the temporary folder
    std::wstring root_;
    std::string dir_;
    mutable int commands_ = 0;
    static inline int counter_ = 0;
};

std::unique_ptr<test::FilePortHarness> MakeWin32Harness() {
    return std::make_unique<Win32Harness>();
}

} // namespace

namespace test {
INSTANTIATE_TEST_SUITE_P(Win32, FilePortContract, ::testing::Values(&MakeWin32Harness));
} // namespace test

namespace {

class Win32FilesTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return h.Path(name); }

    Win32Harness h;
    Win32Files& files = h.Files();
};

TEST_F(Win32FilesTest, AReaderThatSharesReadAndWriteNeitherBlocksNorIsBlocked) {
    h.Write("a.ini", "old");
    // How the profile functions of another process hold the file while reading.
    HANDLE other =
        CreateFileW(h.WidePath("a.ini").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(files.ReadWholeFile(Path("a.ini")).Bytes, "old");
    // Replacing needs the other reader gone; the refusal is reported after
    // the retries and leaves the file and the folder as they were.
    EXPECT_EQ(files.WriteWholeFile(Path("a.ini"), "new"), FileError::SharingViolation);
    std::string seen;
    EXPECT_EQ(files.UpdateFile(Path("a.ini"),
                               [&](FileRead& read) {
                                   seen = read.Bytes;
                                   return std::optional<std::string>("new");
                               }),
              FileError::SharingViolation);
    EXPECT_EQ(seen, "old");
    CloseHandle(other);
    EXPECT_EQ(h.Read("a.ini"), "old");
    EXPECT_THAT(h.Listing(), ElementsAre("a.ini"));
    EXPECT_EQ(files.WriteWholeFile(Path("a.ini"), "new"), FileError::None);
    EXPECT_EQ(h.Read("a.ini"), "new");
}

constexpr int kWriterKeys = 100;
constexpr wchar_t kWriterVariable[] = L"KSR_TEST_WRITER";

// Writes keys <prefix>0.. of section S; the number of writes refused.
int WriteKeys(const std::string& path, const std::string& prefix) {
    Win32Files own;
    ProfileFile ini(own, path);
    int refused = 0;
    for (int i = 0; i < kWriterKeys; ++i) {
        try {
            ini.WriteString("S", prefix + std::to_string(i), "v");
        } catch (const IniWriteError&) {
            ++refused;
        }
    }
    return refused;
}

// The second writer of TwoProcessesWritingOneFileLoseNoKey: this program,
// started again with KSR_TEST_WRITER naming the file, writes its keys and
// ends before any test runs.
const bool kIsWriterProcess = [] {
    wchar_t file[MAX_PATH + 1] = {};
    const DWORD n = GetEnvironmentVariableW(kWriterVariable, file, MAX_PATH);
    if (n == 0 || n > MAX_PATH) {
        return false;
    }
    ExitProcess(static_cast<UINT>(WriteKeys(Cp932(std::wstring(file, n)), "Child")));
}();

// Two processes writing different keys of one file, as two loops of
// ksrctl.exe do: every key reported written is in the file afterwards.
TEST_F(Win32FilesTest, TwoProcessesWritingOneFileLoseNoKey) {
    const std::string path = Path("Appcfg.ini");
    wchar_t self[MAX_PATH + 1] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring command = L"\"" + std::wstring(self) + L"\"";
    ASSERT_TRUE(SetEnvironmentVariableW(kWriterVariable, W(path).c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const BOOL started = CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &child);
    SetEnvironmentVariableW(kWriterVariable, nullptr);
    ASSERT_TRUE(started);
    CloseHandle(child.hThread);
    EXPECT_EQ(WriteKeys(path, "Parent"), 0);
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
    DWORD refused = 1;
    GetExitCodeProcess(child.hProcess, &refused);
    CloseHandle(child.hProcess);
    EXPECT_EQ(refused, 0u);
    const std::vector<std::string> keys = ProfileFile(files, path).ReadSection("S");
    EXPECT_EQ(keys.size(), 2u * kWriterKeys);
    EXPECT_THAT(h.Listing(), ElementsAre("Appcfg.ini"));
}

// The settings files' snapshots and backups over this port. The same
// behaviours over the POSIX port are in tests/unit/IniFileTest.cpp.

TEST_F(Win32FilesTest, AReadOnlySettingsFileLeavesNoSnapshotBehind) {
    h.Write("Appcfg.ini", "[GLOBAL]\r\nIsMDI=1\r\n");
    h.SetReadOnly("Appcfg.ini");
    {
        IniFile ini(files, Path("Appcfg.ini"), 2);
        EXPECT_TRUE(ini.SnapshotReady());
        EXPECT_THROW(ini.WriteString("GLOBAL", "IsMDI", "0"), IniWriteError);
    }
    EXPECT_THAT(h.Listing(), ElementsAre("Appcfg.ini"));
    EXPECT_TRUE(h.IsReadOnly("Appcfg.ini"));
}

// The snapshot is taken through a link, and its backup is made of the first
// content beside the link.
TEST_F(Win32FilesTest, ASettingsFileReachedByALinkIsBackedUpBesideTheLink) {
    h.MakeFolder("other");
    h.Write("other/real.ini", "[S]\r\nK=new\r\n");
    if (!h.MakeLink("Appcfg.ini", "other/real.ini", false)) {
        GTEST_SKIP() << "this system makes no symbolic links for the test";
    }
    {
        IniFile ini(files, Path("Appcfg.ini"), 1);
        ASSERT_TRUE(ini.SnapshotReady());
        ini.WriteString("S", "K", "newer");
        EXPECT_EQ(ini.Release().What, ReleaseOutcome::Kind::BackupPlaced);
    }
    EXPECT_EQ(h.Read("other/real.ini"), "[S]\r\nK=newer\r\n");
    EXPECT_TRUE(h.IsLink("Appcfg.ini"));
    EXPECT_EQ(h.Read("Appcfg.ini.KSRBACKUP"), "[S]\r\nK=new\r\n");
    EXPECT_THAT(h.Listing(), UnorderedElementsAre("Appcfg.ini", "Appcfg.ini.KSRBACKUP", "other"));
    EXPECT_THAT(h.Listing("other"), ElementsAre("real.ini"));
}

// Nothing is snapshotted from a file that cannot be held in memory; reads
// give defaults and writes are refused.
TEST_F(Win32FilesTest, ASettingsFileTooLargeOrADeviceGetsNoSnapshot) {
    h.MakeSized("Big.ini", kMaxFileBytes + 1);
    std::vector<std::pair<std::string, ReadRefusal>> cases = {{"Big.ini", ReadRefusal::TooLarge}};
    if (h.MakeLink("Zero.ini", "/dev/zero", false)) {
        cases.emplace_back("Zero.ini", ReadRefusal::NotAFile);
    }
    for (const auto& [name, refusal] : cases) {
        IniFile ini(files, Path(name), 2);
        EXPECT_FALSE(ini.SnapshotReady()) << name;
        EXPECT_EQ(ini.OpeningRefusal(), refusal) << name;
        EXPECT_EQ(ini.ReadString("S", "K", "d"), "d") << name;
        EXPECT_THROW(ini.WriteString("S", "K", "2"), IniWriteError) << name;
    }
    EXPECT_EQ(h.Listing().size(), cases.size());
}

TEST_F(Win32FilesTest, ABackupNameHeldByAReadOnlyFileSendsTheFirstContentToATimestampedName) {
    h.Write("Appcfg.ini", "[GLOBAL]\r\nIsMDI=1\r\n");
    h.Write("Appcfg.ini.KSRBACKUP", "old backup");
    h.SetReadOnly("Appcfg.ini.KSRBACKUP");
    ReleaseOutcome outcome;
    {
        IniFile ini(files, Path("Appcfg.ini"), 1);
        ini.WriteString("GLOBAL", "IsMDI", "0");
        outcome = ini.Release();
    }
    EXPECT_EQ(outcome.What, ReleaseOutcome::Kind::BackupNotPlaced);
    std::vector<std::string> others;
    for (const std::string& name : h.Listing()) {
        if (name != "Appcfg.ini" && name != "Appcfg.ini.KSRBACKUP") {
            others.push_back(name);
        }
    }
    ASSERT_EQ(others.size(), 1u); // no KSR*.tmp left behind
    EXPECT_TRUE(test::IsTimestampedBackup(others[0], "Appcfg.ini")) << others[0];
    EXPECT_EQ(outcome.Path, Path(others[0]));
    EXPECT_EQ(h.Read(others[0]), "[GLOBAL]\r\nIsMDI=1\r\n");
    EXPECT_EQ(h.Read("Appcfg.ini.KSRBACKUP"), "old backup");
}

TEST_F(Win32FilesTest, RestoreRemovesAFileThatWasMissingAtOpening) {
    {
        IniFile ini(files, Path("New.ini"), 2);
        EXPECT_TRUE(ini.MissingAtOpening());
        ini.WriteString("S", "K", "v");
        EXPECT_TRUE(ini.Restore());
        EXPECT_FALSE(h.Exists("New.ini"));
    }
    EXPECT_THAT(h.Listing(), ElementsAre());
}

TEST_F(Win32FilesTest, AnIniFileInAJapaneseFolderLeavesItsTimestampedBackup) {
    h.MakeFolder("表示");
    const std::string path = Path("表示/Appcfg.ini");
    const std::string opening = "[GLOBAL]\r\nIsMDI=1\r\n";
    h.Write("表示/Appcfg.ini", opening);
    {
        IniFile ini(files, path, 2);
        ASSERT_TRUE(ini.SnapshotReady());
        ini.WriteInteger("GLOBAL", "IsMDI", 0);
    }
    std::vector<std::string> others;
    for (const std::string& name : h.Listing("表示")) {
        if (name != "Appcfg.ini") {
            others.push_back(name);
        }
    }
    ASSERT_EQ(others.size(), 1u); // the backup, and no snapshot or temporary file
    EXPECT_TRUE(test::IsTimestampedBackup(others[0], "Appcfg.ini")) << others[0];
    EXPECT_EQ(h.Read("表示/" + others[0]), opening);
    EXPECT_EQ(h.Read("表示/Appcfg.ini"), "[GLOBAL]\r\nIsMDI=0\r\n");
}

// A name that code page 932 cannot hold is listed as the file system holds
// it by FindFileNames; FindFiles can give it only with '?' in its place.
TEST_F(Win32FilesTest, FileNamesOutsideCodePage932AreListedAsTheyAre) {
    h.Write("Blue.CLR", "[COLORS]\r\n");
    const std::wstring foreign[] = {L"Pink\u2661.CLR", L"Wave\u301C.CLR", L"\uD55C\uAD6D.CLR"};
    for (const std::wstring& name : foreign) {
        HANDLE file = CreateFileW((h.WidePath("") + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    std::vector<std::u16string> wide;
    for (const std::u16string& name : files.FindFileNames(Path("*.CLR"))) {
        wide.push_back(name);
    }
    EXPECT_THAT(wide, UnorderedElementsAre(u"Blue.CLR", u"Pink\u2661.CLR", u"Wave\u301C.CLR",
                                           u"\uD55C\uAD6D.CLR"));
    EXPECT_THAT(files.FindFiles(Path("*.CLR")),
                UnorderedElementsAre("Blue.CLR", "Pink?.CLR", "Wave?.CLR", "??.CLR"));
    EXPECT_FALSE(files.FileExists(Path("Pink?.CLR")));
}

} // namespace
} // namespace ksr
