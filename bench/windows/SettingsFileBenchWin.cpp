// The settings files on Windows (or Wine): our engine through the Win32 file
// port beside the platform's own profile functions, and the floor of reading
// and writing the same bytes once with plain file calls. Prints one line per
// case: the mean time of one operation in microseconds over the repetitions.
//
// The platform's functions take ANSI (code page 932) names; every name used
// here is ASCII so the comparison does not depend on the locale.
#include "../BenchData.h"
#include "base/IniText.h"
#include "colors/ColorFile.h"
#include "os/win32/Win32Files.h"
#include "settings/ProfileFile.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <windows.h>

namespace ksr::bench {
namespace {

class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

double Frequency() {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
}

// Runs `op` a few times to warm up, then `repetitions` times; prints the mean.
void Measure(const char* name, int repetitions, const std::function<void(int)>& op) {
    for (int i = 0; i < 3; ++i) {
        op(i);
    }
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    for (int i = 0; i < repetitions; ++i) {
        op(i);
    }
    QueryPerformanceCounter(&end);
    const double micros =
        static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / Frequency() / repetitions;
    std::printf("%-46s %10.1f us  (%d runs)\n", name, micros, repetitions);
    std::fflush(stdout);
}

void Put(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (h == INVALID_HANDLE_VALUE ||
        !WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    CloseHandle(h);
}

std::string PlainRead(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(h);
    return bytes;
}

void PlainWrite(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

int Run(int repetitions) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dir =
        std::string(temp) + "ksr-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string appcfg = dir + "\\Appcfg.ini";
    const std::string scheme = dir + "\\Default.CLR";
    const std::string appcfgBytes = AppcfgText();
    const std::string schemeBytes = SchemeText();
    Put(appcfg, appcfgBytes);
    Put(scheme, schemeBytes);

    Win32Files files;
    ProfileFile ours(files, appcfg);
    std::printf("Appcfg.ini: %d lines, %zu bytes; scheme: %d entries, %zu bytes\n", kAppcfgLines,
                appcfgBytes.size(), kSchemeEntries, schemeBytes.size());

    Measure("read one key: ours", repetitions,
            [&](int) { ours.ReadString(kProbeSection, kProbeKey, ""); });
    Measure("read one key: GetPrivateProfileStringA", repetitions, [&](int) {
        char value[2048];
        GetPrivateProfileStringA(kProbeSection, kProbeKey, "", value, sizeof value, appcfg.c_str());
    });
    Measure("read floor: plain read of the file", repetitions, [&](int) { PlainRead(appcfg); });
    Measure("read: the file port's whole-file read", repetitions,
            [&](int) { files.ReadWholeFile(appcfg); });
    Measure("read: the engine alone, bytes in memory", repetitions,
            [&](int) { IniText(appcfgBytes).Value(kProbeSection, kProbeKey); });

    Measure("write one key: ours", repetitions,
            [&](int i) { ours.WriteString(kProbeSection, kProbeKey, (i & 1) ? "0" : "1"); });
    Measure("write one key: WritePrivateProfileStringA", repetitions, [&](int i) {
        WritePrivateProfileStringA(kProbeSection, kProbeKey, (i & 1) ? "0" : "1", appcfg.c_str());
    });
    Measure("write floor: plain read and write", repetitions, [&](int) {
        PlainRead(appcfg);
        PlainWrite(appcfg, appcfgBytes);
    });

    // Our writer and the platform's each on a fresh copy of the scheme.
    Put(scheme, schemeBytes);
    {
        NoSystemColours system;
        ColorFile colours(files, system, scheme, 0);
        const auto even = SchemeValues(0);
        const auto odd = SchemeValues(1);
        Measure("500 entries: ours, one WriteStrings", repetitions / 10 + 1,
                [&](int i) { colours.WriteStrings(kColorsSection, (i & 1) ? odd : even); });
    }
    Put(scheme, schemeBytes);
    Measure("500 entries: 500 x WritePrivateProfileStringA", repetitions / 10 + 1, [&](int i) {
        for (const auto& [key, value] : SchemeValues(i & 1)) {
            WritePrivateProfileStringA(kColorsSection, key.c_str(), value.c_str(), scheme.c_str());
        }
    });
    Measure("500 entries floor: plain read and write", repetitions / 10 + 1, [&](int) {
        PlainRead(scheme);
        PlainWrite(scheme, schemeBytes);
    });

    WritePrivateProfileStringA(nullptr, nullptr, nullptr, appcfg.c_str()); // flush any cache
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, scheme.c_str());
    DeleteFileA(appcfg.c_str());
    DeleteFileA(scheme.c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}

} // namespace
} // namespace ksr::bench

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 200;
    return ksr::bench::Run(repetitions > 0 ? repetitions : 200);
}
