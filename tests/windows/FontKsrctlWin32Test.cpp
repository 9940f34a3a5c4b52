// ksrctl.exe's font commands with the platform's font list: a face typed on
// the wide command line is found in the list, the six records are written
// naming it, and font show reads them back as the font group would.
#include "base/Codepage.h"
#include "os/win32/Win32Files.h"
#include "Terminal.h"
#include "win32/KsrctlWin32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#undef CopyFile
#undef DeleteFile

namespace ksr {
namespace {

using ::testing::HasSubstr;

// Each test gets its own fixture object, so both tests start from the files the constructor seeds,
// not from what the other one wrote.
class FontKsrctlWin32Test : public ::testing::Test {
protected:
    FontKsrctlWin32Test() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its answer with a backslash, so the folder name follows directly; the
        // process id keeps runs at the same time apart.
        tool_ = std::wstring(temp) + L"ksrctl-font-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(tool_.c_str(), nullptr);
        CreateDirectoryW((tool_ + L"\\System").c_str(), nullptr);
        Write(L"Sys.ini", "[INFO]\r\nTitle=T\r\n");
        // The face is the last of the 14 fields. It differs from the faces both tests ask for, so
        // font show tells whether font set replaced it.
        Write(L"Appcfg.ini", "[FONT]\r\nFF0=-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック\r\n");
    }
    ~FontKsrctlWin32Test() override {
        WIN32_FIND_DATAW found{};
        const std::wstring system = tool_ + L"\\System";
        HANDLE h = FindFirstFileW((system + L"\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileW((system + L"\\" + found.cFileName).c_str());
            } while (FindNextFileW(h, &found));
            FindClose(h);
        }
        // RemoveDirectoryW takes only an empty folder, so the files go first, then System, then
        // its parent.
        RemoveDirectoryW(system.c_str());
        RemoveDirectoryW(tool_.c_str());
    }
    void Write(const std::wstring& name, const std::string& bytes) {
        HANDLE h = CreateFileW((tool_ + L"\\System\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    int Run(const std::vector<std::wstring>& args) {
        // Emptied for each command, so a test checks the output of its last command alone.
        out_.str("");
        err_.str("");
        ctl::Utf8Terminal terminal(out_, err_);
        return ctl::RunWide(args, terminal);
    }

    std::wstring tool_;
    std::ostringstream out_, err_;
};

TEST_F(FontKsrctlWin32Test, SetWritesAFaceOfTheListAndShowReadsItBack) {
    ASSERT_EQ(0, Run({L"font", L"set", tool_, L"--face", L"ＭＳ 明朝", L"--style", L"太字",
                      L"--size", L"11", L"--backup-mode", L"0"}))
        << err_.str();
    ASSERT_EQ(0, Run({L"font", L"show", tool_})) << err_.str();
    EXPECT_THAT(out_.str(), HasSubstr(u8"face\tＭＳ 明朝\nstyle\t太字\nsize\t11\n"));
    // The leading newline pins the match to the start of a line; the seeded file holds no FF2.
    EXPECT_THAT(out_.str(), HasSubstr(u8"\nFF2\t-16,0,"));
    EXPECT_THAT(out_.str(), HasSubstr(u8",128,"));
    EXPECT_EQ("", err_.str());
}

TEST_F(FontKsrctlWin32Test, AFaceThatIsNotInstalledIsRefused) {
    // Only the case of the full-width letters differs from the installed face, and that is enough
    // for a refusal.
    EXPECT_EQ(1, Run({L"font", L"set", tool_, L"--face", L"ｍｓ 明朝"}));
    EXPECT_THAT(err_.str(), HasSubstr(u8"(ＭＳ 明朝 のことですか)"));
    // The seeded face must still be shown: the refused command may not replace it.
    ASSERT_EQ(0, Run({L"font", L"show", tool_}));
    EXPECT_THAT(out_.str(), HasSubstr(u8"face\tＭＳ Ｐゴシック\n"));
}

} // namespace
} // namespace ksr
