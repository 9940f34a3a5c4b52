#pragma once
// Win32 peers of the widget layer (internal to src/ui/win32).
//
// Each peer owns one real window (plus, for some kinds, a few inner ones),
// mirrors its control's state into it when told of a change, and turns the
// window's input into the control's User... calls. Notifications that the
// system sends to a parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM...) are handed
// to the child's peer by the parent's subclass procedure. Every entry from
// the system is an event boundary: nothing is thrown back through it.
#include "base/Dpi.h"
#include "os/win32/GdiHolders.h"
#include "os/win32/WideText.h"
#include "ui/Form.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <windows.h>
// After windows.h, whose types it uses.
#include <uxtheme.h>

namespace ksr::ui {
class BitmapButton;
class Button;
class CheckBox;
class ColorBox;
class ColorListBox;
class ComboBox;
class Edit;
class GroupBox;
class Image;
class Label;
class LinkLabel;
class ListBox;
class PageControl;
class Panel;
class RadioGroup;
class StatusBar;
class SwatchListBox;
class TabSheet;
class UpDown;
} // namespace ksr::ui

namespace ksr::ui::win32 {

class FormWinPeer;

// Text of the program (code page 932) as UTF-16 for the W functions.
using ksr::Wide;
// A colour value of the program as a COLORREF (system colours resolved).
COLORREF ToColorRef(TColor color);
// The DPI functions of Windows 10, with fallbacks for older systems.
UINT DpiOfWindow(HWND window);
UINT SystemDpi();
bool AdjustRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi);
int MetricForDpi(int index, UINT dpi);
// The font of window captions at a DPI.
LOGFONTW CaptionFontForDpi(UINT dpi);

class WinPeer : public virtual ControlPeer {
public:
    WinPeer(Control& control, FormWinPeer* form);
    ~WinPeer() override;
    WinPeer(const WinPeer&) = delete;
    WinPeer& operator=(const WinPeer&) = delete;

    void Changed(Change what, int index) override;
    std::uintptr_t Handle() const override { return reinterpret_cast<std::uintptr_t>(hwnd_); }

    HWND Window() const { return hwnd_; }
    // The window that the control's children are created in.
    virtual HWND ContainerWindow() const { return hwnd_; }
    Control& Model() const { return control_; }
    FormWinPeer* Form() const { return form_; }
    int Id() const { return id_; }

    // A notification that the parent received about this window; true when
    // handled, with the result to return.
    virtual bool OnReflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A message to the window itself; true when handled.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Brush for WM_CTLCOLOR* of a child that does not answer it itself.
    virtual HBRUSH ChildBackground(HDC dc);

    // Places the window from the design bounds at the form's DPI.
    virtual void Layout();
    // The form's DPI changed: fonts, places and kind-specific sizes again.
    virtual void DpiChanged();
    // The windows that show this control's hint.
    virtual std::vector<HWND> HintWindows() const { return {hwnd_}; }
    // Design bounds in physical pixels of the parent's client area.
    virtual RECT PlacedRect() const;

    int Scale(int value) const;
    HFONT CurrentFont() const;
    void ApplyFont(bool redraw = true);
    // Whether the window is told the control's font; one that draws all its
    // text itself need not be.
    virtual bool TakesFont() const { return true; }

    // The peer of a window, or null.
    static WinPeer* Of(HWND window);

protected:
    // Creates the window as a child of the parent's container window.
    void CreateChild(const wchar_t* className, DWORD style, DWORD exStyle,
                     const std::wstring& text);
    // Takes over a window created elsewhere (forms, inner windows).
    void Adopt(HWND window);
    // The window no longer leads to a peer.
    static void Forget(HWND window);
    // The window's own handling of a message, below this layer's.
    LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);
    // The visual style of buttons for this window, opened once and kept
    // until the theme changes; null without visual styles.
    HTHEME ButtonTheme();
    virtual void OnChanged(Change what, int index);
    void UpdateVisibility();
    virtual bool ShouldShow() const;

    Control& control_;
    FormWinPeer* form_;
    HWND hwnd_ = nullptr;
    int id_ = 0;

private:
    void CloseButtonTheme();

    HTHEME buttonTheme_ = nullptr;
    bool buttonThemeOpened_ = false;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CallPreviousOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
};

class FormWinPeer : public WinPeer, public FormPeer {
public:
    explicit FormWinPeer(ui::Form& form);
    ~FormWinPeer() override;

    // FormPeer
    Bounds WindowBounds() const override;
    void MoveTo(int left, int top) override;
    void ApplyPosition() override;
    void Show() override;
    void Hide() override;
    void BeginModal() override;
    bool ProcessNextMessage() override;
    void EndModal() override;
    bool PostLater() override;

    UINT Dpi() const { return dpi_; }
    // How far the form's controls lie right of their design places: half
    // of what the window was widened by for its caption.
    int ContentShift() const;
    HFONT FontFor(const FontSpec& font, bool underline = false);
    HBRUSH BrushFor(TColor color);
    HWND Tooltip() const { return tooltip_; }
    // Registers (or removes) the hint tools of a peer after a change.
    // The hints learn of the mouse from the message loop, not by
    // subclassing each control (which under Wine costs every message of the
    // control a call to the window server).
    void RelayToHints(MSG& msg);
    void UpdateTools(WinPeer& peer);
    // The hints of a peer just made, which has none yet.
    void AddTools(WinPeer& peer);
    void RemoveTools(WinPeer& peer);
    // Every peer of the form, the form first, parents before children.
    std::vector<WinPeer*> AllPeers() const;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Layout() override;
    void DpiChanged() override;
    RECT PlacedRect() const override;

protected:
    void OnChanged(Change what, int index) override;

private:
    ui::Form& FormModel() const;
    DWORD Style() const;
    DWORD ExStyle() const;
    SIZE OuterSize() const;
    // The outer width at which the caption shows whole.
    int CaptionWidth() const;
    // Places the controls again when the shift has changed.
    void PlaceForShift();
    void ApplyIcon();
    void FocusFirst();

    UINT dpi_ = kDesignDpi;
    int placedShift_ = 0;
    HWND tooltip_ = nullptr;
    HWND savedFocus_ = nullptr;
    std::vector<HWND> disabledForModal_;
    // Deleted after the window, which the destructor destroys first.
    std::map<std::tuple<std::string, int, bool, bool, int>, GdiObject<HFONT>> fonts_;
    std::map<TColor, GdiObject<HBRUSH>> brushes_;
    OwnedIcon bigIcon_;
    OwnedIcon smallIcon_;
};

// Makes the peer of one control (the form's peer must exist unless the
// control is a form).
std::unique_ptr<ControlPeer> CreatePeerFor(Control& control);

// The peer of each kind, for CreatePeerFor; each family's file makes its
// own (ButtonPeers, ContainerPeers, TextPeers, ListPeers, ImagePeer).
std::unique_ptr<WinPeer> MakePeer(Button& button, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(CheckBox& box, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(BitmapButton& button, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(GroupBox& box, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(RadioGroup& group, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(Panel& panel, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(PageControl& pages, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(TabSheet& sheet, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(StatusBar& bar, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(Label& label, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(LinkLabel& link, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(Edit& edit, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(UpDown& upDown, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(ComboBox& list, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(ColorBox& list, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(ListBox& list, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(ColorListBox& list, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(SwatchListBox& list, FormWinPeer* form);
std::unique_ptr<WinPeer> MakePeer(Image& image, FormWinPeer* form);

// Our own window classes: a plain box that our peers paint, the same with a
// DC of its own for images, and the forms.
const wchar_t* BoxClass();
const wchar_t* ImageClass();
const wchar_t* FormClass();

// Hands a message to the program's windows, with dialog navigation (Tab,
// Enter, Esc) for the forms.
void DispatchOne(MSG& msg);

} // namespace ksr::ui::win32
