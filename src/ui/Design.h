#pragma once
// A form's design as data: every control with its place (96-dpi pixels,
// relative to its parent's client area), caption, hint and enabled state at
// start, and the names given for screen readers. The forms bind their
// members to these rows by name.
#include <cstddef>

namespace ksr::design {

struct ControlDesign {
    const char* Name;
    const char* Parent; // "" for the form itself
    int Left;
    int Top;
    int Width;
    int Height;
    const char* Caption; // caption or text; "" when none
    const char* Items;   // rows of a radio group or drop-down list, '\n' between
    const char* Hint;
    bool Enabled;
};

// The name a screen reader reads for a control whose caption and hint do
// not name it (a drop-down, a list, a picture button without a hint).
struct NameDesign {
    const char* Control;
    const char* Name;
};

struct FormDesign {
    const char* Name;
    const char* Caption;
    int ClientWidth;
    int ClientHeight;
    const ControlDesign* Controls;
    std::size_t Count;
    const NameDesign* Names;
    std::size_t NameCount;
};

} // namespace ksr::design
