#pragma once
// What the stand-in shows: a quote board or holdings list, the tool bar's
// buttons, the tab bar's tabs and the ticker line, all in the theme's colours
// and fonts, so a screenshot shows at once whether a reload took effect.
#include "Theme.h"

#include <windows.h>

namespace standin {

enum class BoardKind { Quotes, Holdings };
enum class BarKind { Host, Tool, Tabs, TickerFrame, Ticker };

void PaintBoard(HDC dc, const RECT& area, const Theme& theme, BoardKind kind);
void PaintBar(HDC dc, const RECT& area, const Theme& theme, BarKind kind, bool tradePro);

// Paints through an off-screen bitmap so repaints do not flicker.
class BufferedPaint {
public:
    explicit BufferedPaint(HWND window);
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    ~BufferedPaint();

    HDC Dc() const { return Memory; }
    const RECT& Area() const { return Client; }

private:
    HWND Window;
    PAINTSTRUCT Paint{};
    HDC Screen = nullptr;
    HDC Memory = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    RECT Client{};
};

} // namespace standin
