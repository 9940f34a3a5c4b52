// The executables' manifests as Windows reads them from the built files:
// ksrctl.exe must be told the screen's real dots per inch as KSR.exe is, or
// its font set writes other heights than the font group for the same size
// on a screen above 96 dpi (Wine never scales, so only the manifest shows it).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace ksr {
namespace {

std::wstring BuildFolder() {
    // This test lies in tests\windows\ of the build folder.
    wchar_t buffer[MAX_PATH * 4] = {};
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    std::wstring path(buffer, n);
    for (int up = 0; up < 3; ++up) {
        path.resize(path.find_last_of(L'\\'));
    }
    return path + L"\\";
}

// The manifest resource (number 1) of an executable; empty without one.
std::string ManifestOf(const std::wstring& exe) {
    const HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return {};
    }
    std::string text;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        if (HGLOBAL loaded = LoadResource(module, found)) {
            text.assign(static_cast<const char*>(LockResource(loaded)),
                        SizeofResource(module, found));
        }
    }
    FreeLibrary(module);
    return text;
}

// What the manifest says about dots per inch: its windowsSettings element.
std::string DpiSettings(const std::string& manifest) {
    const std::size_t begin = manifest.find("<windowsSettings>");
    const std::size_t end = manifest.find("</windowsSettings>");
    if (begin == std::string::npos || end == std::string::npos) {
        return {};
    }
    return manifest.substr(begin, end - begin);
}

TEST(ManifestWin32Test, KsrctlIsAwareOfEachMonitorsDpiAsKsrIs) {
    const std::string ksr = ManifestOf(BuildFolder() + L"KSR.exe");
    const std::string ksrctl = ManifestOf(BuildFolder() + L"tools\\ksrctl\\ksrctl.exe");
    ASSERT_NE(DpiSettings(ksr).find("PerMonitorV2"), std::string::npos) << ksr;
    EXPECT_EQ(DpiSettings(ksrctl), DpiSettings(ksr)) << ksrctl;
    // Neither asks for UTF-8 as its code page: the text is code page 932.
    EXPECT_EQ(ksrctl.find("<activeCodePage"), std::string::npos);
}

} // namespace
} // namespace ksr
