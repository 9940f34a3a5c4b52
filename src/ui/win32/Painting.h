#pragma once
// What the peers share for painting: the GDI holders (shared with the
// ports) and the few drawings more than one kind of peer makes.
#include "os/win32/GdiHolders.h"

#include <string>
#include <windows.h>
// After windows.h, whose types it uses.
#include <uxtheme.h>

namespace ksr::ui::win32 {

// The program's module: its pictures and icons are resources of it.
inline HINSTANCE Module() {
    return GetModuleHandleW(nullptr);
}

// Height of a line of text in the font selected into the DC.
int TextHeight(HDC dc);
// Height of a line of text in a font, measured on a window's DC.
int LineHeight(HWND window, HFONT font);

// Fills a window's client area.
void FillWith(HWND window, HDC dc, COLORREF colour);

// A group box frame with its caption, painted by us so that the children
// can live inside our own window; the caption starts `indent` pixels in.
// The frame is drawn in the theme given, or classic without one. Returns
// the caption's line height.
int PaintGroupFrame(HWND window, HDC dc, HTHEME theme, HFONT font, const std::wstring& caption,
                    COLORREF background, bool enabled, int indent);

} // namespace ksr::ui::win32
