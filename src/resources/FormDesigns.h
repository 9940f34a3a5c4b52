#pragma once
// The designs of the forms.
#include "ui/Design.h"

namespace ksr::design {

extern const FormDesign kMainForm;
extern const FormDesign kExitDlg;
// Asked at start about a run that ended without keep or restore.
extern const FormDesign kRecoverDlg;
// Asks for the name of a scheme the library page makes or renames.
extern const FormDesign kSchemeNameDlg;
extern const FormDesign kAboutDlg;
extern const FormDesign kSelectTradingTool;

// The status bar's panels, left to right.
inline constexpr int kStatusPanelWidths[] = {200, 70};
// Outer size limit of the main window.
inline constexpr int kMainFormMaxWidth = 333;
inline constexpr int kMainFormMaxHeight = 333;

} // namespace ksr::design
