#pragma once
// The look the stand-in takes from its installation: the colours of its areas
// (entries COLOR000.. of the active scheme) and its fonts (records FF0..FF2).
#include "Installation.h"

#include <string>
#include <windows.h>

namespace standin {

// The areas, in the order of the scheme entries that colour them: area n takes
// COLORnnn. Entries beyond these belong to parts of the trading tool the
// stand-in does not draw.
enum Area {
    BoardBack,
    BoardText,
    GridLine,
    HeaderBack,
    HeaderText,
    PriceUp,
    PriceDown,
    PriceFlat,
    SelectedBack,
    BarBack,
    BarText,
    ActiveTab,
    TickerBack,
    TickerText,
    MdiBack,
    AreaCount
};

class Theme {
public:
    Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;
    ~Theme();

    // FF0 for text, FF1 for headings, FF2 for the ticker.
    void SetFonts(const LOGFONTW& text, const LOGFONTW& heading, const LOGFONTW& ticker);
    // Entries that are missing or not colours keep the built-in colour.
    void SetColours(const Scheme& scheme);

    COLORREF Colour(Area area) const { return Colours[area]; }
    HFONT TextFont() const { return Text; }
    HFONT HeadingFont() const { return Heading; }
    HFONT TickerFont() const { return Ticker; }
    int TextHeight() const { return TextPixels; }
    int TickerHeight() const { return TickerPixels; }
    // A width laid out for the default font, grown or shrunk with the text font.
    int Scaled(int width) const {
        return DefaultPixels > 0 ? width * TextPixels / DefaultPixels : width;
    }
    const LOGFONTW& TextLogFont() const { return TextLog; }

private:
    COLORREF Colours[AreaCount];
    HFONT Text = nullptr;
    HFONT Heading = nullptr;
    HFONT Ticker = nullptr;
    LOGFONTW TextLog{};
    int TextPixels = 12;
    int TickerPixels = 12;
    int DefaultPixels = 0;
};

} // namespace standin
