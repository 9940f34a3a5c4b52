#pragma once
// Push buttons, picture buttons, check boxes and radio groups.
//
// The class library's rules: setting a check box's Checked or a radio
// group's ItemIndex from code raises OnClick when the value changes; a user's
// action raises it too. User... methods do what the user's action does (the
// Win32 peer and the tests call them); they do nothing while the control
// cannot take input (disabled or hidden).
#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace ksr::ui {

class Button : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void TakeDesign(const design::ControlDesign& row) override;
    // Clicking sets the form's modal result to this when it is not 0.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Enter presses the default button, Esc the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    // Sets the form's modal result, then raises OnClick.
    void UserClick();
    std::function<void()> OnClick;

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
    int modalResult_ = kMrNone;
    bool default_ = false;
    bool cancel_ = false;
};

enum class MouseButton { Left, Right, Middle };

// A mouse event with the pointer's position in screen pixels.
struct MouseEvent {
    MouseButton Button = MouseButton::Left;
    int ScreenX = 0;
    int ScreenY = 0;
};

// A button that shows a picture only, with an optional second picture for
// its disabled look. While a mouse button is held on it, it keeps the mouse
// capture, so moves keep coming when the pointer leaves it.
class BitmapButton : public Control {
public:
    const ui::Picture& Picture() const { return picture_; }
    void SetPicture(const ui::Picture& picture);
    const ui::Picture& DisabledPicture() const { return disabledPicture_; }
    void SetDisabledPicture(const ui::Picture& picture);

    void UserClick();
    void UserMouseDown(const MouseEvent& event);
    void UserMouseMove(const MouseEvent& event);
    void UserMouseUp(const MouseEvent& event);
    // The capture of a press went elsewhere before the release (a box came
    // up, another window took the mouse): raises OnCaptureLost.
    void UserCaptureLost();
    // True between a mouse down and the mouse up or the loss of the capture.
    bool MouseCaptured() const { return captured_; }

    std::function<void()> OnClick;
    std::function<void(const MouseEvent&)> OnMouseDown;
    std::function<void(const MouseEvent&)> OnMouseMove;
    std::function<void(const MouseEvent&)> OnMouseUp;
    std::function<void()> OnCaptureLost;

private:
    ui::Picture picture_;
    ui::Picture disabledPicture_;
    bool captured_ = false;
};

class CheckBox : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void TakeDesign(const design::ControlDesign& row) override;
    bool Checked() const { return checked_; }
    // Raises OnClick when the value changes.
    void SetChecked(bool checked);
    // Toggles and raises OnClick.
    void UserClick();
    std::function<void()> OnClick;

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
    bool checked_ = false;
};

class RadioGroup : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const std::vector<std::string>& Items() const { return items_; }
    // Replaces the items; the selection becomes -1 (no event).
    void SetItems(std::vector<std::string> items);
    // The caption and the rows.
    void TakeDesign(const design::ControlDesign& row) override;
    int Columns() const { return columns_; }
    void SetColumns(int columns);

    // -1 (none) to Items().size() - 1.
    int ItemIndex() const { return itemIndex_; }
    // Raises OnClick when the value changes. An index outside -1..n-1 is
    // clamped into that range, as the class library does.
    void SetItemIndex(int index);
    // The user clicks item `index`: raises OnClick when it was not selected.
    void UserSelect(int index);
    std::function<void()> OnClick;

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
    std::vector<std::string> items_;
    int columns_ = 1;
    int itemIndex_ = -1;
};

} // namespace ksr::ui
