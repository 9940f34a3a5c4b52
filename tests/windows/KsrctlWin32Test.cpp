// ksrctl.exe's entry on Windows: a wide command line with Japanese in it must
// reach the files as the code page 932 bytes the trading tool reads, in a
// folder whose name has a second byte 0x5C ("表"), through the Win32 files.
#include "win32/KsrctlWin32.h"

#include "base/Codepage.h"
#include "os/win32/Win32Files.h"
#include "Terminal.h"
#include "win32/ConsoleTerminal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

#undef CopyFile
#undef DeleteFile

namespace ksr {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Code page 932 bytes of the file as the trading tool writes it (plain
// literals are code page 932 in this build).
const std::string kScheme = "[COLORS]\r\nCOLOR000=255, 0, 0\r\n[名前]\r\nキー=値\r\n";

class KsrctlWin32Test : public ::testing::Test {
protected:
    KsrctlWin32Test() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"ksrctl-" + std::to_wstring(GetCurrentProcessId());
        folder_ = root_ + L"\\表示";
        CreateDirectoryW(root_.c_str(), nullptr);
        EXPECT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
        scheme_ = folder_ + L"\\色.CLR";
        Write(scheme_, kScheme);
    }
    ~KsrctlWin32Test() override {
        for (const std::wstring& name : Names()) {
            const std::wstring path = folder_ + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
        RemoveDirectoryW(folder_.c_str());
        RemoveDirectoryW(root_.c_str());
    }

    int Run(const std::vector<std::wstring>& args) {
        out_.str("");
        err_.str("");
        ctl::Utf8Terminal terminal(out_, err_);
        return ctl::RunWide(args, terminal);
    }
    static void Write(const std::wstring& path, const std::string& bytes) {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    std::string Read(const std::wstring& path) {
        return files_.ReadWholeFile(Utf16ToCp932(std::u16string(path.begin(), path.end()))).Bytes;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found{};
        HANDLE h = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (FindNextFileW(h, &found));
        FindClose(h);
        return names;
    }

    Win32Files files_;
    std::wstring root_, folder_, scheme_;
    std::ostringstream out_, err_;
};

TEST_F(KsrctlWin32Test, JapaneseArgumentsReachTheFileAsCodePage932) {
    ASSERT_EQ(
        Run({L"ini", L"set", scheme_, L"名前", L"キー", L"ＭＳ 明朝", L"--backup-mode", L"1"}), 0)
        << err_.str();
    EXPECT_EQ(Read(scheme_), "[COLORS]\r\nCOLOR000=255, 0, 0\r\n[名前]\r\nキー=ＭＳ 明朝\r\n");
    EXPECT_EQ(Read(scheme_ + L".KSRBACKUP"), kScheme);
    EXPECT_EQ(Names().size(), 2u);

    ASSERT_EQ(Run({L"ini", L"get", scheme_, L"名前", L"キー"}), 0);
    EXPECT_EQ(out_.str(), u8"ＭＳ 明朝\n");
}

TEST_F(KsrctlWin32Test, ClrSetWritesTheEntryAndListReadsItBack) {
    ASSERT_EQ(Run({L"clr", L"set", scheme_, L"color000", L"0,128,255", L"--backup-mode=0"}), 0)
        << err_.str();
    EXPECT_EQ(Read(scheme_), "[COLORS]\r\nCOLOR000=0,128,255\r\n[名前]\r\nキー=値\r\n");
    EXPECT_EQ(Names().size(), 1u);

    ASSERT_EQ(Run({L"clr", L"list", scheme_}), 0);
    EXPECT_EQ(out_.str(), "COLOR000\t0,128,255\t0,128,255\n");
}

TEST_F(KsrctlWin32Test, ACharacterCodePage932CannotHoldIsRefusedNotTurnedIntoAQuestionMark) {
    // Outside the assertion macros, whose text of their arguments must be
    // code page 932 too.
    const std::vector<std::wstring> euro = {L"ini", L"set", scheme_, L"名前", L"キー", L"10\u20AC"};
    EXPECT_EQ(Run(euro), 2);
    EXPECT_THAT(err_.str(), StartsWith(u8"ksrctl: 引数 6 に Shift-JIS で表せない文字 (U+20AC)"));
    // A surrogate pair is one character.
    const std::vector<std::wstring> face = {L"ini", L"set", scheme_, L"名前", L"\U0001F600", L"1"};
    EXPECT_EQ(Run(face), 2);
    EXPECT_THAT(err_.str(), StartsWith(u8"ksrctl: 引数 5 に Shift-JIS で表せない文字 (U+1F600)"));
    EXPECT_EQ(Read(scheme_), kScheme);
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(KsrctlWin32Test, AReadOnlySchemeIsRefusedAndKeepsItsBytes) {
    SetFileAttributesW(scheme_.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Run({L"clr", L"set", scheme_, L"COLOR000", L"1,2,3"}), 1);
    EXPECT_THAT(
        err_.str(),
        StartsWith(u8"ksrctl: " +
                   Cp932ToUtf8(Utf16ToCp932(std::u16string(scheme_.begin(), scheme_.end()))) +
                   u8" に書き込めません"));
    EXPECT_EQ(Read(scheme_), kScheme);
}

// Standard output and error sent to a file (as a redirection or a pipe
// gives them, and as Wine gives them when its output is not a terminal): the
// text is UTF-8, as the native tool writes it, whatever the console's code
// page; --raw keeps the files' own bytes. Line ends are CRLF either way.
TEST(KsrctlConsoleTerminalTest, OutputThatIsNoConsoleIsUtf8UnlessRaw) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path =
        std::wstring(temp) + L"ksrctl-out-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const HANDLE savedOut = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE savedErr = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    SetStdHandle(STD_ERROR_HANDLE, file);
    ctl::ConsoleTerminal terminal;
    terminal.Out("ＭＳ 明朝\n", false);
    terminal.Out("表示\n", true);
    terminal.Err("ksrctl: キーがありません\n");
    const ctl::Terminal::OutState state = terminal.Output();
    SetStdHandle(STD_OUTPUT_HANDLE, savedOut);
    SetStdHandle(STD_ERROR_HANDLE, savedErr);
    CloseHandle(file);

    Win32Files files;
    const std::string written =
        files.ReadWholeFile(Utf16ToCp932(std::u16string(path.begin(), path.end()))).Bytes;
    DeleteFileW(path.c_str());
    EXPECT_EQ(state, ctl::Terminal::OutState::Written);
    EXPECT_EQ(written,
              std::string(u8"ＭＳ 明朝\r\n") + "表示\r\n" + u8"ksrctl: キーがありません\r\n");
}

// Standard output that no one reads any more: a pipe whose reader has closed
// it (`ksrctl ... | more` that was quit) wants nothing more, which is no
// fault to report; any other refused write (here a handle opened only for
// reading) leaves the output incomplete, and the exit code says so.
TEST(KsrctlConsoleTerminalTest, AClosedPipeEndsTheOutputQuietlyOtherFailuresAreReported) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring base =
        std::wstring(temp) + L"ksrctl-pipe-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring errPath = base + L".err";
    const std::wstring readOnlyPath = base + L".out";
    CloseHandle(CreateFileW(readOnlyPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    struct Case {
        const char* Name;
        bool Pipe;
        int Code;
        std::string Err;
    };
    const Case cases[] = {
        {"a closed pipe", true, 0, ""},
        {"a handle that refuses writes", false, 1, u8"ksrctl: 標準出力に書き込めません\r\n"},
    };
    for (const Case& c : cases) {
        HANDLE out = INVALID_HANDLE_VALUE;
        if (c.Pipe) {
            HANDLE reader = nullptr;
            ASSERT_TRUE(CreatePipe(&reader, &out, nullptr, 0));
            CloseHandle(reader);
        } else {
            out = CreateFileW(readOnlyPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        const HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(out, INVALID_HANDLE_VALUE) << c.Name;
        ASSERT_NE(err, INVALID_HANDLE_VALUE) << c.Name;
        const HANDLE savedOut = GetStdHandle(STD_OUTPUT_HANDLE);
        const HANDLE savedErr = GetStdHandle(STD_ERROR_HANDLE);
        SetStdHandle(STD_OUTPUT_HANDLE, out);
        SetStdHandle(STD_ERROR_HANDLE, err);
        ctl::ConsoleTerminal terminal;
        // The whole help, far more than one write.
        const int code = ctl::RunWide({L"--help"}, terminal);
        SetStdHandle(STD_OUTPUT_HANDLE, savedOut);
        SetStdHandle(STD_ERROR_HANDLE, savedErr);
        CloseHandle(out);
        CloseHandle(err);

        Win32Files files;
        EXPECT_EQ(code, c.Code) << c.Name;
        EXPECT_EQ(
            files.ReadWholeFile(Utf16ToCp932(std::u16string(errPath.begin(), errPath.end()))).Bytes,
            c.Err)
            << c.Name;
    }
    DeleteFileW(errPath.c_str());
    DeleteFileW(readOnlyPath.c_str());
}

// The help of this build speaks of the Windows command line, not of the
// UTF-8 terminals of the native build.
TEST(KsrctlConsoleTerminalTest, TheHelpSpeaksOfTheWindowsCommandLine) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path =
        std::wstring(temp) + L"ksrctl-help-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const HANDLE savedOut = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    ctl::ConsoleTerminal terminal;
    const int code = ctl::RunWide({L"--help"}, terminal);
    SetStdHandle(STD_OUTPUT_HANDLE, savedOut);
    CloseHandle(file);

    Win32Files files;
    const std::string help =
        files.ReadWholeFile(Utf16ToCp932(std::u16string(path.begin(), path.end()))).Bytes;
    DeleteFileW(path.c_str());
    EXPECT_EQ(code, 0);
    EXPECT_THAT(help, HasSubstr(u8"引数は Unicode で受け取り"));
    EXPECT_THAT(help, HasSubstr(u8"コマンドプロンプトの\r\n  画面には Unicode で書き"));
    EXPECT_THAT(help, Not(HasSubstr("Linux")));
    EXPECT_THAT(help, Not(HasSubstr(u8"UTF-8 で受け取り")));
}

} // namespace
} // namespace ksr
