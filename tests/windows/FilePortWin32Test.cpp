// The Win32 file port does what the POSIX one does in the native tests: the
// same temporary names, copies, moves, deletions, refusals of read-only files
// and missing folders, and Shift-JIS paths whose second bytes are 0x5C. Each
// test works in a fresh folder under the prefix's temporary folder.
#include "../unit/FilePortNames.h"
#include "base/Codepage.h"
#include "os/win32/Win32Files.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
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

class Win32FilesTest : public ::testing::Test {
protected:
    Win32FilesTest() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        const std::wstring name = L"ksr-files-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(counter_++);
        root_ = std::wstring(temp) + name;
        RemoveTree(root_);
        EXPECT_TRUE(CreateDirectoryW(root_.c_str(), nullptr));
        dir_ = Utf16ToCp932(std::u16string(root_.begin(), root_.end()));
    }
    ~Win32FilesTest() override { RemoveTree(root_); }

    std::string Path(const std::string& name) const { return dir_ + "\\" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        HANDLE h = CreateFileW(W(Path(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    std::string Read(const std::string& name) const {
        return files.ReadWholeFile(Path(name)).Bytes;
    }
    void MakeFolder(const std::string& name) const {
        ASSERT_TRUE(CreateDirectoryW(W(Path(name)).c_str(), nullptr)) << name;
    }
    void SetAttributes(const std::string& name, DWORD attributes) const {
        SetFileAttributesW(W(Path(name)).c_str(), attributes);
    }
    DWORD Attributes(const std::string& name) const {
        return GetFileAttributesW(W(Path(name)).c_str());
    }
    bool Exists(const std::string& name) const {
        return Attributes(name) != INVALID_FILE_ATTRIBUTES;
    }
    // A symbolic link `name` holding `target` (relative, '/' delimited). On
    // Windows CreateSymbolicLink makes it. Wine 8 answers TRUE there but makes
    // nothing; what a user meets under Wine is a Unix link made with ln -s, so
    // the test makes one the same way: Wine starts Unix programs, though its
    // wait on them returns at once, hence the polling.
    bool MakeLink(const std::string& name, const std::string& target) const {
        std::string windowsTarget = target;
        std::replace(windowsTarget.begin(), windowsTarget.end(), '/', '\\');
        if (CreateSymbolicLinkW(W(Path(name)).c_str(), W(windowsTarget).c_str(),
                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
            Exists(name)) {
            return true;
        }
        std::wstring command = L"ln -s " + W(target) + L" " + W(name);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            root_.c_str(), &startup, &process)) {
            return false;
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        for (int i = 0; i < 500 && !LinkPresent(name); ++i) {
            Sleep(10);
        }
        return LinkPresent(name);
    }
    // The link itself, whether or not its target exists.
    bool LinkPresent(const std::string& name) const {
        for (const std::string& found : Names()) {
            if (found == name) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const std::string& name : files.FindFiles(Path("*"))) {
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        return names;
    }

    mutable Win32Files files;
    std::wstring root_;
    std::string dir_;

private:
    static inline int counter_ = 0;
};

TEST_F(Win32FilesTest, FileExistsCountsFilesOnly) {
    Write("a.ini", "x");
    MakeFolder("sub");
    EXPECT_TRUE(files.FileExists(Path("a.ini")));
    EXPECT_FALSE(files.FileExists(Path("sub")));
    EXPECT_FALSE(files.FileExists(Path("missing.ini")));
    EXPECT_TRUE(files.DirectoryExists(Path("sub")));
    EXPECT_FALSE(files.DirectoryExists(Path("a.ini")));
}

TEST_F(Win32FilesTest, TempFileIsReservedEmptyInTheFolder) {
    const auto first = files.CreateTempFile(dir_, "KSR");
    const auto second = files.CreateTempFile(dir_, "KSR");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const std::string& path : {*first, *second}) {
        ASSERT_EQ(path.substr(0, dir_.size() + 1), dir_ + "\\");
        const std::string name = path.substr(dir_.size() + 1);
        EXPECT_TRUE(test::IsTempName(name, "KSR", /*anyCase=*/true)) << name;
        EXPECT_TRUE(files.FileExists(path));
        EXPECT_EQ(Read(name), "");
    }
    EXPECT_FALSE(files.CreateTempFile(Path("missing"), "KSR"));
}

TEST_F(Win32FilesTest, CopyOverwritesCarriesReadOnlyAndRefusesAReadOnlyTarget) {
    Write("from", "new bytes");
    Write("to", "old and longer bytes");
    ASSERT_TRUE(files.CopyFile(Path("from"), Path("to")));
    EXPECT_EQ(Read("to"), "new bytes");

    SetAttributes("from", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(files.CopyFile(Path("from"), Path("copy")));
    EXPECT_TRUE(Attributes("copy") & FILE_ATTRIBUTE_READONLY);
    Write("other", "other");
    EXPECT_FALSE(files.CopyFile(Path("other"), Path("copy")));
    EXPECT_EQ(Read("copy"), "new bytes");
    EXPECT_FALSE(files.CopyFile(Path("missing"), Path("x")));
    EXPECT_FALSE(Exists("x"));
}

TEST_F(Win32FilesTest, MoveReplacesButNotAReadOnlyTarget) {
    Write("from", "new");
    Write("to", "old");
    ASSERT_TRUE(files.MoveFileReplace(Path("from"), Path("to")));
    EXPECT_EQ(Read("to"), "new");
    EXPECT_FALSE(Exists("from"));

    Write("from", "newer");
    SetAttributes("to", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(files.MoveFileReplace(Path("from"), Path("to")));
    EXPECT_EQ(Read("to"), "new");
    EXPECT_TRUE(Exists("from"));
}

TEST_F(Win32FilesTest, DeleteRefusesReadOnlyFilesAndFolders) {
    Write("a", "");
    Write("ro", "");
    SetAttributes("ro", FILE_ATTRIBUTE_READONLY);
    MakeFolder("sub");
    EXPECT_TRUE(files.DeleteFile(Path("a")));
    EXPECT_FALSE(Exists("a"));
    EXPECT_FALSE(files.DeleteFile(Path("a")));
    EXPECT_FALSE(files.DeleteFile(Path("ro")));
    EXPECT_FALSE(files.DeleteFile(Path("sub")));
    EXPECT_TRUE(Exists("ro"));
    EXPECT_TRUE(Exists("sub"));
}

TEST_F(Win32FilesTest, ClearReadOnlyTakesOnlyThatAttributeOff) {
    Write("ro", "");
    SetAttributes("ro", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(files.ClearReadOnly(Path("ro")));
    EXPECT_EQ(Attributes("ro") & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(files.ClearReadOnly(Path("missing")));
}

TEST_F(Win32FilesTest, AReadOnlySettingsFileLeavesNoSnapshotBehind) {
    Write("Appcfg.ini", "[GLOBAL]\r\nIsMDI=1\r\n");
    SetAttributes("Appcfg.ini", FILE_ATTRIBUTE_READONLY);
    {
        IniFile ini(files, Path("Appcfg.ini"), 2);
        EXPECT_TRUE(ini.SnapshotReady());
        EXPECT_THROW(ini.WriteString("GLOBAL", "IsMDI", "0"), IniWriteError);
    }
    EXPECT_THAT(Names(), ElementsAre("Appcfg.ini"));
    EXPECT_TRUE(Attributes("Appcfg.ini") & FILE_ATTRIBUTE_READONLY);
}

// Writing through a link must change the file it names, and leave the link a
// link: ReplaceFile on the link itself lost the target under Wine.
TEST_F(Win32FilesTest, WriteThroughALinkChangesTheFileItNamesAndKeepsTheLink) {
    MakeFolder("other");
    Write("other\\real.ini", "[S]\r\nK=old\r\n");
    if (!MakeLink("Appcfg.ini", "other/real.ini")) {
        GTEST_SKIP() << "this system makes no symbolic links for the test";
    }
    ASSERT_EQ(files.WriteWholeFile(Path("Appcfg.ini"), "[S]\r\nK=new\r\n"), FileError::None);
    EXPECT_EQ(Read("other\\real.ini"), "[S]\r\nK=new\r\n");
    EXPECT_EQ(Read("Appcfg.ini"), "[S]\r\nK=new\r\n");
    EXPECT_THAT(Names(), UnorderedElementsAre("Appcfg.ini", "other"));
    EXPECT_THAT(files.FindFiles(Path("other\\*")), UnorderedElementsAre(".", "..", "real.ini"));

    // The snapshot is taken through the link too, and its backup is made of
    // the first content, beside the link.
    {
        IniFile ini(files, Path("Appcfg.ini"), 1);
        ASSERT_TRUE(ini.SnapshotReady());
        ini.WriteString("S", "K", "newer");
        EXPECT_EQ(ini.Release().What, ReleaseOutcome::Kind::BackupPlaced);
    }
    EXPECT_EQ(Read("other\\real.ini"), "[S]\r\nK=newer\r\n");
    EXPECT_EQ(Read("Appcfg.ini.KSRBACKUP"), "[S]\r\nK=new\r\n");
    EXPECT_THAT(Names(), UnorderedElementsAre("Appcfg.ini", "Appcfg.ini.KSRBACKUP", "other"));
}

// Nothing is read, copied or snapshotted from a file that cannot be held in
// memory; writes say why in words.
TEST_F(Win32FilesTest, AFileTooLargeOrADeviceIsRefusedBeforeAnythingIsMade) {
    Write("Big.ini", "[S]\r\nK=1\r\n");
    {
        HANDLE h = CreateFileW(W(Path("Big.ini")).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size{};
        size.QuadPart = static_cast<LONGLONG>(kMaxFileBytes + 1);
        EXPECT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h));
        CloseHandle(h);
    }
    std::vector<std::pair<std::string, ReadRefusal>> cases = {{"Big.ini", ReadRefusal::TooLarge}};
    if (MakeLink("Zero.ini", "/dev/zero")) {
        cases.emplace_back("Zero.ini", ReadRefusal::NotAFile);
    }
    for (const auto& [name, refusal] : cases) {
        for (const FileRead& read :
             {files.ReadWholeFile(Path(name)), files.ProbeRead(Path(name))}) {
            EXPECT_EQ(read.Error, FileError::Other) << name;
            EXPECT_EQ(read.Refusal, refusal) << name;
            EXPECT_EQ(read.Bytes, "") << name;
        }
        EXPECT_FALSE(files.CopyFile(Path(name), Path("copy"))) << name;
        {
            IniFile ini(files, Path(name), 2);
            EXPECT_FALSE(ini.SnapshotReady()) << name;
            EXPECT_EQ(ini.OpeningRefusal(), refusal) << name;
            EXPECT_EQ(ini.ReadString("S", "K", "d"), "d") << name;
            EXPECT_THROW(ini.WriteString("S", "K", "2"), IniWriteError) << name;
        }
    }
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        expected.push_back(c.first);
    }
    EXPECT_THAT(Names(), ::testing::UnorderedElementsAreArray(expected));
}

TEST_F(Win32FilesTest, ABackupNameHeldByAReadOnlyFileSendsTheFirstContentToATimestampedName) {
    Write("Appcfg.ini", "[GLOBAL]\r\nIsMDI=1\r\n");
    Write("Appcfg.ini.KSRBACKUP", "old backup");
    SetAttributes("Appcfg.ini.KSRBACKUP", FILE_ATTRIBUTE_READONLY);
    ReleaseOutcome outcome;
    {
        IniFile ini(files, Path("Appcfg.ini"), 1);
        ini.WriteString("GLOBAL", "IsMDI", "0");
        outcome = ini.Release();
    }
    EXPECT_EQ(outcome.What, ReleaseOutcome::Kind::BackupNotPlaced);
    std::vector<std::string> others;
    for (const std::string& name : Names()) {
        if (name != "Appcfg.ini" && name != "Appcfg.ini.KSRBACKUP") {
            others.push_back(name);
        }
    }
    ASSERT_EQ(others.size(), 1u); // no KSR*.tmp left behind
    EXPECT_TRUE(test::IsTimestampedBackup(others[0], "Appcfg.ini")) << others[0];
    EXPECT_EQ(outcome.Path, Path(others[0]));
    EXPECT_EQ(Read(others[0]), "[GLOBAL]\r\nIsMDI=1\r\n");
    EXPECT_EQ(Read("Appcfg.ini.KSRBACKUP"), "old backup");
}

TEST_F(Win32FilesTest, RestoreRemovesAFileThatWasMissingAtOpening) {
    {
        IniFile ini(files, Path("New.ini"), 2);
        EXPECT_TRUE(ini.MissingAtOpening());
        ini.WriteString("S", "K", "v");
        EXPECT_TRUE(ini.Restore());
        EXPECT_FALSE(Exists("New.ini"));
    }
    EXPECT_THAT(Names(), ElementsAre());
}

// The named mutex keeps out another holder of the same file, whatever case
// or link names it, until it is released.
TEST_F(Win32FilesTest, TheUpdateLockKeepsOutAnotherHolderOfTheSameFileOnly) {
    Write("a.ini", "");
    Win32Files other;
    std::unique_ptr<FileLock> held = files.LockForUpdate(Path("a.ini"), 0);
    ASSERT_TRUE(held);
    // Ownership of a mutex is per thread: the other holder is another thread.
    std::thread([&] {
        EXPECT_FALSE(other.LockForUpdate(Path("a.ini"), 30));
        EXPECT_FALSE(other.LockForUpdate(Path("A.INI"), 0));
        EXPECT_TRUE(other.LockForUpdate(Path("b.ini"), 0));
    }).join();
    held.reset();
    std::thread([&] { EXPECT_TRUE(other.LockForUpdate(Path("a.ini"), 0)); }).join();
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
    const std::wstring wide(file, n);
    ExitProcess(static_cast<UINT>(
        WriteKeys(Utf16ToCp932(std::u16string(wide.begin(), wide.end())), "Child")));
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
    EXPECT_THAT(Names(), ElementsAre("Appcfg.ini"));
}

TEST_F(Win32FilesTest, ReadTellsAMissingFileFromAMissingFolder) {
    Write("a.ini", std::string("A\0B\r\n", 5));
    MakeFolder("sub");
    const FileRead ok = files.ReadWholeFile(Path("a.ini"));
    EXPECT_EQ(ok.Error, FileError::None);
    EXPECT_EQ(ok.Bytes, std::string("A\0B\r\n", 5));
    EXPECT_EQ(files.ReadWholeFile(Path("b.ini")).Error, FileError::NotFound);
    EXPECT_EQ(files.ReadWholeFile(Path("none\\b.ini")).Error, FileError::PathNotFound);
    EXPECT_EQ(files.ReadWholeFile(Path("sub")).Error, FileError::AccessDenied);
}

TEST_F(Win32FilesTest, WriteCreatesAndReplacesLeavingNothingElseBehind) {
    ASSERT_EQ(files.WriteWholeFile(Path("a.ini"), "first"), FileError::None);
    EXPECT_EQ(Read("a.ini"), "first");
    ASSERT_EQ(files.WriteWholeFile(Path("a.ini"), "2nd"), FileError::None);
    EXPECT_EQ(Read("a.ini"), "2nd");
    EXPECT_THAT(Names(), ElementsAre("a.ini"));
}

TEST_F(Win32FilesTest, WriteKeepsTheAttributesOfTheFileItReplaces) {
    Write("a.ini", "old");
    SetAttributes("a.ini", FILE_ATTRIBUTE_HIDDEN);
    ASSERT_EQ(files.WriteWholeFile(Path("a.ini"), "new"), FileError::None);
    EXPECT_EQ(Read("a.ini"), "new");
    EXPECT_TRUE(Attributes("a.ini") & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Win32FilesTest, WriteRefusesReadOnlyFilesFoldersAndMissingFolders) {
    Write("ro.ini", "old");
    SetAttributes("ro.ini", FILE_ATTRIBUTE_READONLY);
    MakeFolder("sub");
    EXPECT_EQ(files.WriteWholeFile(Path("ro.ini"), "new"), FileError::AccessDenied);
    EXPECT_EQ(Read("ro.ini"), "old");
    EXPECT_EQ(files.WriteWholeFile(Path("sub"), "new"), FileError::AccessDenied);
    EXPECT_EQ(files.WriteWholeFile(Path("none\\a.ini"), "new"), FileError::PathNotFound);
    EXPECT_THAT(Names(), UnorderedElementsAre("ro.ini", "sub"));
}

TEST_F(Win32FilesTest, AReaderThatSharesReadAndWriteNeitherBlocksNorIsBlocked) {
    Write("a.ini", "old");
    // How the profile functions of another process hold the file while reading.
    HANDLE other =
        CreateFileW(W(Path("a.ini")).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Read("a.ini"), "old");
    // Replacing needs the other reader gone; the refusal is reported after
    // the retries and leaves the file and the folder as they were.
    EXPECT_EQ(files.WriteWholeFile(Path("a.ini"), "new"), FileError::SharingViolation);
    CloseHandle(other);
    EXPECT_EQ(Read("a.ini"), "old");
    EXPECT_THAT(Names(), ElementsAre("a.ini"));
    EXPECT_EQ(files.WriteWholeFile(Path("a.ini"), "new"), FileError::None);
    EXPECT_EQ(Read("a.ini"), "new");
}

TEST_F(Win32FilesTest, FindFilesListsEveryMatchingEntryFirstOneIncluded) {
    Write("only.CLR", "");
    EXPECT_THAT(files.FindFiles(Path("*.CLR")), ElementsAre("only.CLR"));
    for (const char* name : {"b.clr", "notes.txt"}) {
        Write(name, "");
    }
    MakeFolder("X.CLR");
    EXPECT_THAT(files.FindFiles(Path("*.CLR")), UnorderedElementsAre("only.CLR", "b.clr", "X.CLR"));
    EXPECT_THAT(files.FindFiles(Path("none\\*.CLR")), ElementsAre());
    EXPECT_THAT(files.FindFiles(Path("*.ini")), ElementsAre());
}

TEST_F(Win32FilesTest, FindFilesKeepsTheFileSystemsOrder) {
    for (int i = 0; i < 40; ++i) {
        Write("s" + std::to_string(i * 7919 % 97) + ".CLR", "");
    }
    std::vector<std::string> systemOrder;
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW((root_ + L"\\*.CLR").c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    do {
        const std::wstring name = found.cFileName;
        systemOrder.push_back(Utf16ToCp932(std::u16string(name.begin(), name.end())));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    EXPECT_EQ(files.FindFiles(Path("*.CLR")), systemOrder);
}

TEST_F(Win32FilesTest, ShiftJisNamesWithA5CSecondByteWorkThroughout) {
    // 表 is 95 5C and ソ is 83 5C in code page 932.
    const std::string folder = Path("表示");
    MakeFolder("表示");
    ASSERT_EQ(files.WriteWholeFile(folder + "\\ソフト.ini", "x"), FileError::None);
    EXPECT_NE(GetFileAttributesW((root_ + L"\\表示\\ソフト.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(files.FileExists(folder + "\\ソフト.ini"));
    EXPECT_THAT(files.FindFiles(folder + "\\*.ini"), ElementsAre("ソフト.ini"));
    const auto temp = files.CreateTempFile(folder, "KSR");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->substr(0, folder.size() + 1), folder + "\\");
    EXPECT_TRUE(files.CopyFile(folder + "\\ソフト.ini", folder + "\\表.bak"));
    EXPECT_TRUE(files.MoveFileReplace(folder + "\\表.bak", folder + "\\ソ.bak"));
    EXPECT_EQ(files.ReadWholeFile(folder + "\\ソ.bak").Bytes, "x");
    EXPECT_TRUE(files.DeleteFile(folder + "\\ソ.bak"));
    EXPECT_TRUE(files.DeleteFile(*temp));
    EXPECT_THAT(files.FindFiles(folder + "\\*"), UnorderedElementsAre(".", "..", "ソフト.ini"));
}

TEST_F(Win32FilesTest, AnIniFileInAJapaneseFolderLeavesItsTimestampedBackup) {
    MakeFolder("表示");
    const std::string path = Path("表示") + "\\Appcfg.ini";
    const std::string opening = "[GLOBAL]\r\nIsMDI=1\r\n";
    ASSERT_EQ(files.WriteWholeFile(path, opening), FileError::None);
    {
        IniFile ini(files, path, 2);
        ASSERT_TRUE(ini.SnapshotReady());
        ini.WriteInteger("GLOBAL", "IsMDI", 0);
    }
    std::vector<std::string> others;
    for (const std::string& name : files.FindFiles(Path("表示") + "\\*")) {
        if (name != "." && name != ".." && name != "Appcfg.ini") {
            others.push_back(name);
        }
    }
    ASSERT_EQ(others.size(), 1u); // the backup, and no snapshot or temporary file
    EXPECT_TRUE(test::IsTimestampedBackup(others[0], "Appcfg.ini")) << others[0];
    EXPECT_EQ(files.ReadWholeFile(Path("表示") + "\\" + others[0]).Bytes, opening);
    EXPECT_EQ(files.ReadWholeFile(path).Bytes, "[GLOBAL]\r\nIsMDI=0\r\n");
}

} // namespace
} // namespace ksr
