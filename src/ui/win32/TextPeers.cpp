// Peers of the texts: label, link label, the edit box and its up-down
// buttons.
#include "ui/Texts.h"
#include "ui/win32/Painting.h"
#include "ui/win32/Peers.h"

#include <commctrl.h>

namespace ksr::ui::win32 {
namespace {

// The colour of a link's text.
const COLORREF kLinkColour = RGB(0, 0, 255);

class LabelPeer : public WinPeer {
public:
    LabelPeer(Label& label, FormWinPeer* form, DWORD extraStyle = 0)
        : WinPeer(label, form), label_(label) {
        // The window has to exist before Layout, since PlacedRect gives back the plain design
        // bounds while hwnd_ is null.
        CreateChild(L"STATIC", SS_NOPREFIX | AlignStyle() | extraStyle, 0, Wide(label.Caption()));
        Layout();
    }

    RECT PlacedRect() const override {
        RECT r = WinPeer::PlacedRect();
        if (!label_.AutoSize() || !hwnd_) {
            return r;
        }
        // The window takes the size of its text; a right-aligned label keeps
        // its right edge.
        const std::wstring text = Wide(label_.Caption());
        // The design width is the wrapping limit for DT_WORDBREAK; DT_CALCRECT then sets the
        // height, and for a single line the width too, without drawing anything.
        RECT need{0, 0, r.right - r.left, 0};
        WindowDc dc(hwnd_);
        SelectedObject font(dc, MeasureFont());
        UINT flags = DT_CALCRECT | DT_NOPREFIX | (label_.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
        // An empty caption is measured as one blank, so that the label keeps the height of a line.
        DrawTextW(dc, text.empty() ? L" " : text.c_str(),
                  text.empty() ? 1 : static_cast<int>(text.size()), &need, flags);
        // The blank's own width does not count: an empty label that does not wrap becomes 0 wide.
        const int width = text.empty() && !label_.WordWrap() ? 0 : need.right - need.left;
        if (!label_.WordWrap()) {
            // For bounds from x = 100 to 200 and a text 60 wide, a right-aligned label takes 140
            // to 200 and the others, centred ones included, 100 to 160. A wrapping label keeps its
            // design width.
            if (label_.Alignment() == TextAlign::Right) {
                r.left = r.right - width;
            } else {
                r.right = r.left + width;
            }
        }
        r.bottom = r.top + (need.bottom - need.top);
        return r;
    }

protected:
    virtual HFONT MeasureFont() const { return CurrentFont(); }

    // A label without a caption shows nothing and has nothing to read out.
    bool ShouldShow() const override { return WinPeer::ShouldShow() && !label_.Caption().empty(); }

    void OnChanged(Change what, int) override {
        if (what == Change::Caption) {
            SetWindowTextW(hwnd_, Wide(label_.Caption()).c_str());
            Layout();
            UpdateVisibility();
        } else if (what == Change::Style) {
            LONG_PTR style =
                GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
            SetWindowLongPtrW(hwnd_, GWL_STYLE, style | AlignStyle());
            Layout();
            InvalidateRect(hwnd_, nullptr, TRUE);
        } else if (what == Change::Font) {
            Layout();
        }
    }

private:
    DWORD AlignStyle() const {
        switch (label_.Alignment()) {
        case TextAlign::Center:
            return SS_CENTER;
        case TextAlign::Right:
            return SS_RIGHT;
        default:
            return label_.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
        }
    }

    Label& label_;
};

// A label in an underlined font and the link colour. SS_NOTIFY makes the STATIC control report
// clicks to its parent, and they come back here through OnReflect; without that style there would
// be no STN_CLICKED to act on.
class LinkLabelPeer : public LabelPeer {
public:
    LinkLabelPeer(LinkLabel& link, FormWinPeer* form)
        : LabelPeer(link, form, SS_NOTIFY), link_(link) {
        // While the base constructor runs, virtual calls do not reach this class, so its Layout
        // measured with the font that is not underlined. Both steps are repeated here with the
        // link's own font.
        ApplyFont();
        Layout();
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_CTLCOLORSTATIC) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            auto* parent = dynamic_cast<WinPeer*>(link_.Parent()->Peer());
            HBRUSH brush = parent ? parent->ChildBackground(dc) : GetSysColorBrush(COLOR_BTNFACE);
            // Set after ChildBackground, so that the link colour replaces any text colour that
            // call may leave in the DC.
            SetTextColor(dc, kLinkColour);
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
            link_.UserClick();
            result = 0;
            return true;
        }
        return false;
    }

    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_SETCURSOR) {
            ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // TRUE ends the handling of the message, so the default cursor does not replace the
            // hand.
            result = TRUE;
            return true;
        }
        return false;
    }

protected:
    HFONT MeasureFont() const override { return form_->FontFor(link_.Font(), true); }
    void OnChanged(Change what, int index) override {
        if (what == Change::Font) {
            ApplyFont();
        }
        LabelPeer::OnChanged(what, index);
    }

public:
    void DpiChanged() override {
        // The base goes first, so that the underlined font sent next is the one that stays, and
        // the label is then measured with it at the new DPI.
        WinPeer::DpiChanged();
        ApplyFont();
        Layout();
    }

private:
    // Hides WinPeer::ApplyFont, which is not virtual: a call made inside WinPeer runs the base
    // version and not this one. That is why construction, font changes and DPI changes each call
    // it here.
    void ApplyFont() {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(MeasureFont()), TRUE);
    }

    LinkLabel& link_;
};

class EditPeer : public WinPeer {
public:
    EditPeer(Edit& edit, FormWinPeer* form) : WinPeer(edit, form), edit_(edit) {
        CreateChild(L"EDIT",
                    WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | (edit.ReadOnly() ? ES_READONLY : 0),
                    WS_EX_CLIENTEDGE, Wide(edit.Text()));
        SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(edit.MaxLength()), 0);
    }

    bool OnReflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE) {
            return false;
        }
        // A text set from code comes back here too; the model holds it
        // already and takes nothing.
        const int length = GetWindowTextLengthW(hwnd_);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
        edit_.UserEdit(Narrow(text));
        result = 0;
        return true;
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Caption) {
            SetWindowTextW(hwnd_, Wide(edit_.Text()).c_str());
        } else if (what == Change::Style) {
            SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
            SendMessageW(hwnd_, EM_SETREADONLY, edit_.ReadOnly() ? TRUE : FALSE, 0);
        }
    }

private:
    Edit& edit_;
};

// The model owns the position. An arrow press is only reported to it, and the control gets the
// resulting position through OnChanged and ApplyRange.
class UpDownPeer : public WinPeer {
public:
    UpDownPeer(UpDown& upDown, FormWinPeer* form) : WinPeer(upDown, form), upDown_(upDown) {
        // No UDS_SETBUDDYINT: the model writes the buddy's text itself.
        CreateChild(UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK, 0, L"");
        ApplyRange();
    }

    bool OnReflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
            const auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
            // Only the direction is passed on: a delta of 5 from a held arrow makes one UserUpDown
            // call, just as a delta of 1 does.
            if (change->iDelta != 0) {
                upDown_.UserUpDown(change->iDelta > 0);
            }
            result = TRUE; // the model moved the position; the control must not
            return true;
        }
        return false;
    }

protected:
    void OnChanged(Change what, int) override {
        if (what == Change::Style || what == Change::Position) {
            ApplyRange();
        }
    }

private:
    // The range goes before the position, because the control clamps a position to the range it
    // has: going from 0..10 to 0..100 with position 50, the other order would leave it at 10.
    void ApplyRange() {
        SendMessageW(hwnd_, UDM_SETRANGE32, static_cast<WPARAM>(upDown_.Min()),
                     static_cast<LPARAM>(upDown_.Max()));
        SendMessageW(hwnd_, UDM_SETPOS32, 0, static_cast<LPARAM>(upDown_.Position()));
        Edit* buddy = upDown_.Associate();
        HWND buddyWindow = buddy ? reinterpret_cast<HWND>(buddy->Handle()) : nullptr;
        // The buddy is set only when it differs from the one the control holds; without an
        // associate, null removes the old one.
        if (reinterpret_cast<HWND>(SendMessageW(hwnd_, UDM_GETBUDDY, 0, 0)) != buddyWindow) {
            SendMessageW(hwnd_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddyWindow), 0);
        }
    }

    UpDown& upDown_;
};

} // namespace

std::unique_ptr<WinPeer> MakePeer(Label& label, FormWinPeer* form) {
    return std::make_unique<LabelPeer>(label, form);
}

std::unique_ptr<WinPeer> MakePeer(LinkLabel& link, FormWinPeer* form) {
    return std::make_unique<LinkLabelPeer>(link, form);
}

std::unique_ptr<WinPeer> MakePeer(Edit& edit, FormWinPeer* form) {
    return std::make_unique<EditPeer>(edit, form);
}

std::unique_ptr<WinPeer> MakePeer(UpDown& upDown, FormWinPeer* form) {
    return std::make_unique<UpDownPeer>(upDown, form);
}

} // namespace ksr::ui::win32
