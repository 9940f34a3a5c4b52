/*
 * Holds the tree of controls and the state they share, and passes changes on to the peer. Most
 * setters return early on an equal value, store the new one and only then call Notify, because the
 * peer reads the state back from the control. Font, ErrorWork and AccessibleName are answered by
 * walking up the parents until one has a value. SetParent ties the tree to the peers: it drops the
 * old ones before a move and makes new ones when the new parent has one.
 */
#include "ui/Control.h"

#include "base/Dpi.h"
#include "base/Integers.h"
#include "ui/Design.h"
#include "ui/Dispatch.h"
#include "ui/Form.h"

#include <algorithm>
#include <string_view>

namespace ksr::ui {

int FontSpec::Size() const {
    return -MulDiv(Height, 72, kDesignDpi);
}

void FontSpec::SetSize(int points) {
    // 9 points at 96 dpi give -12, and Size turns -12 back into 9.
    Height = -MulDiv(points, kDesignDpi, 72);
}

Control::Control() = default;

Control::~Control() {
    // The window goes first, while the tree is still whole; the peer stops
    // listening to its window before destroying it.
    peer_.reset();
    // Children are detached, not deleted, as others own them; one destroyed later finds no parent
    // and leaves this dead list alone.
    for (Control* child : children_) {
        child->parent_ = nullptr;
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

namespace {

// Children come first, so no peer is destroyed while a control below it still has one.
void DropPeers(Control& control) {
    for (Control* child : control.Children()) {
        DropPeers(*child);
    }
    control.SetPeer(nullptr);
}

// The parent's peer is made before its children's, so it is there when theirs are created. Peers
// that exist already are kept.
void MakePeers(Control& control, Platform& platform) {
    if (!control.Peer()) {
        control.SetPeer(platform.CreatePeer(control));
    }
    for (Control* child : control.Children()) {
        MakePeers(*child, platform);
    }
}

} // namespace

void Control::SetParent(Control* parent) {
    // Setting the same parent again keeps the place in the tab order.
    if (parent_ == parent) {
        return;
    }
    if (peer_) {
        DropPeers(*this);
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (!parent) {
        return;
    }
    parent->children_.push_back(this);
    // Runs before the peers are made, so a tab sheet already has its page bounds when its peer is
    // created.
    parent->ChildAdded(*this);
    if (parent->Peer()) {
        if (Platform* platform = Application::GetPlatform()) {
            MakePeers(*this, *platform);
        }
    }
}

Form* Control::ParentForm() {
    for (Control* c = this; c; c = c->parent_) {
        if (auto* form = dynamic_cast<Form*>(c)) {
            return form;
        }
    }
    return nullptr;
}

int Control::TabOrder() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Control::SetTabOrder(int position) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    // This control is in the list, so last is at least 0 and the clamp range is valid.
    position = std::clamp(position, 0, last);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The position counts in the list without this control: moving A to 2 in A, B, C leaves B, C,
    // and inserting at 2 gives B, C, A.
    siblings.insert(siblings.begin() + position, this);
    Notify(Change::TabOrder);
}

void Control::SetBounds(int left, int top, int width, int height) {
    const ui::Bounds next{left, top, width, height};
    if (next == bounds_) {
        return;
    }
    // Compared before bounds_ is overwritten; a mere move notifies the peer but does not call
    // SizeChanged.
    const bool resized = next.Width != bounds_.Width || next.Height != bounds_.Height;
    bounds_ = next;
    Notify(Change::Bounds);
    if (resized) {
        SizeChanged();
    }
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        Notify(Change::Enabled);
    }
}

void Control::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Notify(Change::Visible);
    }
}

bool Control::CanFocusInput() const {
    for (const Control* c = this; c; c = c->parent_) {
        // Tested before the form check below, so a disabled form blocks its controls although a
        // hidden one does not.
        if (!c->enabled_) {
            return false;
        }
        // A form's own visibility is the modal loop's business, not the
        // control's: tests drive forms that were never shown.
        if (dynamic_cast<const Form*>(c)) {
            break;
        }
        if (!c->visible_) {
            return false;
        }
    }
    return true;
}

void Control::SetHint(std::string hint) {
    if (hint_ != hint) {
        hint_ = std::move(hint);
        Notify(Change::Hint);
    }
}

std::string Control::AccessibleName() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->accessibleName_.empty()) {
            return c->accessibleName_;
        }
        if (std::string caption = c->ShownCaption(); !caption.empty()) {
            return caption;
        }
        if (!c->hint_.empty()) {
            return c->hint_;
        }
    }
    return {};
}

void Control::SetAccessibleName(std::string name) {
    if (accessibleName_ != name) {
        accessibleName_ = std::move(name);
        Notify(Change::Name);
    }
}

bool Control::ShowHint() const {
    const Control* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    // Only the topmost control's flag counts; those of the controls below it are ignored.
    return top->showHint_;
}

void Control::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
        Notify(Change::Color);
    }
}

const FontSpec& Control::Font() const {
    static const FontSpec standard;
    for (const Control* c = this; c; c = c->parent_) {
        if (c->ownFont_) {
            return *c->ownFont_;
        }
    }
    return standard;
}

void Control::SetFont(const FontSpec& font) {
    // Compared with the own font only: setting a font equal to the inherited one still makes it
    // this control's own, and later changes of the parent's font no longer reach it.
    if (ownFont_ && *ownFont_ == font) {
        return;
    }
    // Replaces the object, so a reference got earlier from Font() may dangle after this.
    ownFont_ = std::make_unique<FontSpec>(font);
    // The whole subtree is told, since descendants without a font of their own show this one.
    NotifyTree(Change::Font);
}

void Control::Repaint() {
    Notify(Change::Repaint);
}

void Control::SetPeer(std::unique_ptr<ControlPeer> peer) {
    peer_ = std::move(peer);
}

void Control::Notify(Change what, int index) {
    if (peer_) {
        peer_->Changed(what, index);
    }
}

void Control::Raise(const std::function<void()>& handler) const {
    if (handler) {
        const std::function<void()> copy = handler;
        // Dispatch asks for the work text before the handler runs, and only at the outermost
        // level; in a nested call the lambda is not used and exceptions pass through to the outer
        // handler.
        Dispatch(copy, [this] { return ErrorWork(); });
    }
}

std::string Control::ErrorWork() const {
    for (const Control* c = this; c; c = c->parent_) {
        // The nearest control with a function decides, even if its text is empty.
        if (c->errorWork_) {
            return c->errorWork_();
        }
    }
    return {};
}

void Control::NotifyTree(Change what) {
    ForEach([what](Control& c) { c.Notify(what); });
}

void Control::ForEach(const std::function<void(Control&)>& action) {
    action(*this);
    // A copy: an action may add or remove controls.
    const std::vector<Control*> children = children_;
    // The copy is taken after the action ran on this control, so children it added here are
    // visited too. It protects the loop, not the controls: an action must not destroy a sibling
    // still to come.
    for (Control* child : children) {
        child->ForEach(action);
    }
}

void Control::TakeDesign(const design::ControlDesign& row) {
    SetBounds(row.Left, row.Top, row.Width, row.Height);
}

std::vector<std::string> Control::DesignRows(const char* rows) {
    std::vector<std::string> lines;
    std::string_view rest(rows);
    if (rest.empty()) {
        return lines;
    }
    for (;;) {
        const auto nl = rest.find('\n');
        // On the last row nl is npos and substr takes all that is left. "A\nB" gives two rows,
        // "A\n" gives "A" and an empty one, and an empty string gives none.
        lines.emplace_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) {
            return lines;
        }
        rest.remove_prefix(nl + 1);
    }
}

} // namespace ksr::ui
