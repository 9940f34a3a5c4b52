/*
 * Keeps the state of the controls that hold others and tells the peer what changed through Notify.
 * A page control finds its pages by picking the tab sheets out of its children, so it has no page
 * list to keep in step with the tree. It places the pages again when its size changes or a page
 * joins. Status bar panels are plain records in a vector, and the members that take a panel index
 * go through At for the range check.
 */
#include "ui/Containers.h"

#include "ui/Design.h"
#include "ui/Form.h"
#include "ui/IndexError.h"

namespace ksr::ui {

void TabSheet::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void TabSheet::TakeDesign(const design::ControlDesign& row) {
    SetCaption(row.Caption);
}

int PageControl::PageCount() const {
    int count = 0;
    for (Control* child : Children()) {
        count += dynamic_cast<TabSheet*>(child) ? 1 : 0;
    }
    return count;
}

TabSheet* PageControl::Page(int index) const {
    int i = 0;
    for (Control* child : Children()) {
        if (auto* sheet = dynamic_cast<TabSheet*>(child)) {
            // Only tab sheets advance i: with children sheet, button, sheet, Page(1) is the third
            // child.
            if (i++ == index) {
                return sheet;
            }
        }
    }
    // A negative index also ends here, since i starts at 0 and never matches it.
    ThrowIndexError(index);
}

void PageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount()) {
        ThrowIndexError(index);
    }
    if (activePage_ != index) {
        activePage_ = index;
        Notify(Change::ItemIndex);
    }
}

std::string PageControl::ShownCaption() const {
    // With no pages activePage_ is still 0 and Page(0) would throw, so the range is tested first.
    return activePage_ < PageCount() ? Page(activePage_)->Caption() : std::string{};
}

void PageControl::SizeChanged() {
    PlacePages();
}

void PageControl::ChildAdded(Control& child) {
    if (dynamic_cast<TabSheet*>(&child)) {
        // SetParent has already put the child in the list, so the loop reaches it; pages already
        // in place are left alone by SetBounds.
        PlacePages();
    }
}

void PageControl::PlacePages() {
    for (Control* child : Children()) {
        if (dynamic_cast<TabSheet*>(child)) {
            // A page control of 200 by 100 gives each page the place 4, 24 and the size 192 by 72.
            child->SetBounds(kPageLeft, kPageTop, Width() - kPageLeft - kPageRight,
                             Height() - kPageTop - kPageBottom);
        }
    }
}

void GroupBox::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void GroupBox::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetCaption(row.Caption);
}

void Panel::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void Panel::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetCaption(row.Caption);
}

void Panel::SetBevels(Bevel inner, Bevel outer, int width) {
    inner_ = inner;
    outer_ = outer;
    // A width of 0 or less becomes 1. Unlike the caption setters, this one notifies even when
    // nothing changed.
    bevelWidth_ = width < 1 ? 1 : width;
    Notify(Change::Style);
}

const StatusPanel& StatusBar::At(int index) const {
    if (index < 0 || index >= PanelCount()) {
        ThrowIndexError(index);
    }
    return panels_[static_cast<std::size_t>(index)];
}

void StatusBar::AddPanel(int width, std::string text) {
    panels_.push_back(StatusPanel{width, std::move(text)});
    Notify(Change::Panels);
}

int StatusBar::PanelWidth(int index) const {
    return At(index).Width;
}

void StatusBar::SetPanelWidth(int index, int width) {
    // Called for its range check alone: it throws before the unchecked access below.
    At(index);
    auto& panel = panels_[static_cast<std::size_t>(index)];
    if (panel.Width != width) {
        panel.Width = width;
        Notify(Change::Panels, index);
    }
}

// The reference lasts only until the panel's text is set again or AddPanel makes the vector move
// its storage.
const std::string& StatusBar::PanelText(int index) const {
    return At(index).Text;
}

void StatusBar::SetPanelText(int index, std::string text) {
    At(index);
    auto& panel = panels_[static_cast<std::size_t>(index)];
    if (panel.Text != text) {
        panel.Text = std::move(text);
        Notify(Change::Panels, index);
    }
}

void StatusBar::SizeChanged() {
    // The real bar reports sizes only once it has a window, that is once its
    // form was shown; before that nobody may rely on its panels.
    const Form* form = ParentForm();
    if (form && form->EverShown()) {
        Raise(OnResize);
    }
}

void StatusBar::FormFirstShown() {
    // Size changes before the first showing raised nothing, so this call stands in for them.
    Raise(OnResize);
}

} // namespace ksr::ui
