// The claim of an installation on Windows, met by another process that
// holds it (tests/windows/helpers/Claimer.cpp) under every name of its
// folder, its main window and whether it waits for an answer, and a claim
// that is free again once its holder closed or was ended.
#include "os/win32/WideText.h"
#include "os/win32/Win32Instances.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace ksr {
namespace {

std::wstring ThisFolder() {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    std::wstring path(buffer, n);
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

bool WaitFor(DWORD timeoutMs, bool (*test)(void*), void* data) {
    for (DWORD waited = 0;; waited += 50) {
        if (test(data)) {
            return true;
        }
        if (waited >= timeoutMs) {
            return false;
        }
        Sleep(50);
    }
}

// The folder of a trading tool, made for the test and removed after it.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        const DWORD n = GetTempPathW(MAX_PATH, temp);
        base_ = std::wstring(temp, n) + L"ksr-instances-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(base_.c_str(), nullptr);
        CreateDirectoryW((base_ + L"\\Tool").c_str(), nullptr);
        CreateDirectoryW((base_ + L"\\Other").c_str(), nullptr);
        Tool = Narrow(base_) + "\\Tool\\";
    }
    void TearDown() override {
        RemoveDirectoryW((base_ + L"\\Tool").c_str());
        RemoveDirectoryW((base_ + L"\\Other").c_str());
        RemoveDirectoryW(base_.c_str());
    }

    std::string Named(const std::string& rest) const { return Narrow(base_) + rest; }

    std::string Tool;

private:
    std::wstring base_;
};

// Another copy of the program holding a folder, until it is closed or ended.
class OtherCopy {
public:
    OtherCopy(const std::string& folder, const wchar_t* mode) : folder_(folder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // A backslash before the closing quote would escape it.
        std::wstring line = L"ksr_claimer \"" + Wide(folder) + L"\\\" " + mode;
        const std::wstring exe = ThisFolder() + L"helpers\\ksr_claimer.exe";
        started_ = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &info_) != 0;
    }
    ~OtherCopy() {
        if (started_) {
            Kill();
            CloseHandle(info_.hThread);
            CloseHandle(info_.hProcess);
        }
    }

    // Until its claim and its window (in the state asked for) can be seen.
    bool Holds(bool busy) {
        struct Wait {
            OtherCopy* copy;
            bool busy;
        } wait{this, busy};
        return started_ && WaitFor(
                               10000,
                               [](void* data) {
                                   auto* w = static_cast<Wait*>(data);
                                   Win32Instances mine;
                                   const InstanceHolder holder = mine.HolderOf(w->copy->folder_);
                                   return mine.ClaimedElsewhere(w->copy->folder_) &&
                                          holder.MainWindow != 0 && holder.Busy == w->busy;
                               },
                               &wait);
    }
    DWORD ProcessId() const { return info_.dwProcessId; }
    // As the user closes it: its claim is given up on the way out.
    void Close() {
        Win32Instances mine;
        PostMessageW(reinterpret_cast<HWND>(mine.HolderOf(folder_).MainWindow), WM_CLOSE, 0, 0);
        WaitForSingleObject(info_.hProcess, 10000);
    }
    // As a crash ends it: the claim is left abandoned.
    void Kill() {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 10000);
    }

private:
    std::string folder_;
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

TEST_F(InstanceTest, AClaimHeldElsewhereIsRefusedUnderEveryNameOfTheFolder) {
    OtherCopy other(Tool, L"free");
    ASSERT_TRUE(other.Holds(false));
    for (const std::string& name : {Tool, Tool.substr(0, Tool.size() - 1), Named("\\TOOL\\"),
                                    Named("\\Other\\..\\tool"), Named("\\.\\Tool\\\\")}) {
        SCOPED_TRACE(name);
        Win32Instances mine;
        EXPECT_TRUE(mine.ClaimedElsewhere(name));
        EXPECT_FALSE(mine.Claim(name, 0));
        const InstanceHolder holder = mine.HolderOf(name);
        DWORD owner = 0;
        GetWindowThreadProcessId(reinterpret_cast<HWND>(holder.MainWindow), &owner);
        EXPECT_EQ(owner, other.ProcessId());
        EXPECT_FALSE(holder.Busy);
    }
    // Another installation is another claim.
    Win32Instances mine;
    EXPECT_FALSE(mine.ClaimedElsewhere(Named("\\Other\\")));
    EXPECT_EQ(mine.HolderOf(Named("\\Other\\")).MainWindow, 0u);
    EXPECT_TRUE(mine.Claim(Named("\\Other\\"), 0));
}

// A box of the system's up without an owner (a notice at start) needs a
// display; the end-to-end scenario second_copy shows it.
TEST_F(InstanceTest, AHolderWithItsMainWindowDisabledIsBusy) {
    OtherCopy other(Tool, L"disabled");
    EXPECT_TRUE(other.Holds(true));
}

TEST_F(InstanceTest, AClaimIsFreeOnceItsHolderClosedOrWasEnded) {
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "ended" : "closed");
        OtherCopy other(Tool, L"free");
        ASSERT_TRUE(other.Holds(false));
        if (crashed) {
            other.Kill();
        } else {
            other.Close();
        }
        Win32Instances mine;
        EXPECT_FALSE(mine.ClaimedElsewhere(Tool));
        EXPECT_EQ(mine.HolderOf(Tool).MainWindow, 0u);
        EXPECT_TRUE(mine.Claim(Tool, 0));
    }
}

// This process's own claim: not "elsewhere" to itself, kept when claimed
// again, given up for the next installation claimed and at release, as a
// second thread (standing in for another copy) sees it.
TEST_F(InstanceTest, TheOwnClaimFollowsTheInstallationClaimed) {
    auto elsewhere = [](const std::string& folder) {
        bool claimed = false;
        std::thread([&] { claimed = Win32Instances().ClaimedElsewhere(folder); }).join();
        return claimed;
    };
    const std::string other = Named("\\Other\\");
    Win32Instances mine;
    ASSERT_TRUE(mine.Claim(Tool, 0));
    EXPECT_FALSE(mine.ClaimedElsewhere(Tool));
    EXPECT_TRUE(mine.Claim(Tool, 0));
    EXPECT_TRUE(elsewhere(Tool));
    ASSERT_TRUE(mine.Claim(other, 0));
    EXPECT_FALSE(elsewhere(Tool));
    EXPECT_TRUE(elsewhere(other));
    mine.Release();
    EXPECT_FALSE(elsewhere(other));
}

} // namespace
} // namespace ksr
