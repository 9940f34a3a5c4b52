#pragma once
// What the driver reads of the program's windows beyond their state: the
// z-order band, the names the accessibility interface gives, whether a text
// can be seen whole, and the rows an open drop-down shows.
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace e2e {

class Target;

// In the band of topmost windows (WS_EX_TOPMOST, as the system keeps it).
bool IsTopMost(HWND window);
// True when a lies above b among the top-level windows.
bool IsAbove(HWND a, HWND b);

// The name and role that a screen reader reads: IAccessible::get_accName and
// get_accRole of the window's client object, as oleacc hands it out
// (AccessibleObjectFromWindow, so the window's own WM_GETOBJECT answer
// counts). Ok is false when no object could be had.
struct AccessibleInfo {
    bool Ok = false;
    std::wstring Name;
    long Role = 0;
};
AccessibleInfo AccessibleOf(HWND window);

// Whether a text has the room it needs, in physical pixels.
struct Fit {
    bool Fits = false;
    int NeedWidth = 0;
    int NeedHeight = 0;
    int RoomWidth = 0;
    int RoomHeight = 0;
    std::wstring Text;
};
// The caption of a top-level window: measured in the system's caption font,
// the room being the title bar left of its buttons as Wine draws it (the
// text starts 2 pixels inside the frame, the close button is the caption's
// height less one wide).
Fit CaptionFit(HWND window);
// A static's text in the forms' font (Tahoma, 11 pixels at 96 dpi), single
// line or wrapped as the static's style says, against its client area.
Fit StaticFit(HWND control);
// Each row of a list box: it fits when it shows on one line, when an
// owner-drawn row of its own height holds it wrapped, or when the list
// scrolls sideways far enough.
std::vector<Fit> RowFits(HWND list);

// The open list of a drop-down (a top-level window of its own, found by the
// caller): its first shown row, the selected row and how many rows it
// shows; Open is false when it is closed.
struct DroppedList {
    bool Open = false;
    int Top = -1;
    int Selected = -1;
    int Rows = 0;
    RECT Rect{};
};
DroppedList DroppedListOf(HWND combo, HWND list);
// The same once the list has been opened or closed: an opened one is read
// after the program had time to place its rows (it may do so on a message of
// its own after the list opened).
DroppedList DroppedListAfter(const Target& program, HWND combo, bool opened);

// The driver's actions that read and print (Driver.cpp lists them):
//   topmost FORM            TOPMOST FORM 0|1
//   above FORM FORM         ABOVE FORM FORM 0|1
//   names FORM              NAME <design name or (class)> <name>, one a line
//                           for the form and each control it shows, then
//                           UNNAMED <how many of them have no name>
//   fits FORM NAME|caption  FITS FORM NAME 1|0 need=WxH room=WxH <text>, a
//                           line for each row of a list
//   overlap FORM NAME NAME  OVERLAP FORM NAME NAME 0|1
//   place FORM NAME         PLACE FORM NAME x y width height in W H, in the
//                           form's client area (W by H)
// FORM is main, about, exit, recover or select. False for another action.
using TakeArgument = std::function<std::wstring()>;
using FindForm = std::function<HWND(const std::wstring& which)>;
bool RunInspection(const std::wstring& action, const TakeArgument& take, const FindForm& form);

} // namespace e2e
