/*
 * Reads what can be seen of another process's windows and prints it as one-line results for the
 * test driver. RunInspection picks the action, takes its arguments in order, finds the form and
 * hands the window to one of the readers. The fit readers share one path: a MeasuringDc measures
 * the text in a font created in this process, and Compare sets that size against the room taken
 * from the window. DroppedListAfter and DroppedListOf print nothing and return their reading to
 * the caller.
 */
#include "Inspect.h"

#include "base/Dpi.h"

#include "Target.h"

#include <algorithm>
#include <commctrl.h>
#include <oleacc.h>

namespace e2e {
namespace {

// The DC of the screen with a font selected; both given back at the end.
class MeasuringDc {
public:
    // Takes ownership of the font: the destructor deletes it, so pass one created for this object
    // alone, as FormsFont and CreateFontIndirectW give.
    explicit MeasuringDc(HFONT font) : dc_(GetDC(nullptr)), font_(font) {
        previous_ = SelectObject(dc_, font_);
    }
    ~MeasuringDc() {
        // The old font goes back first, because GDI does not delete a font that is still selected
        // into a DC.
        SelectObject(dc_, previous_);
        DeleteObject(font_);
        ReleaseDC(nullptr, dc_);
    }
    // A copy would delete the same font and release the same DC a second time.
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    // The text's size on one line, or wrapped at the width given.
    SIZE Measure(const std::wstring& text, int wrapWidth) const {
        RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
        const UINT flags = DT_CALCRECT | DT_NOPREFIX |
                           (wrapWidth > 0 ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
        // An empty text is measured as one blank, so the height is still that of a line, while the
        // width is reported as 0.
        DrawTextW(dc_, text.empty() ? L" " : text.c_str(),
                  text.empty() ? 1 : static_cast<int>(text.size()), &r, flags);
        return SIZE{text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_ = nullptr;
};

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : ksr::kDesignDpi;
}

// The font the program's forms use; a font handle of the program's own
// means nothing in this process.
HFONT FormsFont() {
    // A negative height asks for the size of the characters without the internal leading. It grows
    // with the screen: with a design dpi of 96, a screen at 120 dpi gives 11 * 120 / 96 = 13.75,
    // rounded to 14.
    return CreateFontW(-MulDiv(11, ScreenDpi(), ksr::kDesignDpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

// A text exactly as large as its room fits. Callers that judge the width alone pass the needed
// height as the room's height too.
Fit Compare(const std::wstring& text, SIZE need, int roomWidth, int roomHeight) {
    Fit fit;
    fit.Text = text;
    fit.NeedWidth = need.cx;
    fit.NeedHeight = need.cy;
    fit.RoomWidth = roomWidth;
    fit.RoomHeight = roomHeight;
    fit.Fits = need.cx <= roomWidth && need.cy <= roomHeight;
    return fit;
}

std::wstring RowText(HWND list, int row) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) {
        return {};
    }
    // LB_GETTEXT also writes a terminating null, which the length leaves out, hence one more
    // character; the resize below cuts it off again. A failed read gives an empty text.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

} // namespace

bool IsTopMost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool IsAbove(HWND a, HWND b) {
    // Walks down from the top of the z-order, so whichever window is met first is the upper one.
    // If neither is met, the answer is false.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == a) {
            return true;
        }
        if (w == b) {
            return false;
        }
    }
    return false;
}

// Asks for the window's client object, then for its name and role. Ok tells only that an object
// was had: a window without a name still gives Ok with an empty Name. COM is started once, on the
// thread that makes the first call.
AccessibleInfo AccessibleOf(HWND window) {
    // The object comes from the program's process through COM.
    static const bool comStarted = SUCCEEDED(CoInitialize(nullptr));
    (void)comStarted;
    AccessibleInfo info;
    IAccessible* object = nullptr;
    // The interface's identifier from its declaration: the one the import
    // library offers is not data in this build.
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        return info;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // The object itself is meant, not one of its numbered children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    // A call can succeed and still give no string, so the pointer is checked as well. The string
    // belongs to the caller and is freed once copied.
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        info.Name.assign(name, SysStringLen(name));
        SysFreeString(name);
    }
    VARIANT role;
    VariantInit(&role);
    // A role may also come as a string; Role then stays 0, and VariantClear frees whatever the
    // variant holds.
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
        info.Role = role.lVal;
    }
    VariantClear(&role);
    object->Release();
    info.Ok = true;
    return info;
}

// Only the width decides here. An example with a window 400 wide, a client area 384 wide, a
// caption height of 23, a button size of 22 and an icon of 16: the frame is 8 a side, so the room
// starts at 400 - 16 - 2 = 382. The close button takes 22, the other two buttons 46 and the icon
// 18, which leaves 296.
Fit CaptionFit(HWND window) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const MeasuringDc dc(CreateFontIndirectW(&metrics.lfCaptionFont));
    const std::wstring text = CaptionOf(window);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // The width of one side of the frame, taking left and right as equal.
    const int frame = ((outer.right - outer.left) - (client.right - client.left)) / 2;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    int room = (outer.right - outer.left) - 2 * frame - 2;
    if (style & WS_SYSMENU) {
        room -= GetSystemMetrics(SM_CYCAPTION) - 1;
        // Either box is enough to take off the width of both buttons.
        if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
            room -= 2 * (GetSystemMetrics(SM_CXSIZE) + 1);
        }
        if (!(exStyle & WS_EX_DLGMODALFRAME)) {
            room -= GetSystemMetrics(SM_CXSMICON) + 2; // the window's icon
        }
    }
    const SIZE need = dc.Measure(text, 0);
    return Compare(text, need, room, need.cy);
}

Fit StaticFit(HWND control) {
    const MeasuringDc dc(FormsFont());
    const std::wstring text = TextOf(control);
    RECT client{};
    GetClientRect(control, &client);
    const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
    // These three types break lines at the static's width; the others are measured as a single
    // line. A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    return Compare(text, dc.Measure(text, wraps ? client.right : 0), client.right, client.bottom);
}

// Judges each row on one line first, and wrapped only if that fails and the list has rows of
// varying height. With a client width of 200, a text 300 wide is wrapped at 196; if that makes two
// lines of 13, it needs 26 and fits a row 28 high.
std::vector<Fit> RowFits(HWND list) {
    const MeasuringDc dc(FormsFont());
    RECT client{};
    GetClientRect(list, &client);
    const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
    const bool variable = (style & LBS_OWNERDRAWVARIABLE) != 0;
    // Without a horizontal scroll bar the extent counts as 0, so the client width alone sets the
    // room.
    const int extent = (style & WS_HSCROLL)
                           ? static_cast<int>(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0))
                           : 0;
    std::vector<Fit> fits;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        const std::wstring text = RowText(list, row);
        const SIZE line = dc.Measure(text, 0);
        // The list draws a row's text a pixel or two inside its edge.
        const SIZE drawn{line.cx + 2, line.cy};
        Fit fit = Compare(text, drawn, std::max<int>(client.right, extent), line.cy);
        if (!fit.Fits && variable) {
            // A row drawn by the program, wrapped within the list's width.
            const int height =
                static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(row), 0));
            fit = Compare(text, dc.Measure(text, client.right - 4), client.right, height);
        }
        fits.push_back(fit);
    }
    return fits;
}

// Gives the defaults, with Open false, when there is no list or the combo box says it is closed.
// Selected is -1 when no row is selected.
DroppedList DroppedListOf(HWND combo, HWND list) {
    DroppedList dropped;
    if (!list || !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) {
        return dropped;
    }
    dropped.Open = true;
    dropped.Top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    dropped.Selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    // The height of the first row stands for all rows. Rows counts the whole rows that the client
    // area has room for, even if the list holds fewer: 135 pixels at 13 a row give 10.
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    dropped.Rows = height > 0 ? client.bottom / height : 0;
    GetWindowRect(list, &dropped.Rect);
    return dropped;
}

DroppedList DroppedListAfter(const Target& program, HWND combo, bool opened) {
    DroppedList dropped;
    const ULONGLONG settled = GetTickCount64() + (opened ? 300 : 0);
    // For an opened list this reads every 20 ms until 300 ms have passed and keeps the last
    // reading; for a closed one it reads once. The list window is looked up anew on each pass.
    do {
        Sleep(opened ? 20 : 0);
        HWND list = nullptr;
        for (HWND window : program.TopLevelWindows()) {
            if (SamePath(ClassOf(window), L"ComboLBox") && IsVisible(window)) {
                list = window;
            }
        }
        dropped = DroppedListOf(combo, list);
    } while (GetTickCount64() < settled);
    return dropped;
}

namespace {

std::wstring Flag(bool on) {
    return on ? L"1" : L"0";
}

std::wstring FitText(const Fit& fit) {
    return Flag(fit.Fits) + L" need=" + std::to_wstring(fit.NeedWidth) + L"x" +
           std::to_wstring(fit.NeedHeight) + L" room=" + std::to_wstring(fit.RoomWidth) + L"x" +
           std::to_wstring(fit.RoomHeight) + L" " + fit.Text;
}

// Throws instead of returning null, so callers use the handle unchecked.
HWND Named(HWND form, const std::wstring& name) {
    HWND control = FindControl(form, name);
    if (!control) {
        throw Failure(L"NO control " + name);
    }
    return control;
}

// The enumeration also reaches children of children. A control on a hidden parent counts as hidden
// and is left out; the form itself is listed in any case.
void PrintNames(HWND form) {
    std::vector<HWND> shown{form};
    EnumChildWindows(
        form,
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowVisible(window)) {
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    int unnamed = 0;
    for (HWND window : shown) {
        const AccessibleInfo info = AccessibleOf(window);
        std::wstring design = DesignName(window);
        if (design.empty()) {
            design = L"(" + ClassOf(window) + L")";
        }
        // A window that gave no object has an empty name too, so it is counted here as well.
        unnamed += info.Name.empty() ? 1 : 0;
        Print(L"NAME " + design + L" " + (info.Ok ? info.Name : L"(no object)"));
    }
    Print(L"UNNAMED " + std::to_wstring(unnamed));
}

} // namespace

// An unknown action returns false before any argument is taken, so the caller can still offer it
// elsewhere.
bool RunInspection(const std::wstring& action, const TakeArgument& take, const FindForm& form) {
    if (action == L"topmost") {
        const std::wstring which = take();
        Print(L"TOPMOST " + which + L" " + Flag(IsTopMost(form(which))));
    } else if (action == L"above") {
        // Each take() consumes an argument, so each gets a statement of its own: within one
        // expression the order of the calls would not be fixed.
        const std::wstring upper = take();
        const std::wstring lower = take();
        Print(L"ABOVE " + upper + L" " + lower + L" " + Flag(IsAbove(form(upper), form(lower))));
    } else if (action == L"names") {
        PrintNames(form(take()));
    } else if (action == L"fits") {
        const std::wstring which = take();
        const std::wstring name = take();
        HWND window = form(which);
        const std::wstring head = L"FITS " + which + L" " + name + L" ";
        if (name == L"caption") {
            Print(head + FitText(CaptionFit(window)));
        } else if (HWND control = Named(window, name); SamePath(ClassOf(control), L"ListBox")) {
            // An empty list prints no line at all.
            for (const Fit& row : RowFits(control)) {
                Print(head + FitText(row));
            }
        } else {
            Print(head + FitText(StaticFit(control)));
        }
    } else if (action == L"place") {
        const std::wstring which = take();
        const std::wstring name = take();
        HWND window = form(which);
        RECT r{};
        GetWindowRect(Named(window, name), &r);
        // Turns screen coordinates into the form's client coordinates, the rectangle passing as
        // two points. With the client area's corner at 110, 210 on the screen, a control at 130,
        // 250 is printed at 20, 40.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        RECT client{};
        GetClientRect(window, &client);
        Print(L"PLACE " + which + L" " + name + L" " + std::to_wstring(r.left) + L" " +
              std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) + L" " +
              std::to_wstring(r.bottom - r.top) + L" in " + std::to_wstring(client.right) + L" " +
              std::to_wstring(client.bottom));
    } else if (action == L"overlap") {
        const std::wstring which = take();
        const std::wstring a = take();
        const std::wstring b = take();
        HWND window = form(which);
        RECT ra{};
        RECT rb{};
        RECT both{};
        GetWindowRect(Named(window, a), &ra);
        GetWindowRect(Named(window, b), &rb);
        // Both rectangles are in screen coordinates. Ones that only touch do not overlap: a
        // control ending at x = 50 and another starting there give 0.
        Print(L"OVERLAP " + which + L" " + a + L" " + b + L" " +
              Flag(IntersectRect(&both, &ra, &rb) != FALSE));
    } else {
        return false;
    }
    return true;
}

} // namespace e2e
