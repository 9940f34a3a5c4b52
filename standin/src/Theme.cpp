#include "Theme.h"

#include "Text.h"

#include <cwchar>

namespace standin {

namespace {

// The look of the default scheme, for a scheme file that is missing or short.
constexpr COLORREF kBuiltIn[AreaCount] = {
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(224, 232, 240),
    RGB(0, 0, 64),      RGB(224, 0, 0),     RGB(0, 128, 0),     RGB(64, 64, 64),
    RGB(255, 255, 204), RGB(236, 233, 216), RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(0, 0, 0),       RGB(255, 255, 0),   RGB(128, 128, 128),
};

int PixelHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 12;
}

void Replace(HFONT& slot, HFONT font) {
    if (slot)
        DeleteObject(slot);
    slot = font;
}

} // namespace

Theme::Theme() {
    for (int i = 0; i < AreaCount; ++i)
        Colours[i] = kBuiltIn[i];
}

Theme::~Theme() {
    Replace(Text, nullptr);
    Replace(Heading, nullptr);
    Replace(Ticker, nullptr);
}

void Theme::SetFonts(const LOGFONTW& text, const LOGFONTW& heading, const LOGFONTW& ticker) {
    if (DefaultPixels == 0) {
        LOGFONTW standard = ParseFontRecord(kDefaultFontRecord);
        HFONT font = CreateFontIndirectW(&standard);
        DefaultPixels = PixelHeight(font);
        DeleteObject(font);
    }
    TextLog = text;
    Replace(Text, CreateFontIndirectW(&text));
    Replace(Heading, CreateFontIndirectW(&heading));
    Replace(Ticker, CreateFontIndirectW(&ticker));
    TextPixels = PixelHeight(Text);
    TickerPixels = PixelHeight(Ticker);
}

void Theme::SetColours(const Scheme& scheme) {
    for (int i = 0; i < AreaCount; ++i)
        Colours[i] = kBuiltIn[i];
    for (int i = 0; i < AreaCount; ++i) {
        wchar_t key[16];
        swprintf(key, 16, L"COLOR%03d", i);
        // The first entry of a name counts, as a profile lookup finds it.
        for (const SchemeEntry& entry : scheme.Entries) {
            if (SameTextNoCase(entry.Key, key)) {
                if (entry.Colour)
                    Colours[i] = *entry.Colour;
                break;
            }
        }
    }
}

} // namespace standin
