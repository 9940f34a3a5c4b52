// The common file dialogs: a file to open, a file to save.
#include "os/win32/BoxOwner.h"
#include "os/win32/LateBound.h"
#include "os/win32/WideText.h"
#include "os/win32/Win32Ports.h"

// windows.h first: the other headers of the platform build on it.
#include <windows.h>

#include <commdlg.h>

namespace ksr {
namespace {

// The filter as the dialogs take it: every '|' a NUL, and one more at the
// end.
std::wstring FilterOf(const std::string& filter) {
    std::wstring wide = Wide(filter);
    for (wchar_t& c : wide) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    wide.push_back(L'\0');
    return wide;
}

using FileDialogFn = BOOL WINAPI(OPENFILENAMEW*);

std::optional<std::string> RunFileDialog(FileDialogFn* run, const FileChoice& choice, DWORD flags) {
    if (run == nullptr) {
        return std::nullopt;
    }
    const std::wstring title = Wide(choice.Title);
    const std::wstring filter = FilterOf(choice.Filter);
    const std::wstring folder = Wide(choice.Folder);
    const std::wstring extension = Wide(choice.Extension);
    // Long paths as the system's own dialogs give them.
    std::wstring path(32768, L'\0');
    const std::wstring name = Wide(choice.Name);
    name.copy(path.data(), std::min(name.size(), path.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = BoxOwner();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The program's current folder stays where it was: the folder browser's
    // root "\" is read against it.
    dialog.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    const TaskWindowsDisabled disabled(dialog.hwndOwner);
    if (!run(&dialog)) {
        return std::nullopt;
    }
    return Narrow(path.c_str(), wcsnlen(path.c_str(), path.size()));
}

} // namespace

std::optional<std::string> Win32Dialogs::ChooseFileToOpen(const FileChoice& choice) {
    static auto* open = LateBound<FileDialogFn>(L"comdlg32.dll", "GetOpenFileNameW");
    return RunFileDialog(open, choice, OFN_FILEMUSTEXIST);
}

std::optional<std::string> Win32Dialogs::ChooseFileToSave(const FileChoice& choice) {
    static auto* save = LateBound<FileDialogFn>(L"comdlg32.dll", "GetSaveFileNameW");
    return RunFileDialog(save, choice, OFN_OVERWRITEPROMPT);
}

} // namespace ksr
