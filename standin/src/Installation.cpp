#include "Installation.h"

#include "live/ToolLayout.h"
#include "Profile.h"
#include "Text.h"

#include <cwchar>

namespace standin {

// Must keep 14 fields, the first 13 valid integers, because ParseFontRecord uses them as fallbacks
// without checking.
const wchar_t kDefaultFontRecord[] = L"-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック";

namespace {

bool IsDelimiter(wchar_t c) {
    return c == L'\\' || c == L'/';
}

std::wstring FileNamePart(std::wstring_view path) {
    size_t cut = path.find_last_of(L"\\/:");
    return std::wstring(cut == std::wstring_view::npos ? path : path.substr(cut + 1));
}

// Accepts a whole decimal number with an optional sign and surrounding blanks; "12px", a lone "-"
// or a value beyond int gives nothing.
std::optional<int> StrictInt(std::wstring_view text) {
    text = TrimBlanks(text);
    if (text.empty())
        return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[0] == L'-' || text[0] == L'+') {
        negative = text[0] == L'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        value = value * 10 + (text[i] - L'0');
        // Checked at each digit so that long input cannot overflow value. One more than the
        // largest int is let through for -2147483648; without the minus it is rejected after the
        // loop.
        if (value > 0x7FFFFFFFLL + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 0x7FFFFFFFLL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::wstring OwnExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        // A result equal to the buffer size means the path was cut off, so the buffer is doubled
        // and the call repeated.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

Installation InstallationFromPath(std::wstring_view exePath) {
    Installation install;
    size_t cut = exePath.find_last_of(L"\\/");
    install.Folder =
        cut == std::wstring_view::npos ? L"\\" : std::wstring(exePath.substr(0, cut + 1));

    std::vector<std::wstring> parts;
    std::wstring current;
    // Folder ends in a separator, so its last component is pushed inside the loop and nothing is
    // left over in current.
    for (wchar_t c : install.Folder) {
        if (IsDelimiter(c)) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!parts.empty()) {
        install.Edition = parts.back();
        // An executable in a "Module" subfolder belongs to the folder above: C:\App\Module\x.exe
        // has the edition "App".
        if (SameTextNoCase(install.Edition, L"Module") && parts.size() >= 2)
            install.Edition = parts[parts.size() - 2];
    }
    install.TradePro = SameTextNoCase(install.Edition, L"Zavaz-Ozi");
    return install;
}

std::wstring ReadTitle(const std::wstring& folder) {
    return Profile::Load(folder + FromAscii(ksr::kSysIni))
        .String(FromAscii(ksr::kInfoSection), FromAscii(ksr::kTitleKey), L"");
}

WindowSettings ReadWindowSettings(const Profile& appcfg) {
    WindowSettings settings;
    settings.Mdi = appcfg.Int(FromAscii(ksr::kGlobalSection), FromAscii(ksr::kIsMdiKey), 1) != 0;
    settings.ToolBar =
        appcfg.Int(FromAscii(ksr::kToolBarSection), FromAscii(ksr::kDockingKey), 1) != 0;
    settings.TabBar =
        appcfg.Int(FromAscii(ksr::kTabBarSection), FromAscii(ksr::kDockingKey), 1) != 0;
    settings.Ticker =
        appcfg.Int(FromAscii(ksr::kTickerBarSection), FromAscii(ksr::kDockingKey), 1) != 0;
    return settings;
}

// Splits at commas, with double quotes protecting commas and a doubled quote standing for one:
// "a,b",c gives a,b and c. Empty input gives no fields, not one empty field.
std::vector<std::wstring> SplitFields(std::wstring_view value) {
    std::vector<std::wstring> fields;
    if (value.empty())
        return fields;
    size_t i = 0;
    for (;;) {
        std::wstring field;
        if (i < value.size() && value[i] == L'"') {
            ++i;
            while (i < value.size()) {
                if (value[i] == L'"') {
                    if (i + 1 < value.size() && value[i + 1] == L'"') {
                        field += L'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += value[i++];
            }
        }
        // Also collects what follows a closing quote, so text between it and the comma joins the
        // field.
        while (i < value.size() && value[i] != L',')
            field += value[i++];
        fields.push_back(field);
        if (i >= value.size())
            break;
        ++i; // the comma; a trailing one leaves a final empty field
        if (i == value.size()) {
            fields.emplace_back();
            break;
        }
    }
    return fields;
}

LOGFONTW ParseFontRecord(std::wstring_view record) {
    std::vector<std::wstring> fields = SplitFields(record);
    std::vector<std::wstring> defaults = SplitFields(kDefaultFontRecord);
    // Falls back field by field, so a short or partly damaged record keeps its readable numbers.
    auto number = [&](size_t index) {
        if (index < fields.size()) {
            if (std::optional<int> n = StrictInt(fields[index]))
                return *n;
        }
        return *StrictInt(defaults[index]);
    };
    LOGFONTW font{};
    font.lfHeight = number(0);
    font.lfWidth = number(1);
    font.lfEscapement = number(2);
    font.lfOrientation = number(3);
    font.lfWeight = number(4);
    font.lfItalic = static_cast<BYTE>(number(5));
    font.lfUnderline = static_cast<BYTE>(number(6));
    font.lfStrikeOut = static_cast<BYTE>(number(7));
    font.lfCharSet = static_cast<BYTE>(number(8));
    font.lfOutPrecision = static_cast<BYTE>(number(9));
    font.lfClipPrecision = static_cast<BYTE>(number(10));
    font.lfQuality = static_cast<BYTE>(number(11));
    font.lfPitchAndFamily = static_cast<BYTE>(number(12));
    std::wstring face = fields.size() > 13 ? fields[13] : defaults[13];
    if (face.empty())
        face = defaults[13];
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator for
    // a longer name.
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return font;
}

// Needs three numbers from 0 to 255 and ignores further fields. One bad component rejects the
// whole colour.
std::optional<COLORREF> ParseRgb(std::wstring_view value) {
    std::vector<std::wstring> fields = SplitFields(value);
    if (fields.size() < 3)
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        std::optional<int> n = StrictInt(fields[static_cast<size_t>(i)]);
        if (!n || *n < 0 || *n > 255)
            return std::nullopt;
        rgb[i] = *n;
    }
    return RGB(rgb[0], rgb[1], rgb[2]);
}

std::wstring ActiveSchemeName(const Profile& appcfg, bool tradePro) {
    // Zavaz-Ozi stores the scheme's name alone; the others its path below the
    // installation ("Color\Blue.CLR"). Only the file name counts either way.
    std::wstring value =
        tradePro
            ? appcfg.String(FromAscii(ksr::kGlobalSection), FromAscii(ksr::kColorKey), L"Default") +
                  FromAscii(ksr::kSchemeExtension)
            : appcfg.String(FromAscii(ksr::kGlobalSection), FromAscii(ksr::kColorKey),
                            FromAscii(ksr::kDefaultScheme));
    return FileNamePart(value);
}

Scheme LoadScheme(const std::wstring& folder, const std::wstring& fileName) {
    Scheme scheme;
    scheme.FileName = fileName;
    std::wstring path = folder + FromAscii(ksr::kColorFolder) + fileName;
    DWORD attributes = GetFileAttributesW(path.c_str());
    scheme.Found =
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (!scheme.Found)
        return scheme;
    for (auto& [key, value] : Profile::Load(path).Entries(FromAscii(ksr::kColorsSection))) {
        if (key.size() >= 5 && SameTextNoCase(std::wstring_view(key).substr(0, 5), L"COLOR"))
            scheme.Entries.push_back({key, ParseRgb(value)});
    }
    return scheme;
}

} // namespace standin
