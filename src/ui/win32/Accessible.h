#pragma once
// The answer to a screen reader's question for a control's client object
// (internal to src/ui/win32).
#include "ui/Control.h"

#include <windows.h>

namespace ksr::ui::win32 {

// What WM_GETOBJECT with OBJID_CLIENT returns for the control's window: the
// system's object for it, named by the control's accessible name and
// described by its hint. 0 (the system answers as it would) when the
// accessibility functions cannot be had.
LRESULT AnswerClientObject(HWND window, const Control& control, WPARAM wParam);

} // namespace ksr::ui::win32
