#pragma once
// What the stand-in shows: the boards of the MDI area (quotes, holdings, order
// book, chart), the tool bar's buttons, the tab bar's tabs, the ticker line
// and the status line, all in the theme's colours and fonts, so a screenshot
// shows at once whether a reload took effect.
#include "Canvas.h"

#include <cstdint>
#include <windows.h>

namespace standin {

enum class BoardKind { Quotes, Holdings, Book, Chart };
enum class BarKind { Host, Tool, Tabs, ToolFrame, TickerFrame, Ticker, Status };

void PaintBoard(Canvas& canvas, const RECT& area, BoardKind kind);
void PaintBar(Canvas& canvas, const RECT& area, BarKind kind, bool tradePro);

// Rows a board needs to show all it holds, its heading included.
int BoardRows(BoardKind kind);

// Paints through an off-screen picture so repaints do not flicker; the
// picture's pixels can be read before it reaches the screen.
class BufferedPaint {
public:
    explicit BufferedPaint(HWND window);
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    ~BufferedPaint();

    HDC Dc() const { return Memory; }
    const RECT& Area() const { return Client; }
    // Top-down, 0x00RRGGBB, Area().right by Area().bottom; null if none was made.
    const std::uint32_t* Pixels() const;

private:
    HWND Window;
    PAINTSTRUCT Paint{};
    HDC Screen = nullptr;
    HDC Memory = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    void* Bits = nullptr;
    RECT Client{};
};

} // namespace standin
