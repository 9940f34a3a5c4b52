#pragma once
// The designs of the four forms: every control with its place (96-dpi pixels,
// relative to its parent's client area), caption, hint and enabled state at
// start. The forms bind their members to these rows by name.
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

struct FormDesign {
    const char* Name;
    const char* Caption;
    int ClientWidth;
    int ClientHeight;
    const ControlDesign* Controls;
    std::size_t Count;
};

extern const FormDesign kMainForm;
extern const FormDesign kExitDlg;
extern const FormDesign kAboutDlg;
extern const FormDesign kSelectTradingTool;

// The status bar's panels, left to right.
inline constexpr int kStatusPanelWidths[] = {200, 70};
// Outer size limit of the main window.
inline constexpr int kMainFormMaxWidth = 333;
inline constexpr int kMainFormMaxHeight = 333;

} // namespace ksr::design
