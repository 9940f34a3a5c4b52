// Start-up time of KSR.exe: from starting the process to its main window
// shown with the trading tool loaded (status bar text present), next to the
// floor, a bare Win32 program that only shows a window. Runs alternate
// between the two after one warm-up run of each; prints both medians and
// their ratio. KSR.exe is left through its exit dialog ("最初の設定に戻す。")
// after each run, so the trading tool's files stay as they were.
//
//   startup-bench [--runs N] KSR_EXE FLOOR_EXE
//
// Run it through bench/windows/StartupBench.sh, which prepares a running
// stand-in trading tool under Wine.

// commctrl.h needs the types that windows.h declares.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kLimitMs = 30000;

double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / perMs;
}

struct Search {
    DWORD ProcessId;
    std::function<bool(HWND)> Matches;
    HWND Found = nullptr;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->ProcessId && IsWindowVisible(window) && search->Matches(window)) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindShown(DWORD processId, const std::function<bool(HWND)>& matches) {
    Search search{processId, matches};
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

bool Is(HWND window, const wchar_t* className, const wchar_t* caption) {
    wchar_t text[256] = {};
    GetClassNameW(window, text, 256);
    if (std::wcscmp(text, className) != 0) {
        return false;
    }
    GetWindowTextW(window, text, 256);
    return caption == nullptr || std::wcscmp(text, caption) == 0;
}

// A control of the program found by the design name its widget layer keeps
// on the window.
struct Named {
    const wchar_t* Name;
    HWND Found = nullptr;
};

BOOL CALLBACK VisitChild(HWND window, LPARAM data) {
    auto* named = reinterpret_cast<Named*>(data);
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"KsrName")));
    wchar_t name[64] = {};
    if (atom && GlobalGetAtomNameW(atom, name, 64) && std::wcscmp(name, named->Name) == 0) {
        named->Found = window;
        return FALSE;
    }
    return TRUE;
}

HWND Control(HWND form, const wchar_t* name) {
    Named named{name};
    EnumChildWindows(form, VisitChild, reinterpret_cast<LPARAM>(&named));
    return named.Found;
}

// Polls every millisecond until found or the limit: the granularity of what
// is measured.
HWND WaitShown(DWORD processId, const std::function<bool(HWND)>& matches) {
    const double end = NowMs() + kLimitMs;
    while (NowMs() < end) {
        if (HWND window = FindShown(processId, matches)) {
            return window;
        }
        Sleep(1);
    }
    return nullptr;
}

std::optional<PROCESS_INFORMATION> Start(const std::wstring& exe) {
    std::wstring folder = exe.substr(0, exe.find_last_of(L'\\') + 1);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    return process;
}

void End(const PROCESS_INFORMATION& process) {
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hProcess);
}

std::optional<double> TimeFloor(const std::wstring& exe) {
    const double start = NowMs();
    const auto process = Start(exe);
    if (!process) {
        return std::nullopt;
    }
    HWND window =
        WaitShown(process->dwProcessId, [](HWND w) { return Is(w, L"KsrStartupFloor", nullptr); });
    const double elapsed = NowMs() - start;
    if (window) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    End(*process);
    return window ? std::optional<double>(elapsed) : std::nullopt;
}

bool StatusPresent(HWND main) {
    HWND bar = Control(main, L"StatusBar");
    DWORD_PTR length = 0;
    return bar && SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, 0, 0, SMTO_NORMAL, 1000, &length) &&
           LOWORD(length) > 0;
}

std::optional<double> TimeKsr(const std::wstring& exe) {
    const double start = NowMs();
    const auto process = Start(exe);
    if (!process) {
        return std::nullopt;
    }
    HWND main = WaitShown(process->dwProcessId, [](HWND w) {
        return Is(w, L"KsrForm", L"Kestrune") && StatusPresent(w);
    });
    const double elapsed = NowMs() - start;
    if (main) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        HWND exitDialog = WaitShown(process->dwProcessId, [](HWND w) {
            return Is(w, L"KsrForm", L"終了方法を選んでください");
        });
        if (HWND recover = exitDialog ? Control(exitDialog, L"Recover") : nullptr) {
            PostMessageW(recover, BM_CLICK, 0, 0);
        }
    }
    End(*process);
    return main ? std::optional<double>(elapsed) : std::nullopt;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const char* what, const std::vector<double>& times) {
    std::printf("%-40s median %7.1f ms   min %7.1f   max %7.1f\n", what, Median(times),
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = 15;
    std::vector<std::wstring> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, _wtoi(argv[++i]));
        } else {
            paths.emplace_back(argv[i]);
        }
    }
    if (paths.size() != 2) {
        std::printf("usage: startup-bench [--runs N] KSR_EXE FLOOR_EXE\n");
        return 2;
    }
    // Warm-up: the first start of each loads its files into the caches.
    if (!TimeKsr(paths[0]) || !TimeFloor(paths[1])) {
        std::printf("the warm-up run failed: is a trading tool running?\n");
        return 1;
    }
    std::vector<double> ksr;
    std::vector<double> floor;
    for (int i = 0; i < runs; ++i) {
        const auto f = TimeFloor(paths[1]);
        const auto k = TimeKsr(paths[0]);
        if (!f || !k) {
            std::printf("run %d failed\n", i + 1);
            return 1;
        }
        floor.push_back(*f);
        ksr.push_back(*k);
    }
    std::printf("%d runs each, after one warm-up run\n", runs);
    Report("floor (a bare window shown)", floor);
    Report("KSR.exe (main window shown and loaded)", ksr);
    std::printf("ratio KSR.exe / floor: %.2f\n", Median(ksr) / Median(floor));
    return 0;
}
