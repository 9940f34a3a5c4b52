#include "os/win32/Win32Fonts.h"

#include "os/win32/GdiHolders.h"
#include "os/win32/WideText.h"

// windows.h first: the other headers of the platform build on it.
#include <windows.h>

#include <cwchar>
#include <functional>

namespace ksr {
namespace {

using FontVisitor = std::function<void(const LOGFONTW&)>;

int CALLBACK Visit(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    (*reinterpret_cast<FontVisitor*>(data))(*font);
    return 1; // every font
}

// EnumFontFamiliesEx on the screen's device context, every character set.
void Enumerate(const std::wstring& face, FontVisitor visitor) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    const WindowDc screen(nullptr);
    if (!screen) {
        return;
    }
    EnumFontFamiliesExW(screen, &query, Visit, reinterpret_cast<LPARAM>(&visitor), 0);
}

std::string FaceOf(const LOGFONTW& font) {
    return Narrow(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
}

} // namespace

std::vector<std::string> Win32Fonts::ScreenFaceNames() {
    std::vector<std::string> names;
    Enumerate(L"", [&](const LOGFONTW& font) { names.push_back(FaceOf(font)); });
    return names;
}

std::vector<LogicalFont> Win32Fonts::FamilyFonts(const std::string& face) {
    const std::wstring wide = Wide(face);
    // An empty name asks for every font, and a longer one than the
    // platform holds would be cut to another face's name.
    if (wide.empty() || wide.size() >= LF_FACESIZE) {
        return {};
    }
    std::vector<LogicalFont> fonts;
    Enumerate(wide, [&](const LOGFONTW& font) {
        LogicalFont f;
        f.Height = font.lfHeight;
        f.Width = font.lfWidth;
        f.Escapement = font.lfEscapement;
        f.Orientation = font.lfOrientation;
        f.Weight = font.lfWeight;
        f.Italic = font.lfItalic;
        f.Underline = font.lfUnderline;
        f.StrikeOut = font.lfStrikeOut;
        f.CharSet = font.lfCharSet;
        f.OutPrecision = font.lfOutPrecision;
        f.ClipPrecision = font.lfClipPrecision;
        f.Quality = font.lfQuality;
        f.PitchAndFamily = font.lfPitchAndFamily;
        f.FaceName = FaceOf(font);
        fonts.push_back(std::move(f));
    });
    return fonts;
}

int Win32Fonts::CompareFaceNames(const std::string& a, const std::string& b) {
    // Named, not the user's: the list is sorted as on a Japanese system
    // whatever the locale, as the names are Japanese.
    static const LCID japanese =
        MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT);
    const std::wstring x = Wide(a);
    const std::wstring y = Wide(b);
    const int result =
        CompareStringW(japanese, NORM_IGNORECASE, x.c_str(), static_cast<int>(x.size()), y.c_str(),
                       static_cast<int>(y.size()));
    // 0 is a failure (a locale the system lacks): the portable order then.
    return result == 0 ? FontPort::CompareFaceNames(a, b) : result - CSTR_EQUAL;
}

} // namespace ksr
