#pragma once
// A test's question to the stand-in: where on the screen does the area of
// scheme entry COLORnnn show now? Sent to the main window as the registered
// message kAreaQueryName with the entry number in wParam. The answer is the
// screen point packed by PackSpot, or kNoSpot when no pixel of that area can
// be seen (an entry the stand-in does not paint, a hidden bar, a covered spot).
#include <windows.h>

namespace standin {

inline constexpr wchar_t kAreaQueryName[] = L"StandinAreaSpot";
inline constexpr LRESULT kNoSpot = -1;

// Screen points of a shown spot are never negative and fit 16 bits each.
inline LRESULT PackSpot(POINT p) {
    return static_cast<LRESULT>((static_cast<DWORD>(p.y) << 16) | (p.x & 0xFFFF));
}
inline POINT UnpackSpot(LRESULT r) {
    return POINT{static_cast<LONG>(r & 0xFFFF), static_cast<LONG>((r >> 16) & 0xFFFF)};
}

} // namespace standin
