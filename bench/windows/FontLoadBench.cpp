// The font group's load on Windows (or Wine, with the prefix's fonts): the
// editor's Load (the list of faces, FF0 read from Appcfg.ini, the sample) on
// headless controls, next to its floor, one bare EnumFontFamiliesEx of every
// face with a callback that only counts. Prints the mean time of one
// operation in microseconds, and the ratio of the first load to the floor.
//
//   ksr_font_bench.exe [REPETITIONS]
#include "fonts/FontEditor.h"
#include "fonts/FontRecord.h"
#include "os/win32/Win32Files.h"
#include "os/win32/Win32Fonts.h"
#include "os/win32/Win32Ports.h"
#include "settings/IniFile.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace ksr::bench {
namespace {

double Frequency() {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
}

// Runs `op` a few times to warm up, then `repetitions` times; the mean in
// microseconds.
double Measure(const char* name, int repetitions, const std::function<void()>& op) {
    for (int i = 0; i < 3; ++i) {
        op();
    }
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    for (int i = 0; i < repetitions; ++i) {
        op();
    }
    QueryPerformanceCounter(&end);
    const double micros =
        static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / Frequency() / repetitions;
    std::printf("%-46s %10.1f us  (%d runs)\n", name, micros, repetitions);
    std::fflush(stdout);
    return micros;
}

int CALLBACK Count(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return 1;
}

int BareEnumeration() {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    int count = 0;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, Count, reinterpret_cast<LPARAM>(&count), 0);
    ReleaseDC(nullptr, screen);
    return count;
}

// The font group's controls as the main window sets them up.
struct Group {
    ui::ComboBox Names;
    ui::ComboBox Style;
    ui::Edit Size;
    ui::UpDown SizeUD;
    ui::Label Sample;
    Group() {
        Style.SetItems({ksr::kRegularStyleName, ksr::kBoldStyleName});
        SizeUD.SetAssociate(&Size);
        SizeUD.SetRange(ksr::kMinFontSize, ksr::kMaxFontSize);
    }
};

} // namespace
} // namespace ksr::bench

int main(int argc, char** argv) {
    using namespace ksr;
    using namespace ksr::bench;
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 100;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string appcfg = std::string(temp) + "ksr_font_bench_Appcfg.ini";
    HANDLE h = CreateFileA(appcfg.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::string text = "[GLOBAL]\r\nIsMDI=1\r\n[FONT]\r\n"
                             "FF0=-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック\r\n"
                             "ORDERFONT=0\r\n";
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);

    Win32Files files;
    Win32Fonts fonts;
    Win32Windows windows;
    Win32Dialogs dialogs;
    Win32Screen screen;
    ToolIdentity tool;
    ToolLink link(windows, tool);
    Notices notices(dialogs);
    ProfileFile file(files, appcfg);

    std::printf("fonts reported by the enumeration: %d\n", BareEnumeration());
    const double floor =
        Measure("floor: EnumFontFamiliesEx of every face", repetitions, [] { BareEnumeration(); });
    Measure("font port: every face, code page 932", repetitions, [&] { fonts.ScreenFaceNames(); });
    const double first = Measure("first load: list, FF0, sample", repetitions, [&] {
        Group group;
        FontEditor editor({group.Names, group.Style, group.Size, group.SizeUD, group.Sample}, link,
                          fonts, screen, notices);
        editor.Load(file);
    });
    Group group;
    FontEditor editor({group.Names, group.Style, group.Size, group.SizeUD, group.Sample}, link,
                      fonts, screen, notices);
    editor.Load(file);
    Measure("later load (switch of tool): list kept", repetitions, [&] { editor.Load(file); });
    std::printf("first load / floor: %.2f\n", first / floor);
    DeleteFileA(appcfg.c_str());
    return 0;
}
