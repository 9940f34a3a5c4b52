#pragma once
// The driver's actions for the scheme library's page: its tab, the name box
// of the program's own, and the common file dialogs (Driver.cpp lists them):
//   tab NAME N                      TAB NAME N: page N shown, as a click on
//                                   its tab does
//   name-dialog TEXT|- ok|cancel|-  NAMEDLG caption=... text=...; TEXT typed
//                                   into the box, then the button pressed:
//                                   NAMEDLG closed, or NAMEDLG reason=...
//                                   while the box stays up over a name it
//                                   refuses
//   file-dialog PATH|cancel|-       FILEDLG caption=...; PATH typed as the
//                                   file name and OK pressed: FILEDLG PATH
// False for another action.
#include "Inspect.h"

#include <windows.h>

namespace e2e {

class Target;

bool RunLibraryAction(const std::wstring& action, const TakeArgument& take, const Target& program,
                      DWORD timeoutMs);

} // namespace e2e
