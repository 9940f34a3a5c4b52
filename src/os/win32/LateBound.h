#pragma once
// System functions that start-up does not need, found on their first use:
// shell32, ole32, comdlg32 and version (with what they load in turn) serve
// only the folder browser, the About box and its link and the colour dialog,
// which most runs never open, so no start loads them for nothing.
#include <windows.h>

namespace ksr {

// The function, or nullptr when its DLL or the function is not there. Only
// the system folder is searched, so no DLL beside the program is taken.
template <class Function> Function* LateBound(const wchar_t* dll, const char* name) {
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    // Through the one function type every function pointer may pass.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// OLE on this thread from the first call on: the folder browser in its new
// style and the shell's handlers need it. False when it could not be had.
bool EnsureOle();
// Ends what EnsureOle began; called once, when the program ends.
void EndOle();

} // namespace ksr
