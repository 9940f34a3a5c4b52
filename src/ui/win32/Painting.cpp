/*
 * Measures lines of text and does the plain fills and group frames that the peers share.
 * LineHeight borrows a DC from a window, while the other functions work on the DC they are handed.
 * Scope holders put the caller's font back and delete the brushes, but the text colour and
 * background mode set for a group caption stay in the DC.
 */
#include "ui/win32/Painting.h"

#include <algorithm>
#include <uxtheme.h>
#include <vssym32.h>

namespace ksr::ui::win32 {

int TextHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

int LineHeight(HWND window, HFONT font) {
    WindowDc dc(window);
    SelectedObject selected(dc, font);
    return TextHeight(dc);
}

void FillWith(HWND window, HDC dc, COLORREF colour) {
    RECT client{};
    GetClientRect(window, &client);
    GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(dc, &client, brush.get());
}

int PaintGroupFrame(HWND window, HDC dc, HTHEME theme, HFONT font, const std::wstring& caption,
                    COLORREF background, bool enabled, int indent) {
    RECT client{};
    GetClientRect(window, &client);
    SelectedObject selected(dc, font);
    const int lineHeight = TextHeight(dc);
    RECT frame = client;
    // The top edge runs through the middle of the caption line: at a line height of 16 it lies at
    // y = 8.
    frame.top += lineHeight / 2;
    if (theme) {
        DrawThemeBackground(theme, dc, BP_GROUPBOX, enabled ? GBS_NORMAL : GBS_DISABLED, &frame,
                            nullptr);
    } else {
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
    if (!caption.empty()) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        const int pad = std::max(1, indent / 4);
        // With indent 8 the pad is 2, so a caption 50 wide clears x from 8 to 62, over the frame
        // already drawn, and its text starts at 10.
        RECT text{indent, 0, indent + extent.cx + 2 * pad, lineHeight};
        GdiObject<HBRUSH> brush(CreateSolidBrush(background));
        FillRect(dc, &text, brush.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        text.left += pad;
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
    return lineHeight;
}

} // namespace ksr::ui::win32
