// ksr-driver: drives KSR.exe through its real windows for the end-to-end
// scenarios. Actions run in the order given; each prints what it read, one
// UTF-8 line, and the first that fails or times out ends the driver with
// exit code 1 (2 for a wrong command line).
//
//   ksr-driver [--exe PATH|-] [--timeout MS] ACTION [ARGS]...
//
// --exe names the program under test by the Windows path of its executable
// (every scenario runs its own copy); without it, or with "-", any process
// will do. --timeout bounds each wait that follows (default 10000 ms).
// Controls are named by their design names ("ToolBar", "WindowStyle:0" for
// item 0 of a radio group). Run it without arguments for the actions.
#include "Inspect.h"
#include "LibraryDialogs.h"
#include "Screenshot.h"
#include "Standalone.h"
#include "Target.h"

#include <algorithm>
#include <commctrl.h>
#include <cwchar>
#include <memory>
#include <shlobj.h>
#include <string>
#include <vector>

namespace e2e {
namespace {

// The dialogs are found by these captions, handed to Target::Form, so a caption changed in the
// program must be changed here too or the wait for that dialog times out.
constexpr wchar_t kExitCaption[] = L"終了方法を選んでください";
constexpr wchar_t kSelectCaption[] = L"トレーディングツールを選択してください。";
constexpr wchar_t kRecoverCaption[] = L"前回の作業が終わっていません";
constexpr wchar_t kAboutCaption[] = L"バージョン情報";

// Kept apart from Failure so that wmain can answer with the usage text and exit code 2. It can be
// thrown half way through a command line, because arguments are not checked ahead: the actions
// before the wrong one have already run.
class UsageError : public std::runtime_error {
public:
    UsageError() : std::runtime_error("usage") {}
};

// Reads the command line as a small program. One cursor, next_, moves over args_; Run takes a
// word, and the branch for that word takes as many arguments as it needs through Take. No window
// handle is kept between actions: each action looks its windows up again through Program(), so the
// program may close and reopen them in between.
class Driver {
public:
    Driver(int argc, wchar_t** argv) : args_(argv + 1, argv + argc) {}

    // Options are handled in the same loop as actions, so they can stand between them and hold
    // from there on: in "--timeout 500 wait-main --timeout 2000 wait-exit" the first wait gets 500
    // ms and the second 2000.
    void Run() {
        while (next_ < args_.size()) {
            const std::wstring action = Take();
            if (action == L"--exe") {
                const std::wstring exe = Take();
                // "-" becomes the empty path, the same Target the driver starts with, so a later
                // "--exe -" undoes an earlier choice.
                target_ = std::make_unique<Target>(exe == L"-" ? L"" : FullPath(exe));
            } else if (action == L"--timeout") {
                timeoutMs_ = static_cast<DWORD>(std::wcstoul(Take().c_str(), nullptr, 10));
            } else {
                Act(action);
            }
        }
    }

private:
    // Runs one action to its end before the next word is looked at. A failed step throws out of
    // here, which is what stops the actions that follow.
    void Act(const std::wstring& action) {
        if (action == L"wait-main") {
            Need(WaitFor(timeoutMs_, [&] { return Program().MainWindow(true) != nullptr; }),
                 L"TIMEOUT wait-main");
            Print(L"MAIN visible");
        } else if (action == L"main-visible") {
            Print(std::wstring(L"MAIN visible=") + (Program().MainWindow(true) ? L"1" : L"0"));
        } else if (action == L"status") {
            Print(L"STATUS " + StatusText());
        } else if (action == L"wait-status") {
            WaitStatus(Take());
        } else if (action == L"click") {
            Click(Take(), true);
        } else if (action == L"post-click") {
            Click(Take(), false);
        } else if (action == L"state") {
            const std::wstring name = Take();
            Print(L"STATE " + name + L" " + StateText(name));
        } else if (action == L"wait-state") {
            // The first argument goes into a local before the second is taken. Two Take() calls in
            // one argument list could run in either order and swap the name with the state.
            const std::wstring name = Take();
            WaitState(name, Take());
        } else if (action == L"rect") {
            const std::wstring name = Take();
            RECT r{};
            GetWindowRect(Control(name), &r);
            Print(L"RECT " + name + L" " + std::to_wstring(r.left) + L" " + std::to_wstring(r.top) +
                  L" " + std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
        } else if (action == L"exit-dialog") {
            ExitDialog(Take());
        } else if (action == L"recover-dialog") {
            RecoverDialog(Take());
        } else if (action == L"msgbox") {
            MessageBoxAction(Take());
        } else if (action == L"select") {
            const std::wstring pick = Take();
            SelectDialog(pick, Take());
        } else if (action == L"browse") {
            const std::wstring path = Take();
            Browse(path, Take());
        } else if (action == L"about") {
            About(Take());
        } else if (action == L"ping") {
            Ping(static_cast<DWORD>(std::wcstoul(Take().c_str(), nullptr, 10)));
        } else if (action == L"windows") {
            for (HWND window : Program().TopLevelWindows()) {
                if (IsVisible(window)) {
                    Print(L"WINDOW class=" + ClassOf(window) + L" caption=" + CaptionOf(window));
                }
            }
        } else if (action == L"wait-exit") {
            // Asks about processes rather than windows, since a program can go on working after
            // its last window has closed.
            Need(WaitFor(timeoutMs_, [&] { return Program().Processes().empty(); }),
                 L"TIMEOUT wait-exit");
            Print(L"EXITED");
        } else if (action == L"kill-under") {
            KillUnder(Take());
        } else if (action == L"hold-hotkey") {
            HoldHotKey(static_cast<DWORD>(std::wcstoul(Take().c_str(), nullptr, 10)));
        } else if (action == L"screenshot") {
            const std::wstring file = Take();
            Need(SaveScreenBmp(file), L"FAILED screenshot " + file);
            Print(L"SHOT " + file);
        } else if (action == L"anchor") {
            Anchor(static_cast<DWORD>(std::wcstoul(Take().c_str(), nullptr, 10)));
        } else if (action == L"check-window") {
            Need(CanShowWindow(), L"FAILED to show a window");
            Print(L"WINDOW ok");
        } else if (action == L"select-row" || action == L"post-select-row") {
            const std::wstring name = Take();
            SelectRow(name, _wtoi(Take().c_str()), action == L"select-row");
        } else if (action == L"dblclick-row") {
            const std::wstring name = Take();
            DoubleClickRow(name, _wtoi(Take().c_str()));
        } else if (action == L"rows") {
            PrintRows(Take());
        } else if (action == L"text") {
            const std::wstring name = Take();
            Print(L"TEXT " + name + L" " + TextOf(Control(name), timeoutMs_));
        } else if (action == L"updown") {
            const std::wstring name = Take();
            UpDownPress(name, Take());
        } else if (action == L"key") {
            // A key pressed on a control as the keyboard sends it (the
            // control need not have the focus): up, down, home, end.
            const std::wstring name = Take();
            PressKey(name, Take());
        } else if (action == L"drop-down") {
            // The list of a drop-down shown or hidden, as its arrow does.
            const std::wstring name = Take();
            ShowDropDown(name, Take());
        } else if (action == L"colour-dialog") {
            ColourDialog(Take());
        } else if (action == L"minimize") {
            ShowWindowAsync(Main(), SW_MINIMIZE);
            // ShowWindowAsync returns without waiting for the program's thread, so the minimised
            // state has to be watched for before it is reported.
            Need(WaitFor(timeoutMs_, [&] { return IsIconic(Main()) != FALSE; }),
                 L"TIMEOUT minimize");
            Print(L"MINIMIZED");
        } else if (action == L"foreground") {
            // Which of the program's windows is active, if any.
            HWND active = GetForegroundWindow();
            std::wstring which = L"other";
            // Compared with the main window first, then with the program's other top-level
            // windows, which are reported by class. "other" therefore covers both another
            // program's window and no foreground window at all.
            if (active == Main()) {
                which = L"main";
            } else {
                const auto mine = Program().TopLevelWindows();
                if (std::find(mine.begin(), mine.end(), active) != mine.end()) {
                    which = ClassOf(active);
                }
            }
            Print(L"FOREGROUND " + which + L" main-enabled=" +
                  (IsWindowEnabled(Main()) ? L"1" : L"0"));
        } else if (action == L"wait-front") {
            // Not minimised and the foreground window, as a second start
            // of the program leaves the first one.
            HWND main = nullptr;
            // `main` lives outside the lambda so that the failure text can tell which condition
            // was missing at the last look. The wait is finished before Need is called, because
            // the text depends on what it found.
            const bool front = WaitFor(timeoutMs_, [&] {
                main = Program().MainWindow(true);
                return main && !IsIconic(main) && GetForegroundWindow() == main;
            });
            Need(front, std::wstring(L"TIMEOUT wait-front, iconic=") +
                            (main && IsIconic(main) ? L"1" : L"0") + L" foreground=" +
                            (main && GetForegroundWindow() == main ? L"1" : L"0"));
            Print(L"FRONT main");
        } else if (action == L"msgbox-owner") {
            HWND box = nullptr;
            Need(WaitFor(timeoutMs_,
                         [&] { return (box = Program().MessageBoxWindow()) != nullptr; }),
                 L"TIMEOUT waiting for a message box");
            // The owner, not the parent, is what ties a message box to a window: the owned box
            // stays above its owner.
            Print(std::wstring(L"OWNER ") +
                  (GetWindow(box, GW_OWNER) == Main() ? L"main" : L"other"));
        } else if (action == L"sleep") {
            Sleep(static_cast<DWORD>(std::wcstoul(Take().c_str(), nullptr, 10)));
        } else if (!RunInspection(
                       action, [this] { return Take(); },
                       [this](const std::wstring& which) { return FormNamed(which); }) &&
                   !RunLibraryAction(
                       action, [this] { return Take(); }, Program(), timeoutMs_)) {
            throw UsageError();
        }
    }

    // A form by its short name; the dialogs must be showing.
    HWND FormNamed(const std::wstring& which) const {
        // The main window must be there already, while a dialog is waited for up to the time
        // limit. An unknown short name is a usage error and is found out before any waiting.
        if (which == L"main") {
            return Main();
        }
        const wchar_t* caption = which == L"about"     ? kAboutCaption
                                 : which == L"exit"    ? kExitCaption
                                 : which == L"recover" ? kRecoverCaption
                                 : which == L"select"  ? kSelectCaption
                                                       : nullptr;
        if (!caption) {
            throw UsageError();
        }
        return WaitForm(caption, which);
    }

    // The only place where next_ moves. Running out of words means an action lacks an argument, so
    // it ends in a usage error and not in a failure of the program under test.
    std::wstring Take() {
        if (next_ >= args_.size()) {
            throw UsageError();
        }
        return args_[next_++];
    }

    // Both arguments are evaluated before the call, in no fixed order, and the text is built even
    // when the condition holds. A text that reports what a wait last saw must therefore be put
    // together after that wait, as WaitStatus and WaitState do.
    static void Need(bool condition, const std::wstring& failure) {
        if (!condition) {
            throw Failure(failure);
        }
    }

    // The dereference needs no check: target_ starts out with a Target and is only ever replaced
    // by another.
    const Target& Program() const { return *target_; }

    // Looked up anew on every call and failing at once when there is none. An action that may run
    // before the window appears has to wait for it first, or test MainWindow itself as WaitStatus
    // does.
    HWND Main() const {
        HWND main = Program().MainWindow(true);
        Need(main != nullptr, L"NO main window");
        return main;
    }

    // Searches the main window only. Controls of a dialog are found with FindControl on the
    // dialog's own handle.
    HWND Control(const std::wstring& name) const {
        HWND control = FindControl(Main(), name);
        Need(control != nullptr, L"NO control " + name);
        return control;
    }

    // The lambda stores the form it finds, so the handle returned is the one that ended the wait
    // and no second lookup can miss it.
    HWND WaitForm(const wchar_t* caption, const std::wstring& what) const {
        HWND form = nullptr;
        Need(WaitFor(timeoutMs_, [&] { return (form = Program().Form(caption, true)) != nullptr; }),
             L"TIMEOUT waiting for " + what);
        return form;
    }

    // A closed form may be destroyed or only hidden, and either counts as gone. IsWindow is asked
    // first because the handle may no longer name a window.
    void WaitHidden(HWND window, const std::wstring& what) const {
        Need(WaitFor(timeoutMs_, [&] { return !IsWindow(window) || !IsVisible(window); }),
             L"TIMEOUT " + what + L" stays open");
    }

    // The user's click: a push, a check box or a radio item turns into the
    // control's own notification to the program's peer. Sent with a time
    // limit when the caller waits for the handler; posted when the handler
    // opens a modal window and would not return.
    void Press(HWND control, const std::wstring& name, bool wait) const {
        // A message reaches a disabled window as well, while a user's click would not, so without
        // this check a scenario could press what the user cannot.
        Need(IsWindowEnabled(control) != FALSE, L"DISABLED " + name);
        if (wait) {
            DWORD_PTR result = 0;
            // A return of 0 means that the call failed or the time ran out. The button's own
            // result is not looked at, so success says only that the click has been handled.
            Need(SendMessageTimeoutW(control, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs_, &result) !=
                     0,
                 L"TIMEOUT click " + name);
        } else {
            Need(PostMessageW(control, BM_CLICK, 0, 0) != 0, L"FAILED post-click " + name);
        }
    }

    void Click(const std::wstring& name, bool wait) const {
        Press(Control(name), name, wait);
        Print((wait ? L"CLICKED " : L"POSTED ") + name);
    }

    std::wstring StatusText() const {
        // The common control messages lie above WM_USER, where Windows does not carry pointers
        // from one process to another. The bar can write only to memory of its own process, so the
        // text goes into a RemoteBuffer there and is then read back.
        HWND bar = Control(L"StatusBar");
        DWORD_PTR length = 0;
        Need(SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, 0, 0, SMTO_NORMAL, timeoutMs_, &length) !=
                 0,
             L"TIMEOUT status");
        // The low word holds the length in characters without the terminator; the high word holds
        // how the text is drawn and must not be counted.
        const std::size_t chars = LOWORD(length);
        // Room for the terminator that the bar writes: for 5 characters 12 bytes are set aside,
        // and the 10 bytes of text are read back.
        RemoteBuffer buffer(bar, (chars + 1) * sizeof(wchar_t));
        DWORD_PTR ignored = 0;
        Need(SendMessageTimeoutW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer.Address()),
                                 SMTO_NORMAL, timeoutMs_, &ignored) != 0,
             L"TIMEOUT status");
        std::wstring text(chars, L'\0');
        buffer.Read(0, text.data(), chars * sizeof(wchar_t));
        return text;
    }

    // "*" waits for any text.
    void WaitStatus(const std::wstring& wanted) const {
        std::wstring last;
        const bool found = WaitFor(timeoutMs_, [&] {
            // Without this test StatusText would throw "NO main window" and end the wait, so
            // wait-status could not be used while the program is still starting.
            if (!Program().MainWindow(true)) {
                return false;
            }
            last = StatusText();
            return wanted == L"*" ? !last.empty() : last == wanted;
        });
        Need(found, L"TIMEOUT wait-status, last: " + last);
        Print(L"STATUS " + last);
    }

    // A row chosen as the user does: the selection, then the notification
    // that the parent gets from the control (sent with a time limit, or
    // posted when the handler opens a modal window).
    void SelectRow(const std::wstring& name, int row, bool wait) const {
        HWND control = Control(name);
        Need(IsWindowEnabled(control) != FALSE, L"DISABLED " + name);
        const bool combo = IsCombo(control);
        // Setting the selection by message does not notify the parent, hence the WM_COMMAND below.
        // A row of -1 clears the selection, but the control answers that with the error value too,
        // so it ends here as a missing row.
        Need(SendMessageW(control, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row),
                          0) != (combo ? CB_ERR : LB_ERR),
             L"NO row " + std::to_wstring(row) + L" in " + name);
        // Built as the control would build it: its id in the low word, the notification code in
        // the high word, and its handle in lParam.
        const WPARAM command =
            MAKEWPARAM(GetDlgCtrlID(control), combo ? CBN_SELCHANGE : LBN_SELCHANGE);
        HWND parent = GetParent(control);
        if (wait) {
            DWORD_PTR result = 0;
            Need(SendMessageTimeoutW(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(control),
                                     SMTO_NORMAL, timeoutMs_, &result) != 0,
                 L"TIMEOUT select-row " + name);
        } else {
            PostMessageW(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(control));
        }
        Print(L"SELECTED " + name + L" " + std::to_wstring(row));
    }

    void DoubleClickRow(const std::wstring& name, int row) const {
        HWND control = Control(name);
        Need(SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(row), 0) != LB_ERR,
             L"NO row " + std::to_wstring(row) + L" in " + name);
        HWND parent = GetParent(control);
        // Posted messages are handled in the order they were posted, so the selection's handler
        // comes before the double click's. The result line may be printed before either has run; a
        // scenario that needs their effect must wait for it.
        PostMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(control));
        PostMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(control));
        Print(L"DBLCLICKED " + name + L" " + std::to_wstring(row));
    }

    // One press of an up-down button. The control is driven by its arrow
    // keys, which it handles as a click of that button: a notification sent
    // from another process would be dropped. Sent, so the program's handler
    // has run when this returns.
    void UpDownPress(const std::wstring& name, const std::wstring& direction) const {
        if (direction != L"up" && direction != L"down") {
            throw UsageError();
        }
        HWND control = Control(name);
        Need(IsWindowEnabled(control) != FALSE, L"DISABLED " + name);
        const WPARAM key = direction == L"up" ? VK_UP : VK_DOWN;
        DWORD_PTR result = 0;
        // The lParam values are those of a real key: 1 is one repeat, and 0xC0000001 adds the two
        // top bits that say the key was down and is being released. The key-up is sent only if the
        // key-down came back in time.
        Need(SendMessageTimeoutW(control, WM_KEYDOWN, key, 1, SMTO_NORMAL, timeoutMs_, &result) !=
                     0 &&
                 SendMessageTimeoutW(control, WM_KEYUP, key, 0xC0000001, SMTO_NORMAL, timeoutMs_,
                                     &result) != 0,
             L"TIMEOUT updown " + name);
        Print(L"PRESSED " + name + L" " + direction);
    }

    void PrintRows(const std::wstring& name) const {
        // Rows are numbered from 0, the same numbers that select-row and dblclick-row take. An
        // empty list prints no line.
        const std::vector<std::wstring> rows = RowTexts(Control(name));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Print(L"ROW " + name + L" " + std::to_wstring(i) + L" " + rows[i]);
        }
    }

    // Presses a dialog's button by its name; nullptr is a choice the action
    // does not know.
    void PressIn(HWND dialog, const wchar_t* name) const {
        if (!name) {
            throw UsageError();
        }
        HWND button = FindControl(dialog, name);
        Need(button != nullptr, L"NO control " + std::wstring(name));
        // Posted, because the button's handler may close the dialog or go on to another modal
        // window. The callers follow with WaitHidden to learn that the press took effect.
        Press(button, name, false);
    }

    void PressKey(const std::wstring& name, const std::wstring& key) const {
        const UINT vk = key == L"up"     ? VK_UP
                        : key == L"down" ? VK_DOWN
                        : key == L"home" ? VK_HOME
                        : key == L"end"  ? VK_END
                                         : 0;
        // No virtual key has the code 0, so it can stand for a word that is not in the table.
        if (vk == 0) {
            throw UsageError();
        }
        HWND control = Control(name);
        DWORD_PTR result = 0;
        Need(SendMessageTimeoutW(control, WM_KEYDOWN, vk, 1, SMTO_NORMAL, timeoutMs_, &result) != 0,
             L"TIMEOUT key " + name);
        // Only the key-down decides between success and failure; the result of the key-up is not
        // looked at.
        SendMessageTimeoutW(control, WM_KEYUP, vk, 0xC0000001, SMTO_NORMAL, timeoutMs_, &result);
        Print(L"KEY " + name + L" " + key);
    }

    void ShowDropDown(const std::wstring& name, const std::wstring& how) const {
        if (how != L"open" && how != L"close") {
            throw UsageError();
        }
        HWND control = Control(name);
        Need(IsCombo(control), L"NOT a drop-down " + name);
        DWORD_PTR result = 0;
        Need(SendMessageTimeoutW(control, CB_SHOWDROPDOWN, how == L"open", 0, SMTO_NORMAL,
                                 timeoutMs_, &result) != 0,
             L"TIMEOUT drop-down " + name);
        // Where the open list lies on the screen, for a picture of it, and
        // which rows it shows.
        const DroppedList dropped = DroppedListAfter(Program(), control, how == L"open");
        const RECT& r = dropped.Rect;
        // The rectangle is printed for both "open" and "close", but the first row shown, the
        // selected row and the row count only while the list is open.
        Print(L"DROPDOWN " + name + L" " + how + L" " + std::to_wstring(r.left) + L" " +
              std::to_wstring(r.top) + L" " + std::to_wstring(r.right) + L" " +
              std::to_wstring(r.bottom) +
              (dropped.Open ? L" top=" + std::to_wstring(dropped.Top) + L" selected=" +
                                  std::to_wstring(dropped.Selected) + L" rows=" +
                                  std::to_wstring(dropped.Rows)
                            : L""));
    }

    // Answers the colour dialog: "R,G,B" typed into its boxes then OK, or
    // cancel; "-" leaves it open.
    void ColourDialog(const std::wstring& answer) const {
        HWND dialog = nullptr;
        Need(WaitFor(timeoutMs_, [&] { return (dialog = Program().ColourDialog()) != nullptr; }),
             L"TIMEOUT waiting for the colour dialog");
        Print(L"COLOURDLG shown");
        if (answer == L"-") {
            return;
        }
        if (answer == L"cancel") {
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        } else {
            int rgb[3] = {0, 0, 0};
            // All three numbers must be read: "255,0,16" gives 3 and goes on, "255,0" gives 2 and
            // fails. On that failure the dialog is left open.
            Need(swscanf(answer.c_str(), L"%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]) == 3,
                 L"BAD colour " + answer);
            for (int i = 0; i < 3; ++i) {
                // 706, 707 and 708 are the red, green and blue boxes of the system's colour
                // dialog, the same order as in the answer.
                HWND edit = GetDlgItem(dialog, 706 + i);
                Need(edit != nullptr, L"NO colour box");
                // Windows itself carries the text of WM_SETTEXT over to the other process, so a
                // plain local pointer will do here where the status bar needs a RemoteBuffer.
                SendMessageW(edit, WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(std::to_wstring(rgb[i]).c_str()));
                // Sent and not posted, so the dialog has dealt with each box before the OK below
                // is posted.
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(706 + i, EN_UPDATE),
                             reinterpret_cast<LPARAM>(edit));
            }
            PostMessageW(dialog, WM_COMMAND, IDOK,
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        }
        WaitHidden(dialog, L"the colour dialog");
        Print(L"COLOURDLG " + answer);
    }

    // "checked=1 enabled=1" of a check box or button, "item=1 enabled=1" of a
    // radio group.
    std::wstring StateText(const std::wstring& name) const {
        // The form of the answer depends on the control: a list or drop-down gives "row=2 count=5
        // enabled=1", a radio group its checked item, and other controls their check mark.
        // WaitState compares this text as a whole, so a change in its wording or order breaks the
        // scenarios that wait for it.
        HWND control = Control(name);
        const std::wstring enabled = IsWindowEnabled(control) ? L"1" : L"0";
        const std::wstring className = ClassOf(control);
        if (SamePath(className, L"ComboBox") || SamePath(className, L"ListBox")) {
            const bool combo = IsCombo(control);
            // With nothing selected both kinds of list answer -1, which is printed as row=-1.
            const LRESULT row = SendMessageW(control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
            const LRESULT count = SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
            return L"row=" + std::to_wstring(row) + L" count=" + std::to_wstring(count) +
                   L" enabled=" + enabled;
        }
        // A name with a colon already means one item, so it is not looked at as a group:
        // "WindowStyle" answers with item=, "WindowStyle:0" with that button's own checked=.
        const std::vector<HWND> items =
            name.find(L':') == std::wstring::npos ? RadioItems(control) : std::vector<HWND>{};
        if (!items.empty()) {
            // Stays -1 when no item of the group is checked.
            int checked = -1;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (SendMessageW(items[i], BM_GETCHECK, 0, 0) == BST_CHECKED) {
                    checked = static_cast<int>(i);
                }
            }
            return L"item=" + std::to_wstring(checked) + L" enabled=" + enabled;
        }
        const LRESULT check = SendMessageW(control, BM_GETCHECK, 0, 0);
        return L"checked=" + std::to_wstring(check) + L" enabled=" + enabled;
    }

    // After a modal box closes the handler goes on in the program: wait for
    // the state it ends in rather than read it at once.
    void WaitState(const std::wstring& name, const std::wstring& wanted) const {
        std::wstring last;
        // The wanted state is one argument holding the whole text, such as "checked=1 enabled=1".
        // Each round keeps what it read in `last`, so a timeout can show how far the program got.
        // A control that cannot be found ends the wait at once, since StateText throws.
        const bool found = WaitFor(timeoutMs_, [&] { return (last = StateText(name)) == wanted; });
        Need(found, L"TIMEOUT wait-state " + name + L", last: " + last);
        Print(L"STATE " + name + L" " + last);
    }

    // "-" leaves the dialog open.
    void ExitDialog(const std::wstring& choice) const {
        HWND dialog = WaitForm(kExitCaption, L"the exit dialog");
        Print(L"EXITDLG shown");
        if (choice == L"-") {
            return;
        }
        if (choice == L"close") {
            // The title bar's close box.
            PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            // An unknown choice becomes nullptr, which PressIn turns into a usage error. By then
            // the dialog has been found and reported, and it stays open.
            PressIn(dialog, choice == L"save"      ? L"Save"
                            : choice == L"recover" ? L"Recover"
                            : choice == L"cancel"  ? L"CancelBtn"
                                                   : nullptr);
        }
        WaitHidden(dialog, L"the exit dialog");
        Print(L"EXITDLG " + choice);
    }

    // The question about a run that ended half way: prints its message and
    // rows, then presses a button ("-" leaves it open).
    void RecoverDialog(const std::wstring& choice) const {
        HWND dialog = WaitForm(kRecoverCaption, L"the recovery dialog");
        HWND message = FindControl(dialog, L"Message");
        // A missing message control is printed as "?" and does not fail, so the rows and the
        // button can still be dealt with.
        Print(L"RECOVER message=" + (message ? TextOf(message, timeoutMs_) : L"?"));
        if (HWND items = FindControl(dialog, L"Items")) {
            for (const std::wstring& row : RowTexts(items)) {
                Print(L"RECOVER row=" + row);
            }
        }
        if (choice == L"-") {
            return;
        }
        PressIn(dialog, choice == L"putback" ? L"PutBackBtn"
                        : choice == L"keep"  ? L"KeepBtn"
                        : choice == L"later" ? L"LaterBtn"
                                             : nullptr);
        WaitHidden(dialog, L"the recovery dialog");
        Print(L"RECOVER " + choice);
    }

    // "-" only reads the box.
    void MessageBoxAction(const std::wstring& button) const {
        HWND box = nullptr;
        Need(WaitFor(timeoutMs_, [&] { return (box = Program().MessageBoxWindow()) != nullptr; }),
             L"TIMEOUT waiting for a message box");
        // 0xFFFF is the id that a standard message box gives to its text.
        Print(L"MSGBOX caption=" + CaptionOf(box) + L" text=" + TextOf(GetDlgItem(box, 0xFFFF)));
        RECT placed{};
        GetWindowRect(box, &placed);
        // The box's width is printed beside the screen's, so a scenario can check that a long text
        // has not made the box wider than the screen.
        Print(L"MSGBOXSIZE width=" + std::to_wstring(placed.right - placed.left) + L" screen=" +
              std::to_wstring(GetSystemMetrics(SM_CXSCREEN)));
        if (button == L"-") {
            return;
        }
        // The button is given by its standard id and not by its caption, which depends on the
        // system's language: 1 is OK, 2 Cancel, 6 Yes and 7 No.
        HWND control = GetDlgItem(box, _wtoi(button.c_str()));
        Need(control != nullptr, L"NO button " + button);
        Press(control, L"button " + button, false);
        WaitHidden(box, L"the message box");
    }

    void SelectDialog(const std::wstring& pick, const std::wstring& button) const {
        HWND dialog = WaitForm(kSelectCaption, L"the selection dialog");
        HWND list = FindControl(dialog, L"ProcessList");
        Need(list != nullptr, L"NO control ProcessList");
        const std::vector<std::wstring> rows = RowTexts(list);
        Print(L"SELECT count=" + std::to_wstring(rows.size()) + L" selected=" +
              std::to_wstring(SendMessageW(list, LB_GETCURSEL, 0, 0)));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Print(L"ITEM " + std::to_wstring(i) + L" " + rows[i]);
        }
        if (pick != L"-") {
            const int index = _wtoi(pick.c_str());
            // An index outside the list fails here, before the parent is told of a selection that
            // was never made.
            Need(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0) != LB_ERR,
                 L"NO item " + pick);
            // What the list tells its parent after a user's selection.
            SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
            Print(L"SELECT picked=" + pick);
        }
        if (button == L"-") {
            return; // left open
        }
        PressIn(dialog, button == L"ok" ? L"OKBtn" : button == L"cancel" ? L"CancelBtn" : nullptr);
        WaitHidden(dialog, L"the selection dialog");
        Print(L"SELECT " + button);
    }

    // The folder browser shows before it is initialised: act only once its
    // tree has a selection.
    void Browse(const std::wstring& path, const std::wstring& button) const {
        HWND browser = nullptr;
        HWND tree = nullptr;
        // Both handles are looked up in each round, because the browser can be there before its
        // tree is. A caret item other than 0 is the sign that something is selected.
        Need(WaitFor(timeoutMs_,
                     [&] {
                         browser = Program().FolderBrowser();
                         tree = browser ? FindDescendant(browser, L"SysTreeView32") : nullptr;
                         return tree && SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != 0;
                     }),
             L"TIMEOUT waiting for the folder browser");
        Print(L"BROWSE open selected=" + SelectedTreeText(tree));
        if (path != L"-") {
            // The tree fills in after it shows a selection, and a selection
            // asked for too early is lost: ask until the folder is selected.
            std::wstring leaf = path;
            while (!leaf.empty() && leaf.back() == L'\\') {
                leaf.pop_back();
            }
            leaf = leaf.substr(leaf.find_last_of(L'\\') + 1);
            // The terminator is made part of the string, so that size() counts it and it is copied
            // to the other process with the path.
            const std::wstring text = path + L'\0';
            RemoteBuffer buffer(browser, text.size() * sizeof(wchar_t));
            buffer.Write(0, text.data(), text.size() * sizeof(wchar_t));
            std::wstring selected;
            const bool done = WaitFor(timeoutMs_, [&] {
                DWORD_PTR ignored = 0;
                // TRUE says that lParam is a path and not an item id list. The result is ignored,
                // since only the tree's selection, read next, shows whether the request took
                // effect.
                SendMessageTimeoutW(browser, BFFM_SETSELECTIONW, TRUE,
                                    reinterpret_cast<LPARAM>(buffer.Address()), SMTO_NORMAL,
                                    timeoutMs_, &ignored);
                selected = SelectedTreeText(tree);
                return SamePath(selected, leaf);
            });
            Need(done, L"TIMEOUT selecting " + path + L", selected: " + selected);
            Print(L"BROWSE selected=" + selected);
        }
        if (button == L"-") {
            return; // left open
        }
        // 0 marks an unknown button. It is turned down only after the folder has been selected,
        // and the browser then stays open.
        const int id = button == L"ok" ? IDOK : button == L"cancel" ? IDCANCEL : 0;
        if (id == 0) {
            throw UsageError();
        }
        HWND control = GetDlgItem(browser, id);
        Need(control != nullptr, L"NO button " + button);
        Press(control, button, false);
        WaitHidden(browser, L"the folder browser");
        Print(L"BROWSE " + button);
    }

    // "open" leaves the box open; "close" closes it with its OK button (and
    // reads an open box without opening it again).
    void About(const std::wstring& mode) const {
        if (mode != L"open" && mode != L"close") {
            throw UsageError();
        }
        // A box that is already showing is used as it is; only without one is the button pressed.
        // That lets "about open" be followed by other actions on the box and then by "about
        // close".
        HWND dialog = Program().Form(kAboutCaption, true);
        if (!dialog) {
            // Posted, since the box is modal and the click's handler would not return until it is
            // closed.
            Press(Control(L"About"), L"About", false);
            dialog = WaitForm(kAboutCaption, L"the About box");
        }
        HWND version = FindControl(dialog, L"Version");
        Need(version != nullptr, L"NO control Version");
        Print(L"VERSION " + TextOf(version));
        if (mode == L"open") {
            return;
        }
        HWND ok = FindControl(dialog, L"OKButton");
        Need(ok != nullptr, L"NO control OKButton");
        Press(ok, L"OKButton", false);
        WaitHidden(dialog, L"the About box");
    }

    void Ping(DWORD limitMs) const {
        // Asks for the main window with false where the other actions pass true, so the ping does
        // not depend on the condition they set.
        HWND main = Program().MainWindow(false);
        Need(main != nullptr, L"NO main window");
        const ULONGLONG start = GetTickCount64();
        DWORD_PTR ignored = 0;
        // WM_NULL does nothing, so an answer shows only that the window's thread is still handling
        // messages. The limit is the action's own argument; --timeout plays no part.
        Need(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, limitMs, &ignored) != 0,
             L"TIMEOUT ping");
        Print(L"PING ok ms=" + std::to_wstring(GetTickCount64() - start));
    }

    std::vector<std::wstring> args_;
    // Index of the next word to take. It never passes args_.size(), where Run stops.
    std::size_t next_ = 0;
    std::unique_ptr<Target> target_ = std::make_unique<Target>(L"");
    // Applies to each wait on its own and not to the whole run, so an action with several waits
    // can take several times as long.
    DWORD timeoutMs_ = 10000;
};

} // namespace
} // namespace e2e

int wmain(int argc, wchar_t** argv) {
    try {
        // Reaching the return means that no action threw, so 0 stands for a run in which all of
        // them were carried out.
        e2e::Driver(argc, argv).Run();
        return 0;
    } catch (const e2e::Failure& failure) {
        e2e::Print(failure.Message());
        return 1;
    } catch (const e2e::UsageError&) {
        // The usage text goes out through Print, like the result lines, so a caller should go by
        // the exit code to tell them apart.
        for (const wchar_t* line :
             {L"usage: ksr-driver [--exe PATH|-] [--timeout MS] ACTION...",
              L"actions: wait-main, main-visible, status, wait-status TEXT|*, click NAME,",
              L"  post-click NAME, state NAME, wait-state NAME STATE, rect NAME,",
              L"  exit-dialog save|recover|cancel|close|-, msgbox ID|-, select N|- ok|cancel|-,",
              L"  browse PATH|- ok|cancel|-, about open|close, ping MS,",
              L"  windows, wait-exit, kill-under FOLDER, hold-hotkey MS, screenshot FILE.bmp,",
              L"  anchor MS, check-window, minimize, foreground, wait-front, msgbox-owner,",
              L"  sleep MS,",
              L"  select-row NAME N, post-select-row NAME N, dblclick-row NAME N, rows NAME,",
              L"  colour-dialog R,G,B|cancel|-, text NAME, updown NAME up|down,",
              L"  key NAME up|down|home|end, drop-down NAME open|close,",
              L"  recover-dialog putback|keep|later|-,",
              L"  topmost FORM, above FORM FORM, names FORM, fits FORM NAME|caption,",
              L"  overlap FORM NAME NAME, place FORM NAME",
              L"  (FORM: main, about, exit, recover, select),",
              L"  tab NAME N, name-dialog TEXT|- ok|cancel|-, file-dialog PATH|cancel|-"}) {
            e2e::Print(line);
        }
        return 2;
    }
}
