/*
 * Draws on a device context in theme colours while noting the rectangles used, then searches the
 * finished picture for a pixel that still shows each colour. The drawing methods end in Note,
 * directly or through Fill, and Locate reads those notes, so it has to run on the same Canvas
 * after painting, with the pixels of that picture. AreaSpots holds such results per window and
 * turns one into a screen point on request, checking visibility at that moment because windows
 * move and cover each other after painting.
 */
#include "Canvas.h"

namespace standin {

namespace {

// A COLORREF keeps red in its lowest byte, the picture keeps blue there, so the two ends are
// swapped: RGB(255, 128, 0) becomes 0xFF8000.
std::uint32_t PixelOf(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// A rectangle wholly outside the picture comes back empty or inverted. Scan's loops then do
// nothing, and Locate tests for it before using the centre.
RECT Clipped(const RECT& r, int width, int height) {
    RECT c = r;
    c.left = c.left < 0 ? 0 : c.left;
    c.top = c.top < 0 ? 0 : c.top;
    c.right = c.right > width ? width : c.right;
    c.bottom = c.bottom > height ? height : c.bottom;
    return c;
}

// Looks for the colour in a picture, first where it fills a patch.
class Finder {
public:
    Finder(const std::uint32_t* pixels, int width, int height)
        : Pixels(pixels), Width(width), Height(height) {}

    // The bounds test comes first so that Solid may ask about neighbours beyond the edge; a pixel
    // on the border thus never counts as solid. The mask drops the unused top byte.
    bool Is(int x, int y, std::uint32_t colour) const {
        return x >= 0 && y >= 0 && x < Width && y < Height &&
               (Pixels[static_cast<size_t>(y) * Width + x] & 0xFFFFFF) == colour;
    }
    // The pixel and its four neighbours.
    bool Solid(int x, int y, std::uint32_t colour) const {
        return Is(x, y, colour) && Is(x - 1, y, colour) && Is(x + 1, y, colour) &&
               Is(x, y - 1, colour) && Is(x, y + 1, colour);
    }
    template <typename Test> bool Scan(const RECT& r, Test test, POINT& at) const {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (test(x, y)) {
                    at = POINT{x, y};
                    return true;
                }
            }
        }
        return false;
    }

private:
    const std::uint32_t* Pixels;
    int Width;
    int Height;
};

} // namespace

int Canvas::TextWidth(std::wstring_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(Dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Empty and inverted rectangles are skipped, as they hold no pixel to find and would take one of
// the kept places.
void Canvas::Note(Area area, const RECT& r) {
    if (r.right > r.left && r.bottom > r.top && Places[area].size() < kPlacesKept)
        Places[area].push_back(r);
}

void Canvas::Fill(const RECT& r, Area area) {
    SetBkColor(Dc, Look.Colour(area));
    // With ETO_OPAQUE and no text this fills the rectangle in the background colour, without a
    // brush to create and free.
    ExtTextOutW(Dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    Note(area, r);
}

void Canvas::Frame(const RECT& r, Area area) {
    // Each side is noted as a place one pixel thick, where Solid can hardly succeed, so Locate
    // usually finds a frame in its last pass.
    HLine(r.left, r.right, r.top, area);
    HLine(r.left, r.right, r.bottom - 1, area);
    VLine(r.left, r.top, r.bottom, area);
    VLine(r.right - 1, r.top, r.bottom, area);
}

void Canvas::Text(RECT r, std::wstring_view text, Area area, UINT align) {
    SetTextColor(Dc, Look.Colour(area));
    SetBkMode(Dc, TRANSPARENT);
    r.left += 4;
    r.right -= 4;
    DrawTextW(Dc, text.data(), static_cast<int>(text.size()), &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    Note(area, r);
}

int Canvas::TextAt(int x, const RECT& line, std::wstring_view text, Area area) {
    int width = TextWidth(text);
    // The rectangle is a pixel wider than the measured text, but the returned x leaves that pixel
    // out, so runs drawn one after another stay adjacent.
    RECT r{x, line.top, x + width + 1, line.bottom};
    SetTextColor(Dc, Look.Colour(area));
    SetBkMode(Dc, TRANSPARENT);
    DrawTextW(Dc, text.data(), static_cast<int>(text.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    Note(area, r);
    return x + width;
}

void Canvas::Polyline(const std::vector<POINT>& points, int width, Area area) {
    if (points.empty())
        return;
    HPEN pen = CreatePen(PS_SOLID, width, Look.Colour(area));
    HGDIOBJ old = SelectObject(Dc, pen);
    ::Polyline(Dc, points.data(), static_cast<int>(points.size()));
    // The pen must be out of the device context before it is deleted.
    SelectObject(Dc, old);
    DeleteObject(pen);
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        box.left = p.x < box.left ? p.x : box.left;
        box.top = p.y < box.top ? p.y : box.top;
        box.right = p.x > box.right ? p.x : box.right;
        box.bottom = p.y > box.bottom ? p.y : box.bottom;
    }
    // Covers the pen's thickness. It also gives a level or single-point line a box with some
    // height and width, which Note would otherwise drop as empty.
    InflateRect(&box, width, width);
    Note(area, box);
}

std::vector<AreaSpot> Canvas::Locate(const std::uint32_t* pixels, int width, int height) const {
    std::vector<AreaSpot> spots;
    if (!pixels)
        return spots;
    Finder finder(pixels, width, height);
    for (int entry = 0; entry < kEntryCount; ++entry) {
        std::uint32_t colour = PixelOf(Look.Colour(static_cast<Area>(entry)));
        auto solid = [&](int x, int y) { return finder.Solid(x, y, colour); };
        auto any = [&](int x, int y) { return finder.Is(x, y, colour); };
        POINT at{};
        bool found = false;
        // The cheap try first: the centre of each noted place. It fails where later drawing
        // covered the centre, and for text, whose strokes rarely fill the cross that Solid tests.
        for (const RECT& place : Places[entry]) {
            RECT r = Clipped(place, width, height);
            POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            if (r.right > r.left && r.bottom > r.top && solid(centre.x, centre.y)) {
                at = centre;
                found = true;
                break;
            }
        }
        for (size_t i = 0; !found && i < Places[entry].size(); ++i)
            found = finder.Scan(Clipped(Places[entry][i], width, height), solid, at);
        // Last resort for thin lines and text: any pixel of the colour. An area not found even
        // here is left out of the result.
        for (size_t i = 0; !found && i < Places[entry].size(); ++i)
            found = finder.Scan(Clipped(Places[entry][i], width, height), any, at);
        if (found)
            spots.push_back(AreaSpot{static_cast<Area>(entry), at});
    }
    return spots;
}

void AreaSpots::Replace(HWND window, const std::vector<AreaSpot>& spots) {
    std::vector<Noted> kept;
    for (const Noted& noted : Spots) {
        // Also drops windows destroyed since they were noted, so the list does not grow with them.
        if (noted.Window != window && IsWindow(noted.Window))
            kept.push_back(noted);
    }
    for (const AreaSpot& spot : spots)
        kept.push_back(Noted{window, spot});
    Spots = std::move(kept);
}

bool AreaSpots::Find(int entry, POINT& screen) const {
    // These are the sizes of the primary monitor, so points on other monitors are rejected below.
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    for (const Noted& noted : Spots) {
        if (noted.Spot.Entry != entry || !IsWindowVisible(noted.Window))
            continue;
        RECT client;
        GetClientRect(noted.Window, &client);
        POINT at = noted.Spot.At;
        // The window may have shrunk since it was painted, which leaves the noted point outside
        // its client area.
        if (!PtInRect(&client, at))
            continue;
        ClientToScreen(noted.Window, &at);
        if (at.x < 0 || at.y < 0 || at.x >= screenWidth || at.y >= screenHeight ||
            WindowFromPoint(at) != noted.Window)
            continue;
        screen = at;
        return true;
    }
    return false;
}

} // namespace standin
