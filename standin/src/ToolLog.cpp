// What the stand-in takes up from its installation (fonts and colours) and
// the log lines that report it and the state of its windows.
#include "Profile.h"
#include "ToolApp.h"

#include <string>

namespace standin {

namespace {

// Reads the window's own style bit, not IsWindowVisible, so a bar under a hidden parent still
// counts as visible. A null handle gives false, so LogState writes 0 for a bar that does not
// exist.
bool HasVisibleBit(HWND window) {
    return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::wstring RgbText(COLORREF c) {
    return std::to_wstring(GetRValue(c)) + L"," + std::to_wstring(GetGValue(c)) + L"," +
           std::to_wstring(GetBValue(c));
}

} // namespace

void ToolApp::LoadFonts(const Profile& appcfg) {
    const wchar_t* keys[] = {L"FF0", L"FF1", L"FF2"};
    // A key missing from the FONT section falls back to the default record, so each slot gets
    // parsed. The array is kept because LogFonts reports from it.
    for (int i = 0; i < 3; ++i)
        Fonts[i] = ParseFontRecord(appcfg.String(L"FONT", keys[i], kDefaultFontRecord));
    Look.SetFonts(Fonts[0], Fonts[1], Fonts[2]);
}

void ToolApp::LoadColours(const Profile& appcfg) {
    // The scheme is stored before it is handed to the theme, so LogColours reports the same
    // entries that were applied.
    ActiveScheme = LoadScheme(Install.Folder, ActiveSchemeName(appcfg, Install.TradePro));
    Look.SetColours(ActiveScheme);
}

void ToolApp::LogFonts() {
    for (int i = 0; i < 3; ++i) {
        Log.Line(L"FONT FF" + std::to_wstring(i) + L" height=" +
                 std::to_wstring(Fonts[i].lfHeight) + L" weight=" +
                 std::to_wstring(Fonts[i].lfWeight) + L" face=" + Fonts[i].lfFaceName);
    }
}

void ToolApp::LogColours() {
    std::wstring line =
        L"COLORS file=" + ActiveScheme.FileName + L" found=" + (ActiveScheme.Found ? L"1" : L"0");
    // An entry without a colour keeps its key and shows "-".
    for (const SchemeEntry& entry : ActiveScheme.Entries)
        line += L" " + entry.Key + L"=" + (entry.Colour ? RgbText(*entry.Colour) : L"-");
    Log.Line(line);
}

void ToolApp::LogState() {
    std::wstring line = L"STATE mdi=" + std::to_wstring(MdiArea != nullptr) + L" toolbar=" +
                        std::to_wstring(HasVisibleBit(ToolBar));
    // For TradePro the tabbar field is left out, not written as 0.
    if (!Install.TradePro)
        line += L" tabbar=" + std::to_wstring(HasVisibleBit(TabBar));
    line += L" ticker=" + std::to_wstring(HasVisibleBit(Ticker));
    Log.Line(line);
}

} // namespace standin
