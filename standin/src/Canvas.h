#pragma once
// Drawing in the theme's areas, remembering where each area was drawn, so that
// after painting the stand-in can say which pixel of a window shows an area's
// colour. A test then reads that pixel from the screen instead of guessing a
// place that moves with every font and layout change.
#include "Theme.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>
#include <windows.h>

namespace standin {

struct AreaSpot {
    Area Entry;
    POINT At; // client coordinates of the window painted
};

class Canvas {
public:
    Canvas(HDC dc, const Theme& theme) : Dc(dc), Look(theme) {}

    const Theme& Colours() const { return Look; }
    void Font(HFONT font) { SelectObject(Dc, font); }
    int TextWidth(std::wstring_view text) const;

    void Fill(const RECT& r, Area area);
    void HLine(int x0, int x1, int y, Area area) { Fill(RECT{x0, y, x1, y + 1}, area); }
    void VLine(int x, int y0, int y1, Area area) { Fill(RECT{x, y0, x + 1, y1}, area); }
    void Frame(const RECT& r, Area area);
    // One line of text, 4 pixels in from each side, cut with an ellipsis.
    void Text(RECT r, std::wstring_view text, Area area, UINT align);
    // Text at its natural width from x; returns the x after it.
    int TextAt(int x, const RECT& line, std::wstring_view text, Area area);
    void Polyline(const std::vector<POINT>& points, int width, Area area);

    // For every area drawn, a pixel of the finished picture in its colour:
    // inside a solid patch where there is one, else any pixel of it (text).
    // `pixels` is the picture, top-down, 0x00RRGGBB.
    std::vector<AreaSpot> Locate(const std::uint32_t* pixels, int width, int height) const;

private:
    void Note(Area area, const RECT& r);

    HDC Dc;
    const Theme& Look;
    // The first few places each area was drawn: enough to find it again even
    // where later drawing covered part of it.
    static constexpr size_t kPlacesKept = 4;
    std::array<std::vector<RECT>, kEntryCount> Places;
};

// Where each area shows now, over all windows: the windows note what they
// painted, a test asks for an entry and gets a point of the screen.
class AreaSpots {
public:
    // The window's spots from its latest painting replace those it had.
    void Replace(HWND window, const std::vector<AreaSpot>& spots);
    // A screen point where the entry's area can be seen now: its window is
    // shown, the point lies on the screen and no other window covers it.
    bool Find(int entry, POINT& screen) const;

private:
    struct Noted {
        HWND Window;
        AreaSpot Spot;
    };
    std::vector<Noted> Spots;
};

} // namespace standin
