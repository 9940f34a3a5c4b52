#include "os/win32/Win32Ports.h"

#include <algorithm>

#include "base/Codepage.h"
#include "os/win32/BoxOwner.h"
#include "os/win32/GdiHolders.h"
#include "os/win32/LateBound.h"
#include "os/win32/WideText.h"
#include "resources/Strings.h"

// windows.h first: the other headers of the platform build on it.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ksr {

namespace {
// True while a successful OleInitialize is still waiting for its OleUninitialize.
bool oleStarted = false;
} // namespace

// Starts OLE at the first need and answers true from then on without a second start. A failed
// start leaves the flag false, so the next call tries again.
bool EnsureOle() {
    if (!oleStarted) {
        static auto* start = LateBound<decltype(OleInitialize)>(L"ole32.dll", "OleInitialize");
        // SUCCEEDED also accepts S_FALSE, the answer when OLE was already running on the thread;
        // that start too needs its own OleUninitialize.
        oleStarted = start != nullptr && SUCCEEDED(start(nullptr));
    }
    return oleStarted;
}

// Ends OLE if EnsureOle started it, and does nothing otherwise, so a repeated call is harmless.
// Clearing the flag lets a later EnsureOle start it afresh.
void EndOle() {
    if (oleStarted) {
        static auto* end = LateBound<decltype(OleUninitialize)>(L"ole32.dll", "OleUninitialize");
        if (end != nullptr) {
            end();
        }
        oleStarted = false;
    }
}

namespace {

// The shell's memory of an item list given back; nothing without ole32.
void FreeItemList(PIDLIST_ABSOLUTE list) {
    // The static keeps the result of the first lookup, null included, so the library is asked once
    // per run.
    static auto* free = LateBound<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    if (free != nullptr) {
        free(list);
    }
}

HWND Hwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

// Closes a handle whatever happens in between.
class ScopedHandle {
public:
    // Takes over the handle. Null, which OpenProcess gives on failure, is accepted and closes
    // nothing.
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle() {
        if (handle_) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle twice.
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// The long form of a path, so short 8.3 folder names become their real names.
std::wstring LongPath(const std::wstring& path) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // On success the count leaves out the terminating null; when the buffer is too small it is
        // the size needed, null included. A 300-character result first gives 301 against 260, the
        // buffer grows to 301, and the second call gives 300, which fits.
        const DWORD n =
            GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            // An empty string means failure, for instance when the path no longer exists;
            // RunningExecutables skips such a process.
            return {};
        }
        if (n < buffer.size()) {
            return std::wstring(buffer.data(), n);
        }
        buffer.resize(n);
    }
}

} // namespace

// Unlike GetLongPathNameW, GetModuleFileNameW does not say how much room it needs: it fills the
// buffer and returns its full size. So a count equal to the size means a cut path, and the buffer
// doubles, 260 to 520 and on. A failure counts 0 and gives an empty string.
std::string ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n < buffer.size()) {
            return Narrow(buffer.data(), n);
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool Win32Keyboard::IsKeyHeld(int virtualKey) {
    // The top bit of the 16-bit state says the key is down now. The lowest bit, a press since an
    // earlier call, is masked away.
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Gives one path per process that could be examined, so a program running twice appears twice. No
// value means the process list itself could not be had, which differs from an empty list.
std::optional<std::vector<std::string>> Win32Processes::RunningExecutables() {
    // At most 1024 processes are examined, as many as the buffer holds.
    DWORD ids[1024];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes)) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    // The system reports bytes filled, not entries: 600 bytes are 150 ids of four bytes.
    const DWORD count = bytes / sizeof(DWORD);
    for (DWORD i = 0; i < count; ++i) {
        // The limited right asks the system for the image name only: no
        // reading of the process's memory, and it works across 32 and 64 bits.
        const ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ids[i]));
        if (!process.Get()) {
            continue; // a process this user may not inspect
        }
        // Four times MAX_PATH, because an image path may be longer than the classic limit. The
        // length goes in as the room available and comes back as the characters written, without
        // the null.
        wchar_t name[MAX_PATH * 4];
        DWORD length = static_cast<DWORD>(std::size(name));
        if (!QueryFullProcessImageNameW(process.Get(), 0, name, &length) || length == 0) {
            continue;
        }
        std::wstring image(name, length);
        // A program started through a short (8.3) name reports it; the
        // installation's folder is compared by its long name.
        const std::wstring longPath =
            image.find(L'~') == std::wstring::npos ? std::move(image) : LongPath(image);
        if (longPath.empty()) {
            continue;
        }
        paths.push_back(Narrow(longPath));
    }
    return paths;
}

// Matches the whole title, with no condition on the class; 0 when no window has it.
WindowHandle Win32Windows::FindTopLevel(const std::string& text) {
    return reinterpret_cast<WindowHandle>(FindWindowW(nullptr, Wide(text).c_str()));
}

WindowHandle Win32Windows::FindChild(WindowHandle parent, const char* className, const char* text) {
    // To FindWindowExW a null parent means the desktop, so without this check a missing parent
    // would turn the search onto top-level windows.
    if (parent == 0) {
        return 0;
    }
    // A null class or text means no condition, and the call below must see it as null, not as an
    // empty string. The wide copies are named so that their pointers stay valid through that call.
    const std::wstring wideClass = className ? Wide(className) : std::wstring();
    const std::wstring wideText = text ? Wide(text) : std::wstring();
    return reinterpret_cast<WindowHandle>(FindWindowExW(Hwnd(parent), nullptr,
                                                        className ? wideClass.c_str() : nullptr,
                                                        text ? wideText.c_str() : nullptr));
}

std::uint32_t Win32Windows::Style(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongW(Hwnd(window), GWL_STYLE));
}

// Sends the command as a menu would: the id in the low word, zero in the high word and no control
// handle. True means that the window handled the message within the time, not that the command
// achieved anything.
bool Win32Windows::SendCommand(WindowHandle window, unsigned id, unsigned timeoutMs) {
    // A window the system already knows to be hung is not waited for at all.
    if (!IsWindow(Hwnd(window)) || IsHungAppWindow(Hwnd(window))) {
        return false;
    }
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Hwnd(window), WM_COMMAND, id, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                               timeoutMs, &result) != 0;
}

// Queues the message and returns at once, without waiting for the window or reporting a failure.
void Win32Windows::Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                        std::intptr_t lParam) {
    PostMessageW(Hwnd(window), message, wParam, lParam);
}

namespace {

BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    auto* first = reinterpret_cast<std::wstring*>(found);
    // A name is a number or a string; a number is kept in the form "#123"
    // that the resource functions take back.
    *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name))
                                  : std::wstring(name);
    return FALSE;
}

// The small icon of a program's first icon group, the one its file shows.
// Read from the file's resources without running any of it, and without
// the shell, which start-up would otherwise load for this one icon.
HICON FirstIconOf(const std::wstring& executable) {
    // As a data file, which the resource functions read as well: mapped as
    // an image, the file would also be laid out for running, which the read
    // does not need.
    HMODULE module = LoadLibraryExW(executable.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return nullptr;
    }
    std::wstring first;
    EnumResourceNamesW(module, RT_GROUP_ICON, TakeFirstName, reinterpret_cast<LONG_PTR>(&first));
    HICON icon = nullptr;
    if (!first.empty()) {
        // Not shared: the icon is a copy of its own and outlives the module.
        icon = static_cast<HICON>(LoadImageW(module, first.c_str(), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    FreeLibrary(module);
    return icon;
}

} // namespace

// Tries the cheapest source first: the class's small icon, read without a message, then the
// window's own small and big icons, then its executable's. The caller must not destroy the result,
// which belongs to the other program or to this object's cache.
IconHandle Win32Windows::WindowIcon(WindowHandle window, unsigned timeoutMs) {
    HWND hwnd = Hwnd(window);
    if (HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICONSM))) {
        return reinterpret_cast<IconHandle>(icon);
    }
    // A hung window is sent nothing, but its executable can still supply an icon.
    if (!IsHungAppWindow(hwnd)) {
        for (WPARAM which : {static_cast<WPARAM>(ICON_SMALL), static_cast<WPARAM>(ICON_BIG)}) {
            DWORD_PTR icon = 0;
            if (!SendMessageTimeoutW(hwnd, WM_GETICON, which, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                     timeoutMs, &icon)) {
                break; // no answer: do not wait a second time
            }
            if (icon) {
                return static_cast<IconHandle>(icon);
            }
        }
    }
    return ExecutableIcon(window);
}

IconHandle Win32Windows::ExecutableIcon(WindowHandle window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(Hwnd(window), &processId);
    if (processId == 0) {
        return 0;
    }
    const ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process.Get()) {
        return 0;
    }
    wchar_t path[MAX_PATH * 4];
    DWORD length = static_cast<DWORD>(std::size(path));
    if (!QueryFullProcessImageNameW(process.Get(), 0, path, &length)) {
        return 0;
    }
    const std::wstring key(path, length);
    auto it = executableIcons_.find(key);
    if (it == executableIcons_.end()) {
        it = executableIcons_.emplace(key, OwnedIcon(FirstIconOf(key))).first;
    }
    return reinterpret_cast<IconHandle>(it->second.get());
}

bool Win32Windows::IsIconic(WindowHandle window) {
    // The leading colons reach the system's function; inside the class the bare name finds this
    // method.
    return ::IsIconic(Hwnd(window)) != 0;
}

void Win32Windows::ShowWindow(WindowHandle window, int command) {
    ::ShowWindow(Hwnd(window), command);
}

void Win32Windows::SetForegroundWindow(WindowHandle window) {
    ::SetForegroundWindow(Hwnd(window));
}

// The zeros for position and size are ignored because of the two flags; just the place in the
// stacking order changes.
void Win32Windows::SetTopMost(WindowHandle window, bool topMost) {
    SetWindowPos(Hwnd(window), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

// False when the system refuses, for instance because the combination is already taken. Once
// registered, each press arrives at the window as WM_HOTKEY carrying this id.
bool Win32HotKeys::Register(WindowHandle window, int id, unsigned modifiers, unsigned virtualKey) {
    return RegisterHotKey(Hwnd(window), id, modifiers, virtualKey) != 0;
}

// The window and id must be the pair given to Register.
void Win32HotKeys::Unregister(WindowHandle window, int id) {
    UnregisterHotKey(Hwnd(window), id);
}

namespace {

// The hook procedure gets no data of its own, so the handle is shared here. AskYesNo sets it, and
// whichever of QuestionHook and AskYesNo removes the hook clears it, so it is not removed twice.
// It is kept per thread, as the hook is.
thread_local HHOOK questionHook = nullptr;

LRESULT CALLBACK EscapeMeansNo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR) {
    // Esc reaches a dialog as the command IDCANCEL even though a Yes/No box has no such button.
    // Ending the dialog with IDNO makes MessageBoxW return that answer.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(hwnd, IDNO);
        return 0;
    }
    // A subclass must be taken off before its window is gone; the message still goes on to the
    // original procedure.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, EscapeMeansNo, id);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// Centres the question on the screen and lets Esc answer No.
LRESULT CALLBACK QuestionHook(int code, WPARAM wParam, LPARAM lParam) {
    // The first activation on the thread after AskYesNo sets the hook is taken to be the box. By
    // then it has its final size but is not yet active, so it can be moved and subclassed.
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        RECT rect{};
        GetWindowRect(box, &rect);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& area = monitor.rcMonitor;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        // On a monitor spanning 1920 to 3840, a box 400 wide goes to 1920 + (1920 - 400) / 2 =
        // 2680. Leaving out area.left would put it on the wrong monitor.
        SetWindowPos(box, nullptr, area.left + (area.right - area.left - width) / 2,
                     area.top + (area.bottom - area.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowSubclass(box, EscapeMeansNo, 1, 0);
        // The hook has done its work and goes now, so that windows activated later are neither
        // moved nor subclassed. Returning 0 lets the activation proceed.
        UnhookWindowsHookEx(questionHook);
        questionHook = nullptr;
        return 0;
    }
    return CallNextHookEx(questionHook, code, wParam, lParam);
}

int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
    // The dialog can take a selection once it reports itself initialized. TRUE says that data is a
    // path string and not an item list.
    if (message == BFFM_INITIALIZED && data) {
        SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, data);
    }
    return 0;
}

} // namespace

int Win32Dialogs::ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
    HWND owner = BoxOwner();
    // Must come after BoxOwner and live until MessageBoxW returns; its destructor then enables the
    // windows and restores the focus.
    const TaskWindowsDisabled disabled(owner);
    return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), flags);
}

bool Win32Dialogs::AskYesNo(const std::string& text) {
    HWND owner = BoxOwner();
    const TaskWindowsDisabled disabled(owner);
    // If the hook cannot be set, the question is still asked, but it is not centred and Esc does
    // not answer it.
    questionHook = SetWindowsHookExW(WH_CBT, QuestionHook, nullptr, GetCurrentThreadId());
    const int answer =
        MessageBoxW(owner, Wide(text).c_str(), Wide(LoadStr(kStrQuestionCaption)).c_str(),
                    MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON1);
    // Still set when no window was activated, for instance because the box could not be created;
    // left in place it would catch the next window.
    if (questionHook) {
        UnhookWindowsHookEx(questionHook);
        questionHook = nullptr;
    }
    // A failed box returns 0 and so counts as No.
    return answer == IDYES;
}

std::optional<TColor> Win32Dialogs::ChooseColour(TColor initial) {
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = BoxOwner();
    // The dialog understands plain colours, so a system colour is first looked up as its present
    // value. The result is therefore a plain colour even if the user accepts it unchanged.
    choose.rgbResult = IsSystemColour(initial) ? GetSysColor(SystemColourIndex(initial))
                                               : static_cast<COLORREF>(initial & 0xFFFFFF);
    // The dialog writes the user's custom colours back into this array, so they are there the next
    // time.
    choose.lpCustColors = customColours_;
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    static auto* chooseColour = LateBound<decltype(ChooseColorW)>(L"comdlg32.dll", "ChooseColorW");
    if (chooseColour == nullptr) {
        return std::nullopt;
    }
    const TaskWindowsDisabled disabled(choose.hwndOwner);
    if (!chooseColour(&choose)) {
        // Cancelling and a dialog that fails look the same to the caller.
        return std::nullopt;
    }
    return static_cast<TColor>(choose.rgbResult & 0xFFFFFF);
}

// Shows the folder dialog below root with selected preset, and returns the chosen path. No value
// means a cancel, a missing function, OLE not started or a choice without a file-system path.
std::optional<std::string> Win32Dialogs::BrowseForFolder(const std::string& prompt,
                                                         const std::string& root,
                                                         const std::string& selected) {
    static auto* parse =
        LateBound<decltype(SHParseDisplayName)>(L"shell32.dll", "SHParseDisplayName");
    static auto* browse =
        LateBound<decltype(SHBrowseForFolderW)>(L"shell32.dll", "SHBrowseForFolderW");
    static auto* pathOf =
        LateBound<decltype(SHGetPathFromIDListEx)>(L"shell32.dll", "SHGetPathFromIDListEx");
    // The new dialog style set below needs OLE running on the thread.
    if (parse == nullptr || browse == nullptr || pathOf == nullptr || !EnsureOle()) {
        return std::nullopt;
    }
    PIDLIST_ABSOLUTE rootList = nullptr;
    if (!root.empty()) {
        const std::wstring wideRoot = Wide(root);
        if (FAILED(parse(wideRoot.c_str(), nullptr, &rootList, 0, nullptr))) {
            rootList = nullptr; // the desktop
        }
    }
    const std::wstring widePrompt = Wide(prompt);
    // The callback receives a bare pointer to this text, so the string must outlive the browse
    // call.
    const std::wstring wideSelected = Wide(selected);
    BROWSEINFOW info{};
    info.hwndOwner = BoxOwner();
    info.pidlRoot = rootList;
    info.lpszTitle = widePrompt.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(wideSelected.c_str());
    std::optional<std::string> chosen;
    {
        // The inner block ends the disabling as soon as the dialog has closed, before the root
        // list is freed.
        const TaskWindowsDisabled disabled(info.hwndOwner);
        if (PIDLIST_ABSOLUTE list = browse(&info)) {
            wchar_t path[MAX_PATH * 4];
            if (pathOf(list, path, static_cast<DWORD>(std::size(path)), GPFIDL_DEFAULT)) {
                chosen = Narrow(std::wstring(path));
            }
            // The list returned by the dialog is the caller's to free, whether or not it gave a
            // path.
            FreeItemList(list);
        }
    }
    if (rootList) {
        FreeItemList(rootList);
    }
    return chosen;
}

// Hands the target to the program registered for it. No result is reported, so a failure goes
// unnoticed by the caller.
void Win32Shell::Open(WindowHandle owner, const std::string& target) {
    static auto* execute = LateBound<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    // The handler of an address may be a COM server.
    if (execute != nullptr && EnsureOle()) {
        execute(Hwnd(owner), L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
    }
}

namespace {

// version.dll is loaded with the first look at a version (the About box):
// start-up does not need it.
BOOL QueryVersionValue(const void* data, const wchar_t* subBlock, void** block, UINT* length) {
    static auto* query = LateBound<decltype(VerQueryValueW)>(L"version.dll", "VerQueryValueW");
    return query != nullptr && query(data, subBlock, block, length);
}

class Win32VersionInfo final : public VersionInfo {
public:
    explicit Win32VersionInfo(std::vector<BYTE> data) : data_(std::move(data)) {}

    std::optional<std::pair<std::uint16_t, std::uint16_t>> FirstTranslation() override {
        void* block = nullptr;
        UINT length = 0;
        if (!QueryVersionValue(data_.data(), L"\\VarFileInfo\\Translation", &block, &length) ||
            length < 2 * sizeof(WORD)) {
            return std::nullopt;
        }
        const WORD* entry = static_cast<const WORD*>(block);
        return std::make_pair(static_cast<std::uint16_t>(entry[0]),
                              static_cast<std::uint16_t>(entry[1]));
    }

    std::optional<std::string> QueryString(const std::string& subBlock) override {
        void* block = nullptr;
        UINT length = 0;
        if (!QueryVersionValue(data_.data(), Wide(subBlock).c_str(), &block, &length) || !block) {
            return std::nullopt;
        }
        const wchar_t* text = static_cast<const wchar_t*>(block);
        std::size_t n = length;
        while (n > 0 && text[n - 1] == L'\0') {
            --n;
        }
        return Narrow(text, n);
    }

private:
    std::vector<BYTE> data_;
};

} // namespace

std::unique_ptr<VersionInfo> Win32Versions::Load(const std::string& path) {
    static auto* sizeOf =
        LateBound<decltype(GetFileVersionInfoSizeW)>(L"version.dll", "GetFileVersionInfoSizeW");
    static auto* infoOf =
        LateBound<decltype(GetFileVersionInfoW)>(L"version.dll", "GetFileVersionInfoW");
    if (sizeOf == nullptr || infoOf == nullptr) {
        return nullptr;
    }
    const std::wstring widePath = Wide(path);
    DWORD handle = 0;
    const DWORD size = sizeOf(widePath.c_str(), &handle);
    if (size == 0) {
        return nullptr;
    }
    std::vector<BYTE> data(size);
    if (!infoOf(widePath.c_str(), handle, size, data.data())) {
        return nullptr;
    }
    return std::make_unique<Win32VersionInfo>(std::move(data));
}

Win32Screen::Win32Screen() : pixelsPerInch_(GetDeviceCaps(WindowDc(nullptr), LOGPIXELSY)) {}

// Width and Height describe the primary monitor alone, in pixels.
int Win32Screen::Width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int Win32Screen::Height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// Coordinates span all monitors and can be negative left of or above the primary one. If the
// position cannot be read, the answer is 0, 0.
ScreenPoint Win32ScreenPixels::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return ScreenPoint{p.x, p.y};
}

// The monitors' rectangles, the screen's device context, and a bitmap of
// one size to copy into. Members go in reverse order: the bitmap is
// deselected before it is deleted, and the memory DC deleted before the
// screen's is released.
struct Win32ScreenPixels::Reader {
    std::vector<RECT> Monitors;
    WindowDc Screen{nullptr};
    MemoryDc Memory{Screen};
    GdiObject<HBITMAP> Bitmap;
    std::optional<SelectedObject> Selected;
    void* Bits = nullptr;
    int Width = 0;
    int Height = 0;

    Reader() { ReadMonitors(); }

    void ReadMonitors() {
        Monitors.clear();
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR, HDC, LPRECT rect, LPARAM list) -> BOOL {
                reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&Monitors));
    }
    bool OnAMonitor(int x, int y) const {
        return std::any_of(Monitors.begin(), Monitors.end(), [&](const RECT& r) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
    }
    void DropBitmap() {
        Selected.reset();
        Bitmap.reset();
    }
    // A top-down 32-bit bitmap of that size, selected into Memory.
    bool Sized(int width, int height) {
        if (Bitmap && width == Width && height == Height) {
            return true;
        }
        DropBitmap();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        if (Memory) {
            Bitmap.reset(CreateDIBSection(Memory, &info, DIB_RGB_COLORS, &Bits, nullptr, 0));
        }
        if (!Bitmap || !Bits) {
            Bitmap.reset();
            return false;
        }
        Selected.emplace(Memory, Bitmap.get());
        Width = width;
        Height = height;
        return true;
    }
};

Win32ScreenPixels::Win32ScreenPixels() = default;
Win32ScreenPixels::~Win32ScreenPixels() = default;

void Win32ScreenPixels::BeginReads() {
    held_ = std::make_unique<Reader>();
}

void Win32ScreenPixels::EndReads() {
    held_.reset();
}

void Win32ScreenPixels::DisplayChanged() {
    if (held_) {
        held_->ReadMonitors();
    }
}

std::vector<std::optional<TColor>> Win32ScreenPixels::ReadArea(int left, int top, int width,
                                                               int height) {
    std::vector<std::optional<TColor>> area(static_cast<std::size_t>(width) * height);
    if (width <= 0 || height <= 0) {
        return area;
    }
    std::unique_ptr<Reader> once;
    Reader* reader = held_.get();
    if (reader == nullptr) {
        once = std::make_unique<Reader>();
        reader = once.get();
    }
    if (!reader->Sized(width, height) || !BitBlt(reader->Memory, 0, 0, width, height,
                                                 reader->Screen, left, top, SRCCOPY | CAPTUREBLT)) {
        return area;
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(reader->Bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A pixel outside every monitor (an edge, a gap between
            // monitors) has no colour, whatever the copy holds there.
            if (!reader->OnAMonitor(left + x, top + y)) {
                continue;
            }
            const std::uint32_t bgr = pixels[static_cast<std::size_t>(y) * width + x];
            area[static_cast<std::size_t>(y) * width + x] =
                Rgb((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
        }
    }
    return area;
}

// Gives the part of a monitor left free by the taskbar and docked bars. The monitor is the one the
// rectangle overlaps most, or the nearest when it lies outside them all.
ScreenRect Win32Screen::WorkAreaNearest(const ScreenRect& rect) {
    const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& work = info.rcWork;
    return ScreenRect{work.left, work.top, work.right, work.bottom};
}

} // namespace ksr
