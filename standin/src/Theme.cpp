#include "Theme.h"

#include "Text.h"

#include <cwchar>

namespace standin {

namespace {

// The look of the sample Default scheme, for a scheme file that is missing or
// short. Reserved entries have a colour too, as every entry of a real scheme does.
constexpr COLORREF kBuiltIn[kEntryCount] = {
    // 000..007: board background, text, grid lines, heading background and text,
    // price up, down, unchanged
    RGB(255, 255, 255),
    RGB(0, 0, 0),
    RGB(192, 192, 192),
    RGB(224, 232, 240),
    RGB(0, 0, 64),
    RGB(224, 0, 0),
    RGB(0, 128, 0),
    RGB(64, 64, 64),
    // 008..014: selected row, tool bar background and text, active tab, ticker
    // background and text, MDI area
    RGB(255, 255, 204),
    RGB(236, 233, 216),
    RGB(16, 16, 16),
    RGB(250, 250, 246),
    RGB(8, 8, 24),
    RGB(255, 255, 0),
    RGB(128, 128, 128),
    // 015..020: selected row text, stripe, limit up, limit down, updated cell, reserved
    RGB(0, 0, 128),
    RGB(244, 248, 252),
    RGB(255, 200, 200),
    RGB(200, 240, 200),
    RGB(255, 240, 160),
    RGB(160, 160, 200),
    // 021..030: order book ask back/text, bid back/text, price back/text, ask and
    // bid bars, last price, reserved
    RGB(255, 236, 236),
    RGB(160, 0, 0),
    RGB(232, 240, 255),
    RGB(0, 0, 160),
    RGB(248, 248, 240),
    RGB(32, 32, 32),
    RGB(255, 176, 176),
    RGB(168, 196, 255),
    RGB(255, 255, 128),
    RGB(200, 160, 160),
    // 031..038: chart background, grid, up and down candles, average, volume,
    // scale text, reserved
    RGB(250, 252, 255),
    RGB(216, 220, 228),
    RGB(232, 48, 48),
    RGB(32, 96, 208),
    RGB(255, 128, 0),
    RGB(120, 144, 176),
    RGB(80, 80, 96),
    RGB(160, 200, 160),
    // 039..047: total row background and text, button face and edge, tab bar,
    // inactive tab, active and inactive tab text, tab edge
    RGB(232, 236, 224),
    RGB(0, 0, 32),
    RGB(246, 244, 236),
    RGB(160, 156, 140),
    RGB(212, 208, 200),
    RGB(228, 225, 214),
    RGB(0, 0, 96),
    RGB(96, 96, 96),
    RGB(140, 136, 128),
    // 048..055: ticker up and down, status line background, text and lamp, reserved
    RGB(255, 96, 96),
    RGB(96, 208, 255),
    RGB(224, 224, 224),
    RGB(32, 32, 48),
    RGB(0, 200, 0),
    RGB(176, 176, 144),
    RGB(144, 176, 176),
    RGB(176, 144, 176),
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
    for (int i = 0; i < kEntryCount; ++i)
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
    for (int i = 0; i < kEntryCount; ++i)
        Colours[i] = kBuiltIn[i];
    for (int i = 0; i < kEntryCount; ++i) {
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
