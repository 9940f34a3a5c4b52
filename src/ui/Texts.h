#pragma once
// Labels, the link label, the edit box and its up-down buttons.
#include "ui/Control.h"

#include <functional>
#include <string>

namespace ksr::ui {

enum class TextAlign { Left, Center, Right };

class Label : public Control {
public:
    Label();
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void TakeDesign(const design::ControlDesign& row) override;
    // An autosized label's window takes the size of its text; its design
    // bounds stay as they are.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TextAlign Alignment() const { return alignment_; }
    void SetAlignment(TextAlign alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
    bool autoSize_ = true;
    TextAlign alignment_ = TextAlign::Left;
    bool wordWrap_ = false;
};

// A label shown as a link: blue, underlined, hand cursor.
class LinkLabel : public Label {
public:
    LinkLabel();
    void UserClick();
    std::function<void()> OnClick;
};

// An edit box, read-only unless told otherwise: then only code writes its
// text. Setting the text from code raises nothing; what the user types
// raises OnChange.
class Edit : public Control {
public:
    Edit();
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The design's caption is the text.
    void TakeDesign(const design::ControlDesign& row) override;
    // Most characters shown; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The text as the user's typing left it (a character code page 932
    // cannot hold arrives as '?'); nothing while read-only.
    void UserEdit(std::string text);
    std::function<void()> OnChange;

private:
    std::string text_;
    int maxLength_ = 0;
    bool readOnly_ = true;
};

// Up-down buttons. The position stays within Min..Max and is written as
// decimal text into the associated edit box. Setting it from code raises
// nothing; a user's click that changes it raises OnClick afterwards.
class UpDown : public Control {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    // Clamps the position into the new range (no event).
    void SetRange(int min, int max);
    int Position() const { return position_; }
    // Clamped into Min..Max, then written into the edit box.
    void SetPosition(int position);
    Edit* Associate() const { return associate_; }
    // Writes the position into the edit box at once.
    void SetAssociate(Edit* edit);

    // One click on the up (true) or down (false) button. At the end of the
    // range it does nothing, unless the edit box shows another number than
    // the position: then the position goes into the box and OnClick runs.
    void UserUpDown(bool up);
    std::function<void()> OnClick;

private:
    void WriteText();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    Edit* associate_ = nullptr;
};

} // namespace ksr::ui
