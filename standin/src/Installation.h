#pragma once
// What the stand-in learns from its installation: where it lies, which edition
// it is, its title, and the settings it takes from System\Appcfg.ini and the
// active colour scheme. Only ever read; the installation's files are never written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace standin {

class Profile;

struct Installation {
    std::wstring Folder; // ends with '\'
    std::wstring Edition;
    bool TradePro = false; // the Zavaz-Ozi edition: own bars, no tab bar, no style switch
    std::wstring Title;
};

// Folder and edition from the path of the executable: the folder's name, or the
// parent's name when the folder is called Module (in any case).
Installation InstallationFromPath(std::wstring_view exePath);
std::wstring ReadTitle(const std::wstring& folder);
std::wstring OwnExecutablePath();

struct WindowSettings {
    bool Mdi = true;
    bool ToolBar = true;
    bool TabBar = true;
    bool Ticker = true;
};
WindowSettings ReadWindowSettings(const Profile& appcfg);

// Comma-separated fields; a field that starts with a double quote runs to the
// closing quote (two quotes inside stand for one) and may hold commas.
std::vector<std::wstring> SplitFields(std::wstring_view value);

// A font record (the LOGFONT fields in declared order, face name last). Fields
// that are missing or not numbers keep the value of the default record.
LOGFONTW ParseFontRecord(std::wstring_view record);
extern const wchar_t kDefaultFontRecord[];

// "r,g,b" with each number 0..255; nothing for any other text.
std::optional<COLORREF> ParseRgb(std::wstring_view value);

// The scheme file named by [GLOBAL] COLOR, as a bare file name inside Color\.
std::wstring ActiveSchemeName(const Profile& appcfg, bool tradePro);

struct SchemeEntry {
    std::wstring Key;
    std::optional<COLORREF> Colour;
};
struct Scheme {
    std::wstring FileName;
    bool Found = false;
    std::vector<SchemeEntry> Entries; // the COLORnnn keys of [COLORS], in file order
};
Scheme LoadScheme(const std::wstring& folder, const std::wstring& fileName);

} // namespace standin
