// Start-up time of KSR.exe: from starting the process to its main window
// shown with the trading tool loaded, next to two floors: a bare Win32
// program that only shows a window, and a fair one that shows a window like
// KSR.exe's (same resources and manifest, common controls, the same child
// windows with a tooltip, one process scan, three INI reads, a status text).
// Rounds alternate between the three, each round starting with the next one,
// after one warm-up run of each; prints the three medians and the ratios of
// KSR.exe to each floor. A start that does not finish is described (its
// process and windows) and left for the script to keep a screenshot of.
// KSR.exe is left through its exit dialog
// ("最初の設定に戻す。") after each run, so the trading tool's files stay as
// they were.
//
//   startup-bench [--runs N] KSR_EXE FLOOR_EXE FAIR_FLOOR_EXE [OTHER_KSR_EXE]
//
// OTHER_KSR_EXE, another build of KSR.exe, is timed in the same rounds, to
// compare two builds on a machine whose speed drifts between runs.
//
// Run it through bench/windows/StartupBench.sh, which prepares a running
// stand-in trading tool under Wine.

#include "ui/win32/FindableNames.h"

// commctrl.h needs the types that windows.h declares.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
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
    const auto atom = static_cast<ATOM>(
        reinterpret_cast<UINT_PTR>(GetPropW(window, ksr::ui::win32::kNameProperty)));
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

// One rule for every program, so that all three are timed to the same
// point: the main window is visible, its status bar (where it has one) shows
// text, and then the window answers a message. Wine marks a window visible
// part way through ShowWindow, before anything is painted; the answer comes
// only once the program is back in its message loop, after the synchronous
// first paint of UpdateWindow. KSR.exe and the fair floor set their status
// text before showing, so for them the status check only guards against a
// window shown early; the bare floor has no status bar and no load.
bool Loaded(HWND main) {
    HWND bar = FindWindowExW(main, nullptr, STATUSCLASSNAMEW, nullptr);
    DWORD_PTR length = 0;
    return !bar || (SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, 0, 0, SMTO_NORMAL, 1000, &length) &&
                    LOWORD(length) > 0);
}

bool Answers(HWND main) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kLimitMs, &result) != 0;
}

struct Program {
    const char* Label;
    std::wstring Exe;
    const wchar_t* ClassName;
    const wchar_t* Caption; // null: any
    bool IsKsr;
    std::vector<double> Times;
};

// The child windows of a main window by class, and its tooltips, to show
// that the fair floor makes what KSR.exe makes.
struct Census {
    HWND Main;
    std::map<std::wstring, int> Count;
};

BOOL CALLBACK CountChild(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    ++reinterpret_cast<Census*>(data)->Count[name];
    return TRUE;
}

BOOL CALLBACK CountOwned(HWND window, LPARAM data) {
    auto* census = reinterpret_cast<Census*>(data);
    if (GetWindow(window, GW_OWNER) == census->Main) {
        CountChild(window, data);
    }
    return TRUE;
}

void PrintCensus(const char* label, HWND main) {
    Census census{main, {}};
    EnumChildWindows(main, CountChild, reinterpret_cast<LPARAM>(&census));
    EnumWindows(CountOwned, reinterpret_cast<LPARAM>(&census));
    int total = 0;
    std::printf("%s:", label);
    for (const auto& [name, count] : census.Count) {
        std::printf(" %ls %d,", name.c_str(), count);
        total += count;
    }
    std::printf(" %d windows\n", total);
}

BOOL CALLBACK ListWindow(HWND window, LPARAM data) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != static_cast<DWORD>(data)) {
        return TRUE;
    }
    wchar_t name[64] = {};
    wchar_t caption[256] = {};
    GetClassNameW(window, name, 64);
    GetWindowTextW(window, caption, 256);
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("  window %p class=%ls caption=\"%ls\" %s at %ld,%ld-%ld,%ld\n",
                static_cast<void*>(window), name, caption,
                IsWindowVisible(window) ? "visible" : "hidden", r.left, r.top, r.right, r.bottom);
    return TRUE;
}

// What a start that did not finish left, for the next one to be explained:
// whether the process still runs, and its windows. The process is left as
// it is, for the script to take a screenshot and end it.
void Explain(const Program& program, const PROCESS_INFORMATION& process, HWND main) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("failed start of %s (process %lu): %s", program.Label, process.dwProcessId,
                code == STILL_ACTIVE ? "still running" : "ended");
    if (code != STILL_ACTIVE) {
        std::printf(" with exit code %lu", code);
    }
    std::printf(", %s\n", main ? "main window found but not answering"
                               : "no loaded main window within the limit");
    EnumWindows(ListWindow, static_cast<LPARAM>(process.dwProcessId));
    std::printf("FAILED-PID %lu\n", process.dwProcessId);
    std::fflush(stdout);
}

std::optional<double> Time(const Program& program, bool census) {
    const double start = NowMs();
    const auto process = Start(program.Exe);
    if (!process) {
        std::printf("%s could not be started (error %lu)\n", program.Label, GetLastError());
        return std::nullopt;
    }
    HWND main = WaitShown(process->dwProcessId, [&](HWND w) {
        return Is(w, program.ClassName, program.Caption) && Loaded(w);
    });
    const bool answered = main && Answers(main);
    const double elapsed = NowMs() - start;
    if (!answered) {
        Explain(program, *process, main);
        CloseHandle(process->hProcess);
        return std::nullopt;
    }
    if (census) {
        PrintCensus(program.Label, main);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (program.IsKsr) {
        HWND exitDialog = WaitShown(process->dwProcessId, [](HWND w) {
            return Is(w, ksr::ui::win32::kFormClass, L"終了方法を選んでください");
        });
        if (HWND recover = exitDialog ? Control(exitDialog, L"Recover") : nullptr) {
            PostMessageW(recover, BM_CLICK, 0, 0);
        }
    }
    End(*process);
    return elapsed;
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
    if (paths.size() != 3 && paths.size() != 4) {
        std::printf("usage: startup-bench [--runs N] KSR_EXE FLOOR_EXE FAIR_FLOOR_EXE "
                    "[OTHER_KSR_EXE]\n");
        return 2;
    }
    std::vector<Program> programs = {
        {"KSR.exe (main window loaded)",
         paths[0],
         ksr::ui::win32::kFormClass,
         L"Kestrune",
         true,
         {}},
        {"bare floor (a window)", paths[1], L"KsrStartupFloor", nullptr, false, {}},
        {"fair floor (KSR.exe's window)", paths[2], L"KsrStartupFairFloor", nullptr, false, {}},
    };
    if (paths.size() == 4) {
        programs.push_back(
            {"other KSR.exe", paths[3], ksr::ui::win32::kFormClass, L"Kestrune", true, {}});
    }
    const int kPrograms = static_cast<int>(programs.size());
    // Warm-up: the first start of each loads its files into the caches; it
    // also shows what windows each makes.
    for (const Program& program : programs) {
        if (!Time(program, true)) {
            std::printf("the warm-up run of %s failed: is a trading tool running?\n",
                        program.Label);
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < kPrograms; ++k) {
            Program& program = programs[(i + k) % kPrograms];
            const auto time = Time(program, false);
            if (!time) {
                std::printf("run %d of %s failed\n", i + 1, program.Label);
                return 1;
            }
            program.Times.push_back(*time);
        }
    }
    std::printf("%d rounds, each starting with the next program, after one warm-up run each\n",
                runs);
    std::printf("clock: start to main window visible, status text shown, then answering\n");
    for (const Program& program : programs) {
        Report(program.Label, program.Times);
    }
    const double ksr = Median(programs[0].Times);
    std::printf("ratio KSR.exe / fair floor: %.2f\n", ksr / Median(programs[2].Times));
    std::printf("ratio KSR.exe / bare floor: %.2f\n", ksr / Median(programs[1].Times));
    if (programs.size() == 4) {
        std::printf("ratio other KSR.exe / KSR.exe: %.2f\n", Median(programs[3].Times) / ksr);
    }
    return 0;
}
