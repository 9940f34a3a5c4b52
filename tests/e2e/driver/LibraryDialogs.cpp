/*
 * Drives the program's tabs, its name box and the common file dialog from outside, by window
 * messages. RunLibraryAction takes the arguments and calls one handler, which finds its window,
 * acts on it, waits for the visible outcome and prints it. Steps that fail or run out of time
 * throw Failure through Need, so a closing result line means the outcome was seen. Each wait gets
 * the full timeout anew, so an action of several steps can last longer than one timeout.
 */
#include "LibraryDialogs.h"

#include "Target.h"

#include <commctrl.h>

namespace e2e {
namespace {

// The file name box of the common dialogs: the combo box of the explorer
// style (cmb13), or the edit box of the older one (edt1).
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

// The failure text is built before the call even when the condition holds, so it must not rely on
// the condition having failed.
void Need(bool condition, const std::wstring& failure) {
    if (!condition) {
        throw Failure(failure);
    }
}

HWND MainOf(const Target& program) {
    HWND main = program.MainWindow(true);
    Need(main != nullptr, L"NO main window");
    return main;
}

// A page shown as a click on its tab shows it: TCM_SETCURFOCUS makes the
// tab control tell its parent (a notification sent from here would be
// dropped on the way).
void ShowTab(const Target& program, const std::wstring& name, int index, DWORD timeoutMs) {
    HWND tabs = FindControl(MainOf(program), name);
    Need(tabs != nullptr, L"NO control " + name);
    DWORD_PTR result = 0;
    // The return value tells whether the message was handled in time; what the tab control
    // answered is not used.
    Need(SendMessageTimeoutW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0, SMTO_NORMAL,
                             timeoutMs, &result) != 0,
         L"TIMEOUT tab " + name);
    const bool shown =
        WaitFor(timeoutMs, [&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == index; });
    Need(shown, L"TIMEOUT tab " + name + L" " + std::to_wstring(index));
    Print(L"TAB " + name + L" " + std::to_wstring(index));
}

// The program's name box: a form of its own holding the name's edit box.
HWND NameBox(const Target& program) {
    // The box is known by its NameEdit control, not by its caption or class.
    for (HWND window : program.TopLevelWindows()) {
        if (IsVisible(window) && FindControl(window, L"NameEdit")) {
            return window;
        }
    }
    return nullptr;
}

HWND FileDialog(const Target& program) {
    for (HWND window : program.TopLevelWindows()) {
        // This is the system's class for every standard dialog, message boxes included, so a file
        // name control is required as well.
        if (ClassOf(window) == L"#32770" && IsVisible(window) &&
            (GetDlgItem(window, kFileNameCombo) || GetDlgItem(window, kFileNameEdit))) {
            return window;
        }
    }
    return nullptr;
}

// The click is posted, not sent: a sent one would hold the driver until the program had finished
// handling it, modal dialogs included.
void Post(HWND control, const std::wstring& name) {
    Need(IsWindowEnabled(control) != FALSE, L"DISABLED " + name);
    Need(PostMessageW(control, BM_CLICK, 0, 0) != 0, L"FAILED post-click " + name);
}

// Waits for the box, prints what it shows, then types and presses as asked. A text of "-" leaves
// the name as it is, and a button of "-" leaves the box open for a later action.
void NameDialog(const Target& program, const std::wstring& text, const std::wstring& button,
                DWORD timeoutMs) {
    HWND box = nullptr;
    Need(WaitFor(timeoutMs, [&] { return (box = NameBox(program)) != nullptr; }),
         L"TIMEOUT waiting for the name box");
    HWND edit = FindControl(box, L"NameEdit");
    HWND reason = FindControl(box, L"Reason");
    Need(edit && reason, L"NO control NameEdit or Reason");
    Print(L"NAMEDLG caption=" + CaptionOf(box) + L" text=" + TextOf(edit, timeoutMs));
    if (text != L"-") {
        // Typed as a whole; the box hears of it as of a user's typing.
        DWORD_PTR result = 0;
        Need(SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                 SMTO_NORMAL, timeoutMs, &result) != 0,
             L"TIMEOUT typing the name");
        Print(L"NAMEDLG typed=" + TextOf(edit, timeoutMs));
    }
    if (button == L"-") {
        return;
    }
    // Checked before the lookup below, which would take any word other than ok for cancel.
    if (button != L"ok" && button != L"cancel") {
        throw Failure(L"BAD button " + button);
    }
    HWND pressed = FindControl(box, button == L"ok" ? L"OKBtn" : L"CancelBtn");
    Need(pressed != nullptr, L"NO button " + button);
    Post(pressed, button);
    std::wstring why;
    // Ends when the box is gone or gives a reason. The window is checked first, since the reason
    // can only be read while the box exists. A reason ends the wait at once, so an empty one
    // afterwards means the box closed.
    const bool answered = WaitFor(timeoutMs, [&] {
        if (!IsWindow(box) || !IsVisible(box)) {
            return true;
        }
        why = TextOf(reason, timeoutMs);
        return !why.empty();
    });
    Need(answered, L"TIMEOUT the name box neither closed nor said why");
    Print(why.empty() ? std::wstring(L"NAMEDLG closed") : L"NAMEDLG reason=" + why);
}

// A path of "-" only prints the caption, "cancel" closes the dialog, and anything else is typed as
// the file name and confirmed.
void FileDialogAction(const Target& program, const std::wstring& path, DWORD timeoutMs) {
    HWND dialog = nullptr;
    Need(WaitFor(timeoutMs, [&] { return (dialog = FileDialog(program)) != nullptr; }),
         L"TIMEOUT waiting for the file dialog");
    Print(L"FILEDLG caption=" + CaptionOf(dialog));
    if (path == L"-") {
        return;
    }
    if (path == L"cancel") {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    } else {
        // The explorer style is tried first; a combo box passes the text on to its own edit field.
        HWND name = GetDlgItem(dialog, kFileNameCombo);
        if (!name) {
            name = GetDlgItem(dialog, kFileNameEdit);
        }
        DWORD_PTR result = 0;
        Need(SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                                 SMTO_NORMAL, timeoutMs, &result) != 0,
             L"TIMEOUT typing the file name");
        // The same message the OK button sends its dialog when clicked, posted so that the driver
        // does not wait on its handling.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    }
    // Closing is the only sign of success: a dialog that refuses the name stays open and ends in
    // this timeout.
    Need(WaitFor(timeoutMs, [&] { return !IsWindow(dialog) || !IsVisible(dialog); }),
         L"TIMEOUT the file dialog stays open");
    Print(L"FILEDLG " + path);
}

} // namespace

bool RunLibraryAction(const std::wstring& action, const TakeArgument& take, const Target& program,
                      DWORD timeoutMs) {
    if (action == L"tab") {
        const std::wstring name = take();
        // The name has already been taken, so this is the second argument. Text that is no number
        // gives 0, the first tab.
        ShowTab(program, name, _wtoi(take().c_str()), timeoutMs);
    } else if (action == L"name-dialog") {
        const std::wstring text = take();
        NameDialog(program, text, take(), timeoutMs);
    } else if (action == L"file-dialog") {
        FileDialogAction(program, take(), timeoutMs);
    } else {
        // No argument has been taken at this point, so the caller can try the action elsewhere.
        return false;
    }
    return true;
}

} // namespace e2e
