#pragma once
// What the end-to-end driver knows about the program under test: its
// processes (found by the path of their executable), their top-level
// windows, the controls inside a form (found by design name), and text and
// buffers that must live in the other process.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace e2e {

// A failed or timed-out action; its message is printed and the driver exits
// with a non-zero code.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::wstring& message);
    const std::wstring& Message() const { return message_; }

private:
    std::wstring message_;
};

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
// One line of output, UTF-8, line feeds inside it shown as \n.
void Print(const std::wstring& line);

// Polls until the test returns true or the time is up; false on time-out.
bool WaitFor(DWORD timeoutMs, const std::function<bool()>& test);

// The full image path of a process, empty when it cannot be read.
std::wstring ImagePath(DWORD processId);
std::vector<DWORD> AllProcesses();
bool SamePath(const std::wstring& a, const std::wstring& b);
// True when path lies inside folder (a prefix ending with '\'), any case.
bool IsUnder(const std::wstring& path, const std::wstring& folder);

std::wstring ClassOf(HWND window);
// The window text, asked of the window itself (marshalled across processes).
std::wstring TextOf(HWND window, DWORD timeoutMs = 2000);
// The caption of a top-level window, as the system keeps it (nothing is
// sent, so a hung window answers too).
std::wstring CaptionOf(HWND window);
// The design name that the program's widget layer keeps on a control.
std::wstring DesignName(HWND window);
bool IsVisible(HWND window);

// The program under test: every process whose executable is the given path,
// or every process but the driver's own when the path is empty.
class Target {
public:
    explicit Target(std::wstring exePath) : exePath_(std::move(exePath)) {}

    const std::wstring& ExePath() const { return exePath_; }
    std::vector<DWORD> Processes() const;
    // Top-level windows of the target's processes, visible or not.
    std::vector<HWND> TopLevelWindows() const;
    // A form of the widget layer (class KsrForm) with this caption.
    HWND Form(const std::wstring& caption, bool visibleOnly) const;
    // The main window: caption "Kestrune".
    HWND MainWindow(bool visibleOnly) const;
    // A visible message box: a #32770 dialog with the text static 65535.
    HWND MessageBoxWindow() const;
    // The visible folder browser: a #32770 dialog holding a tree view.
    HWND FolderBrowser() const;
    // The visible colour dialog: a #32770 dialog with the red, green and
    // blue edit boxes.
    HWND ColourDialog() const;

private:
    std::wstring exePath_;
};

// The control of a form with this design name; "Name:N" is item N of a radio
// group. Null when there is none.
HWND FindControl(HWND form, const std::wstring& name);
// The item buttons of a radio group, in item order.
std::vector<HWND> RadioItems(HWND group);
// The first descendant of a window with this class.
HWND FindDescendant(HWND parent, const std::wstring& className);

bool IsCombo(HWND control);
// The texts of a list box's or a combo box's rows, as screen readers read them.
std::vector<std::wstring> RowTexts(HWND control);
// The text of a tree view's selected item; empty when none is selected.
std::wstring SelectedTreeText(HWND tree);

// A block of memory in the process that owns a window, for messages whose
// buffers the system does not carry across processes.
class RemoteBuffer {
public:
    RemoteBuffer(HWND owner, std::size_t bytes);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    void* Address() const { return address_; }
    void Write(std::size_t offset, const void* data, std::size_t bytes);
    void Read(std::size_t offset, void* data, std::size_t bytes) const;

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

} // namespace e2e
