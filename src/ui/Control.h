#pragma once
// The base of every control: place, tree, common state and the peer.
//
// Places and sizes are 96-dpi design pixels relative to the parent's client
// area; a Win32 peer scales them to the monitor. Members of a form are owned
// by the form (they are its data members); the tree holds plain pointers, and
// a control that is destroyed leaves the tree. Text is code page 932.
#include "base/Colour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ksr::design {
struct ControlDesign;
} // namespace ksr::design

namespace ksr::ui {

class Control;
class Form;

// The class library's colour constants that the controls start with.
inline constexpr TColor kClBtnFace = static_cast<TColor>(0x8000000F); // COLOR_BTNFACE
inline constexpr TColor kClWindow = static_cast<TColor>(0x80000005);  // COLOR_WINDOW
inline constexpr TColor kClWhite = 0xFFFFFF;
inline constexpr TColor kClSilver = 0xC0C0C0;

// Modal results of the platform (IDOK ... IDNO).
inline constexpr int kMrNone = 0;
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;
inline constexpr int kMrYes = 6;
inline constexpr int kMrNo = 7;

struct Bounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Bounds& o) const {
        return Left == o.Left && Top == o.Top && Width == o.Width && Height == o.Height;
    }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

inline constexpr int kShiftJisCharset = 128; // SHIFTJIS_CHARSET
inline constexpr int kDefaultCharset = 1;    // DEFAULT_CHARSET

struct FontSpec {
    std::string Name = "Tahoma";
    int Height = -11; // design pixels; negative: character height
    bool Bold = false;
    bool Underline = false;
    int Charset = kDefaultCharset;

    // Point size at the design's 96 dpi, as the class library's Font.Size.
    int Size() const;
    void SetSize(int points);

    bool operator==(const FontSpec& o) const {
        return Name == o.Name && Height == o.Height && Bold == o.Bold && Underline == o.Underline &&
               Charset == o.Charset;
    }
    bool operator!=(const FontSpec& o) const { return !(*this == o); }
};

// A picture: a resource of the executable (bitmap or icon, by number) or an
// icon handle that someone else owns.
struct Picture {
    enum class Kind { None, Bitmap, Icon, IconHandle };
    Kind Type = Kind::None;
    int ResourceId = 0;
    std::uintptr_t Handle = 0;

    static Picture None() { return {}; }
    static Picture Bitmap(int id) { return {Kind::Bitmap, id, 0}; }
    static Picture Icon(int id) { return {Kind::Icon, id, 0}; }
    static Picture FromIconHandle(std::uintptr_t icon) {
        return icon ? Picture{Kind::IconHandle, 0, icon} : Picture{};
    }
    bool Empty() const { return Type == Kind::None; }
    bool operator==(const Picture& o) const {
        return Type == o.Type && ResourceId == o.ResourceId && Handle == o.Handle;
    }
    bool operator!=(const Picture& o) const { return !(*this == o); }
};

// What changed in a control's state; the peer reads the new state back from
// the control. Index-carrying changes name the row or panel.
enum class Change {
    Bounds,
    Enabled,
    Visible,
    Hint,
    ShowHint, // the form's switch
    Caption,  // caption or text
    Color,
    Font,
    TabOrder,
    Checked,
    ItemIndex,
    ItemsReset,   // every row may have changed
    ItemInserted, // index: the new row
    ItemChanged,  // index: text, colour or mark of a row
    Picture,
    Position, // up-down
    Panels,   // status bar panels (count, widths or texts)
    Surface,  // the image's drawing surface
    Style,    // kind-specific look: default button, bevels, alignment...
    Repaint,
    Name, // the name given for screen readers
};

// The real counterpart of a control. Peers never change the control's state
// except through the control's User... methods.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Changed(Change what, int index) = 0;
    // The window handle as an integer.
    virtual std::uintptr_t Handle() const = 0;
};

class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // What the program does in this control's events, for the error box
    // should one of them meet a fault of the program: a sentence of the
    // string table that names the file worked on. Asked as an event begins;
    // a control without one takes its parent's.
    void SetErrorWork(std::function<std::string()> work) { errorWork_ = std::move(work); }
    std::string ErrorWork() const;

    // Becomes the last child of parent (the end of its tab order). If the
    // parent's form already has real windows, this control gets one too.
    void SetParent(Control* parent);
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }
    // The form at the top of the tree, or null.
    Form* ParentForm();
    // Position among the parent's children, which is the tab order.
    int TabOrder() const;
    void SetTabOrder(int position);

    const ui::Bounds& Bounds() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);
    virtual int Left() const { return bounds_.Left; }
    virtual int Top() const { return bounds_.Top; }
    virtual int Width() const { return bounds_.Width; }
    virtual int Height() const { return bounds_.Height; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // True when the user can reach the control: it and every parent below
    // the form are enabled and visible. User... methods do nothing otherwise.
    bool CanFocusInput() const;

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    // Hints are switched for the whole form at once.
    bool ShowHint() const;

    // What a screen reader calls the control: the name it was given, else
    // the caption it shows, else its hint, else the name of the control
    // that holds it (a group's caption names a drop-down in it, a form's
    // caption what lies on it bare).
    std::string AccessibleName() const;
    void SetAccessibleName(std::string name);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // The control's own font when it has one, else its parent's.
    const FontSpec& Font() const;
    void SetFont(const FontSpec& font);
    bool HasOwnFont() const { return ownFont_ != nullptr; }

    // Asks the peer to draw the control again.
    void Repaint();

    // Takes its place and what it shows from its row of a form's design:
    // the kinds that show a caption, a text or rows take those too.
    virtual void TakeDesign(const design::ControlDesign& row);

    ControlPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<ControlPeer> peer);
    // Window handle as an integer; 0 headless.
    std::uintptr_t Handle() const { return peer_ ? peer_->Handle() : 0; }

protected:
    // A design row's rows ('\n' between them).
    static std::vector<std::string> DesignRows(const char* rows);
    // The caption the control shows, for the kinds that show one; empty for
    // the others (an edit box's text is its value, not its name).
    virtual std::string ShownCaption() const { return {}; }
    void Notify(Change what, int index = -1);
    // Runs a handler through the dispatcher (a copy, so a handler may replace
    // itself).
    void Raise(const std::function<void()>& handler) const;
    // Called after a change of width or height.
    virtual void SizeChanged() {}
    // Called when the form is shown for the first time.
    virtual void FormFirstShown() {}
    // Called after a child joined this control.
    virtual void ChildAdded(Control& /*child*/) {}

private:
    friend class Form;
    void NotifyTree(Change what);
    void ForEach(const std::function<void(Control&)>& action);

    std::string name_;
    std::function<std::string()> errorWork_;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    ui::Bounds bounds_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string hint_;
    std::string accessibleName_;
    TColor color_ = kClBtnFace;
    std::unique_ptr<FontSpec> ownFont_;
    bool showHint_ = true; // read on forms only
    std::unique_ptr<ControlPeer> peer_;
};

} // namespace ksr::ui
