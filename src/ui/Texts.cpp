/*
 * Holds the state behind labels, edit boxes and up-down buttons. Setters called from code store
 * the value and call Notify, while the User methods take input, check CanFocusInput and raise
 * events. An UpDown pushes its position into its Edit as text; nothing here turns that text back
 * into a position.
 */
#include "ui/Texts.h"

#include "ui/Design.h"

#include <algorithm>
#include <stdexcept>

namespace ksr::ui {

Label::Label() = default;

void Label::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void Label::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetCaption(row.Caption);
}

void Label::SetAutoSize(bool autoSize) {
    if (autoSize_ != autoSize) {
        autoSize_ = autoSize;
        Notify(Change::Style);
    }
}

void Label::SetAlignment(TextAlign alignment) {
    if (alignment_ != alignment) {
        alignment_ = alignment;
        Notify(Change::Style);
    }
}

void Label::SetWordWrap(bool wrap) {
    if (wordWrap_ != wrap) {
        wordWrap_ = wrap;
        Notify(Change::Style);
    }
}

LinkLabel::LinkLabel() = default;

void LinkLabel::UserClick() {
    if (CanFocusInput()) {
        Raise(OnClick);
    }
}

Edit::Edit() {
    SetColor(kClWindow);
}

void Edit::SetText(std::string text) {
    if (text_ != text) {
        // Stored before Notify, so if the window echoes the text back, UserEdit finds it equal and
        // raises nothing.
        text_ = std::move(text);
        Notify(Change::Caption);
    }
}

void Edit::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetText(row.Caption);
}

void Edit::SetMaxLength(int length) {
    // Clamped before the comparison, so -5 on an unlimited box counts as no change.
    length = std::max(length, 0);
    if (maxLength_ != length) {
        maxLength_ = length;
        Notify(Change::Style);
    }
}

void Edit::SetReadOnly(bool readOnly) {
    if (readOnly_ != readOnly) {
        readOnly_ = readOnly;
        Notify(Change::Style);
    }
}

void Edit::UserEdit(std::string text) {
    if (readOnly_ || !CanFocusInput() || text_ == text) {
        return;
    }
    // The window holds the text already: no change goes back to it.
    text_ = std::move(text);
    Raise(OnChange);
}

void UpDown::SetRange(int min, int max) {
    // Checked before either bound is stored: a refused range leaves the old one intact.
    if (min > max) {
        throw std::invalid_argument("UpDown: Min > Max");
    }
    min_ = min;
    max_ = max;
    Notify(Change::Style);
    // Needs both new bounds in place: position 80 under a new range 0..50 becomes 50, and the box
    // is rewritten.
    SetPosition(position_);
}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    WriteText();
    Notify(Change::Position);
}

void UpDown::SetAssociate(Edit* edit) {
    // The box is not owned, so it must outlive the association; null ends it. A box replaced here
    // keeps its last text.
    associate_ = edit;
    WriteText();
    Notify(Change::Style);
}

void UpDown::UserUpDown(bool up) {
    if (!CanFocusInput()) {
        return;
    }
    const int next = std::clamp(up ? position_ + 1 : position_ - 1, min_, max_);
    // At an end the click still counts while the box shows a number the
    // buttons cannot hold (put there from code): it brings the box back.
    if (next == position_ && (!associate_ || associate_->Text() == std::to_string(position_))) {
        return;
    }
    // With position and Max both 100 and "250" in the box, an up click gets here: the box returns
    // to "100".
    position_ = next;
    WriteText();
    Notify(Change::Position);
    Raise(OnClick);
}

void UpDown::WriteText() {
    if (associate_) {
        associate_->SetText(std::to_string(position_));
    }
}

} // namespace ksr::ui
