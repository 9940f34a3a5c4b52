#pragma once
// The small ports through which the program's logic reaches the platform.
// Each has a Win32 implementation (src/os/win32) and fakes in the unit tests,
// so every handler of the main window runs natively with headless controls.
#include "base/Colour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ksr {

// A window handle (HWND) as an integer; 0 is null.
using WindowHandle = std::uintptr_t;
// An icon handle (HICON) as an integer; 0 is none. Never owned by the caller.
using IconHandle = std::uintptr_t;

// Virtual-key codes and flags of the platform, named once.
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr unsigned kModControl = 0x0002;
inline constexpr unsigned kModShift = 0x0004;
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr unsigned kMbTopMost = 0x40000;
// Every notice of the program: one OK button, the information icon, on top.
inline constexpr unsigned kNoticeFlags = kMbOk | kMbIconInformation | kMbTopMost;
inline constexpr std::uint32_t kWsVisible = 0x10000000;
inline constexpr int kSwRestore = 9;

class KeyboardPort {
public:
    virtual ~KeyboardPort() = default;
    // True when the high-order byte of the key's asynchronous state is non-zero.
    virtual bool IsKeyHeld(int virtualKey) = 0;
};

class ProcessPort {
public:
    virtual ~ProcessPort() = default;
    // The long path of the executable of each running process that may be
    // inspected, in the order the system enumerates them (at most the first
    // 1024 processes); nullopt when the enumeration itself fails.
    virtual std::optional<std::vector<std::string>> RunningExecutables() = 0;
};

class WindowPort {
public:
    virtual ~WindowPort() = default;
    // FindWindow: the first top-level window with exactly this text.
    virtual WindowHandle FindTopLevel(const std::string& text) = 0;
    // FindWindowEx(parent, null, className, text); a null pointer matches any.
    // Never called with a null parent.
    virtual WindowHandle FindChild(WindowHandle parent, const char* className,
                                   const char* text) = 0;
    // GetWindowLong(GWL_STYLE); 0 for a window that no longer exists.
    virtual std::uint32_t Style(WindowHandle window) = 0;
    // SendMessage(WM_COMMAND, id, 0), waiting at most timeoutMs for the
    // answer; false when the window did not answer in time or is gone.
    virtual bool SendCommand(WindowHandle window, unsigned id, unsigned timeoutMs) = 0;
    // PostMessage; returns at once.
    virtual void Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                      std::intptr_t lParam) = 0;
    // The window's small icon: its class's small icon, else WM_GETICON small,
    // else big (each query waits at most timeoutMs), else the small icon of
    // the executable of the process that owns it; 0 when none.
    virtual IconHandle WindowIcon(WindowHandle window, unsigned timeoutMs) = 0;
    virtual bool IsIconic(WindowHandle window) = 0;
    virtual void ShowWindow(WindowHandle window, int command) = 0;
    virtual void SetForegroundWindow(WindowHandle window) = 0;
    // SetWindowPos(window, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
    // SWP_NOMOVE | SWP_NOSIZE).
    virtual void SetTopMost(WindowHandle window, bool topMost) = 0;
};

class HotKeyPort {
public:
    virtual ~HotKeyPort() = default;
    virtual bool Register(WindowHandle window, int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual void Unregister(WindowHandle window, int id) = 0;
};

// What the common file dialogs show and offer.
struct FileChoice {
    std::string Title;
    // Pairs of a name and its patterns, every part ended by '|':
    // "配色ファイル (*.CLR)|*.CLR|すべてのファイル (*.*)|*.*|".
    std::string Filter;
    // Where the dialog starts; empty: where the system chooses.
    std::string Folder;
    // The save dialog: the file name it offers, and the extension (without
    // the dot) added to a name typed without one.
    std::string Name;
    std::string Extension;
};

class DialogPort {
public:
    virtual ~DialogPort() = default;
    // A message box owned by the active window of the program, modal to all
    // of its windows; returns the button pressed.
    virtual int ShowMessage(const std::string& text, const std::string& caption,
                            unsigned flags) = 0;
    // The information question: caption "情報", Yes (default) and No; Esc or
    // closing answers No.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The colour dialog with its custom colour section expanded, starting on
    // `initial` (a system colour shows as the colour it is now); nullopt when
    // cancelled. The custom colours the user makes stay for the run.
    virtual std::optional<TColor> ChooseColour(TColor initial) = 0;
    // The folder browser (new style, file-system folders only, no new-folder
    // button); nullopt when cancelled.
    virtual std::optional<std::string> BrowseForFolder(const std::string& prompt,
                                                       const std::string& root,
                                                       const std::string& selected) = 0;
    // The common open dialog (GetOpenFileNameW) for a file that exists; the
    // path chosen, or nullopt when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen(const FileChoice& choice) = 0;
    // The common save dialog (GetSaveFileNameW), which asks before a file
    // that exists is chosen; the path, or nullopt when cancelled.
    virtual std::optional<std::string> ChooseFileToSave(const FileChoice& choice) = 0;
};

class ShellPort {
public:
    virtual ~ShellPort() = default;
    // ShellExecute(owner, "open", target, null, null, SW_SHOWDEFAULT); the
    // outcome is not reported.
    virtual void Open(WindowHandle owner, const std::string& target) = 0;
};

// The version resource of an executable.
class VersionInfo {
public:
    virtual ~VersionInfo() = default;
    // The first entry of \VarFileInfo\Translation: language, code page.
    virtual std::optional<std::pair<std::uint16_t, std::uint16_t>> FirstTranslation() = 0;
    // A string value such as \StringFileInfo\041103a4\FileVersion.
    virtual std::optional<std::string> QueryString(const std::string& subBlock) = 0;
};

class VersionPort {
public:
    virtual ~VersionPort() = default;
    // nullptr when the file has no readable version information.
    virtual std::unique_ptr<VersionInfo> Load(const std::string& path) = 0;
};

// A rectangle in screen pixels; right and bottom exclusive.
struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct ScreenPoint {
    int X = 0;
    int Y = 0;
};

// The screen's pixels and the mouse pointer. The program is aware of each
// monitor's DPI, so both are in physical screen pixels, on every monitor.
class ScreenPixelPort {
public:
    virtual ~ScreenPixelPort() = default;
    // GetCursorPos.
    virtual ScreenPoint CursorPos() = 0;
    // The width x height pixels from (left, top), row by row, read in one
    // copy of the screen; nullopt for a pixel that lies on no monitor.
    virtual std::vector<std::optional<TColor>> ReadArea(int left, int top, int width,
                                                        int height) = 0;
    // Between these, reads of one size share what each read needs (the
    // monitors' rectangles, the copy's device contexts and bitmap), made
    // once: a drag reads at every mouse move. DisplayChanged reads the
    // monitors again.
    virtual void BeginReads() {}
    virtual void EndReads() {}
    virtual void DisplayChanged() {}
};

class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual int Width() = 0;
    virtual int Height() = 0;
    // The work area (the monitor without its task bars) of the monitor
    // nearest to the rectangle (MonitorFromRect, MONITOR_DEFAULTTONEAREST).
    virtual ScreenRect WorkAreaNearest(const ScreenRect& rect) = 0;
    // Logical pixels per inch, vertical, as read once at start.
    virtual int PixelsPerInch() = 0;
};

} // namespace ksr
