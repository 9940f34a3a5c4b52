// The running processes as the selection of a trading tool sees them: a tool
// started through a short 8.3 path is listed under its long path, so the
// edition comes from the real folder name.
#include "os/win32/WideText.h"
#include "os/win32/Win32Ports.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ksr {
namespace {

// GetTempPathW returns a path that ends in a backslash, so a folder name can be appended to it
// directly.
std::wstring TempFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, buffer);
    return std::wstring(buffer, n);
}

std::wstring ThisFolder() {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    std::wstring path(buffer, n);
    // Cutting just after the last backslash keeps it, so a relative path can follow.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// Owns a child process for the length of a scope. The destructor ends it even when a failed
// assertion leaves the scope early.
class RunningSleeper {
public:
    explicit RunningSleeper(const std::wstring& path) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // CreateProcessW may write into its command line, so it gets a modifiable copy; the quotes
        // keep a path with blanks in one piece.
        std::wstring commandLine = L"\"" + path + L"\"";
        started_ = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &info_) != 0;
        if (started_) {
            // Let it come up far enough to have its modules listed.
            WaitForInputIdle(info_.hProcess, 2000);
            // WaitForInputIdle does not wait for a process without a message queue, so this pause
            // covers that case.
            Sleep(300);
        }
    }
    ~RunningSleeper() {
        if (started_) {
            TerminateProcess(info_.hProcess, 0);
            // Termination is asynchronous, and the exe cannot be deleted while its process still
            // runs.
            WaitForSingleObject(info_.hProcess, 5000);
            CloseHandle(info_.hThread);
            CloseHandle(info_.hProcess);
        }
    }
    bool Started() const { return started_; }

private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

TEST(ProcessPortWin32, AToolStartedByItsShortPathIsListedByItsLongPath) {
    const std::wstring product = TempFolder() + L"VadazAdazeDovuvo Trading Suite";
    const std::wstring module = product + L"\\Module";
    CreateDirectoryW(product.c_str(), nullptr);
    CreateDirectoryW(module.c_str(), nullptr);
    const std::wstring longExe = module + L"\\VadazAdazeDovuvo Long Name.exe";
    ASSERT_TRUE(
        CopyFileW((ThisFolder() + L"helpers\\ksr_sleeper.exe").c_str(), longExe.c_str(), FALSE));

    wchar_t shortBuffer[MAX_PATH];
    const DWORD n = GetShortPathNameW(longExe.c_str(), shortBuffer, MAX_PATH);
    ASSERT_GT(n, 0u);
    const std::wstring shortExe(shortBuffer, n);
    // Without 8.3 names on the volume both paths are equal and the test would prove nothing.
    ASSERT_NE(shortExe, longExe) << "no short name for the test folder";

    wchar_t longBuffer[MAX_PATH * 4];
    const DWORD m = GetLongPathNameW(longExe.c_str(), longBuffer, MAX_PATH * 4);
    // The temporary folder may itself be given in short form, so the expected path is expanded
    // too.
    const std::string expected = Narrow(longBuffer, m);
    {
        // This block ends the sleeper before its exe and folders are deleted.
        RunningSleeper sleeper(shortExe);
        ASSERT_TRUE(sleeper.Started());
        Win32Processes processes;
        const auto running = processes.RunningExecutables();
        ASSERT_TRUE(running.has_value());
        EXPECT_THAT(*running, ::testing::Contains(expected));
        for (const std::string& path : *running) {
            EXPECT_EQ(path.find('~'), std::string::npos) << path;
        }
    }
    DeleteFileW(longExe.c_str());
    RemoveDirectoryW(module.c_str());
    RemoveDirectoryW(product.c_str());
}

} // namespace
} // namespace ksr
