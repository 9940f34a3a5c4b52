#pragma once
// The Win32 side of the widget layer.
#include "ui/Form.h"

#include <string>

namespace ksr::ui::win32 {

// Makes the process per-monitor DPI aware (v2) unless its manifest did,
// loads the common controls, installs the error box (a message box with the
// program's `errorCaption`, code page 932) and the platform that gives every
// form real windows when it is created or shown. Call once at start, before
// any form is created.
void Install(const std::string& errorCaption);

// Creates the real windows of a form and its controls now (Form::Create and
// Form::Show do it on their own once Install has run).
void AttachPeers(Form& form);

} // namespace ksr::ui::win32
