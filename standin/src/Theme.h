#pragma once
// The look the stand-in takes from its installation: the colours of its areas
// (entries COLOR000.. of the active scheme) and its fonts (records FF0..FF2).
#include "Installation.h"

#include <string>
#include <windows.h>

namespace standin {

// The painted areas, each numbered by the scheme entry that colours it: area n
// takes COLORnnn. The numbers left out (020, 030, 038, 053..055) are entries a
// real tool keeps for windows the stand-in does not draw; the description files
// mark them not editable.
enum Area : int {
    BoardBack = 0,
    BoardText = 1,
    GridLine = 2,
    HeaderBack = 3,
    HeaderText = 4,
    PriceUp = 5,
    PriceDown = 6,
    PriceFlat = 7,
    SelectedBack = 8,
    ToolBarBack = 9,
    ToolBarText = 10,
    ActiveTab = 11,
    TickerBack = 12,
    TickerText = 13,
    MdiBack = 14,
    SelectedText = 15,
    StripeBack = 16,
    LimitUpBack = 17,
    LimitDownBack = 18,
    FlashBack = 19,
    AskBack = 21,
    AskText = 22,
    BidBack = 23,
    BidText = 24,
    BookPriceBack = 25,
    BookPriceText = 26,
    AskBar = 27,
    BidBar = 28,
    BookLastBack = 29,
    ChartBack = 31,
    ChartGrid = 32,
    CandleUp = 33,
    CandleDown = 34,
    AverageLine = 35,
    VolumeBar = 36,
    ChartText = 37,
    TotalBack = 39,
    TotalText = 40,
    ButtonFace = 41,
    ButtonEdge = 42,
    TabBarBack = 43,
    InactiveTab = 44,
    ActiveTabText = 45,
    InactiveTabText = 46,
    TabEdge = 47,
    TickerUp = 48,
    TickerDown = 49,
    StatusBack = 50,
    StatusText = 51,
    StatusLamp = 52,
};

// COLOR000..COLOR055: the entries of a full scheme, painted or reserved.
constexpr int kEntryCount = 56;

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
    // Height of a board row and of the bars, from the text font.
    int RowHeight() const { return TextPixels + 8; }
    // A width laid out for the default font, grown or shrunk with the text font.
    int Scaled(int width) const {
        return DefaultPixels > 0 ? width * TextPixels / DefaultPixels : width;
    }
    const LOGFONTW& TextLogFont() const { return TextLog; }

private:
    COLORREF Colours[kEntryCount];
    HFONT Text = nullptr;
    HFONT Heading = nullptr;
    HFONT Ticker = nullptr;
    LOGFONTW TextLog{};
    int TextPixels = 12;
    int TickerPixels = 12;
    int DefaultPixels = 0;
};

} // namespace standin
