#include "ui/Buttons.h"

#include "ui/Design.h"
#include "ui/Form.h"

#include <algorithm>

namespace ksr::ui {

void Button::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void Button::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetCaption(row.Caption);
}

void Button::SetDefault(bool isDefault) {
    if (default_ != isDefault) {
        default_ = isDefault;
        Notify(Change::Style);
    }
}

void Button::UserClick() {
    if (!CanFocusInput()) {
        return;
    }
    // The result is set before the handler runs, as the class library does,
    // so a handler may still change it.
    if (modalResult_ != kMrNone) {
        // Without a parent form the result goes nowhere, but OnClick is still raised.
        if (Form* form = ParentForm()) {
            form->SetModalResult(modalResult_);
        }
    }
    Raise(OnClick);
}

void BitmapButton::SetPicture(const ui::Picture& picture) {
    if (picture_ != picture) {
        picture_ = picture;
        Notify(Change::Picture);
    }
}

void BitmapButton::SetDisabledPicture(const ui::Picture& picture) {
    if (disabledPicture_ != picture) {
        disabledPicture_ = picture;
        Notify(Change::Picture);
    }
}

void BitmapButton::UserClick() {
    if (CanFocusInput()) {
        Raise(OnClick);
    }
}

void BitmapButton::UserMouseDown(const MouseEvent& event) {
    if (!CanFocusInput()) {
        return;
    }
    captured_ = true;
    if (OnMouseDown) {
        // The lambda holds its own copy of the handler, so one that reassigns OnMouseDown does not
        // destroy itself while running.
        Raise([handler = OnMouseDown, event] { handler(event); });
    }
}

void BitmapButton::UserMouseMove(const MouseEvent& event) {
    // While captured the moves come wherever the pointer is.
    if (!captured_ && !CanFocusInput()) {
        return;
    }
    if (OnMouseMove) {
        Raise([handler = OnMouseMove, event] { handler(event); });
    }
}

void BitmapButton::UserMouseUp(const MouseEvent& event) {
    // A release after a press passes even if the button was disabled meanwhile; otherwise
    // captured_ would stay set.
    if (!captured_ && !CanFocusInput()) {
        return;
    }
    captured_ = false;
    if (OnMouseUp) {
        Raise([handler = OnMouseUp, event] { handler(event); });
    }
}

void BitmapButton::UserCaptureLost() {
    if (!captured_) {
        return;
    }
    captured_ = false;
    Raise(OnCaptureLost);
}

void CheckBox::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void CheckBox::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetCaption(row.Caption);
}

void CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) {
        return;
    }
    checked_ = checked;
    Notify(Change::Checked);
    // Raised after the new state is stored, so the handler reads the new value.
    Raise(OnClick);
}

void CheckBox::UserClick() {
    if (!CanFocusInput()) {
        return;
    }
    checked_ = !checked_;
    Notify(Change::Checked);
    Raise(OnClick);
}

void RadioGroup::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void RadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The old index may not fit the new items. The selection is dropped without raising OnClick.
    itemIndex_ = -1;
    Notify(Change::ItemsReset);
}

void RadioGroup::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetCaption(row.Caption);
    SetItems(DesignRows(row.Items));
}

void RadioGroup::SetColumns(int columns) {
    if (columns < 1) {
        columns = 1;
    }
    if (columns_ != columns) {
        columns_ = columns;
        Notify(Change::Style);
    }
}

void RadioGroup::SetItemIndex(int index) {
    // With two items, 5 becomes 1 and -7 becomes -1; with none, every index becomes -1. The cast
    // keeps size minus one from wrapping when the list is empty.
    index = std::max(-1, std::min(index, static_cast<int>(items_.size()) - 1));
    if (itemIndex_ == index) {
        return;
    }
    itemIndex_ = index;
    Notify(Change::ItemIndex);
    Raise(OnClick);
}

void RadioGroup::UserSelect(int index) {
    // Unlike SetItemIndex, an index out of range is ignored, not clamped.
    if (!CanFocusInput() || index < 0 || index >= static_cast<int>(items_.size()) ||
        index == itemIndex_) {
        return;
    }
    itemIndex_ = index;
    Notify(Change::ItemIndex);
    Raise(OnClick);
}

} // namespace ksr::ui
