/*
 * Finds the processes, windows and controls of the program under test from outside, and moves text
 * and memory across the process boundary. Each lookup starts afresh: running processes are matched
 * by image path, top-level windows are filtered by owning process, and the dialogs and forms are
 * then picked out by class, caption or child controls. Nothing found is cached, so a lookup can be
 * repeated under WaitFor until a window turns up. An absent window or control comes back as null,
 * while a text request that gets no answer or a failed memory transfer throws Failure.
 */
#include "Target.h"

#include "ui/win32/FindableNames.h"

#include <algorithm>
#include <commctrl.h>
#include <cwchar>
#include <psapi.h>

namespace e2e {
namespace {

using ksr::ui::win32::kFormClass;
using ksr::ui::win32::kNameProperty;
constexpr wchar_t kMainCaption[] = L"Kestrune";
constexpr int kMessageTextId = 0xFFFF;
constexpr wchar_t kTreeClass[] = L"SysTreeView32";

struct FoundChildren {
    std::vector<HWND> Windows;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<FoundChildren*>(data)->Windows.push_back(window);
    return TRUE;
}

// EnumChildWindows also descends into the children of children, so controls nested in panels or
// groups are in the list.
std::vector<HWND> Descendants(HWND parent) {
    FoundChildren found;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
    return found.Windows;
}

// Returning TRUE keeps the enumeration going; FALSE would end it at the first window.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
    reinterpret_cast<FoundChildren*>(data)->Windows.push_back(window);
    return TRUE;
}

} // namespace

// The base class gets a UTF-8 copy for what(), while the wide text is kept unchanged for
// Message().
Failure::Failure(const std::wstring& message)
    : std::runtime_error(ToUtf8(message)), message_(message) {}

// The first conversion only measures and the second fills the string. Passing the length
// explicitly keeps a terminator out of the result, and empty text returns early because the API
// rejects a length of zero.
std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// Keeps one call to one output line: "a\r\nb" comes out as a, a backslash, n, b, since the
// carriage return is dropped and the line feed is spelled out.
void Print(const std::wstring& line) {
    std::wstring shown;
    for (wchar_t c : line) {
        if (c == L'\n') {
            shown += L"\\n";
        } else if (c != L'\r') {
            shown += c;
        }
    }
    // Straight to the handle: no text-mode CRLF, and nothing held in a
    // buffer when a scenario reads the file while the driver still runs.
    const std::string bytes = ToUtf8(shown) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

// The test runs before the clock is read, so even a timeout of 0 tries once. With 120 ms and a
// quick test, the tries fall at about 0, 50, 100 and 150 ms, and the last one still counts if it
// succeeds.
bool WaitFor(DWORD timeoutMs, const std::function<bool()>& test) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (test()) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(50);
    }
}

std::wstring ImagePath(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) {
        return {};
    }
    std::wstring path(32768, L'\0');
    // Goes in as the buffer's capacity and comes back as the path's length without the terminator,
    // which is what the resize below relies on. A failed query sets it to 0, giving an empty path.
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
        size = 0;
    }
    CloseHandle(process);
    path.resize(size);
    return path;
}

std::vector<DWORD> AllProcesses() {
    std::vector<DWORD> ids(4096);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes)) {
        return {};
    }
    ids.resize(bytes / sizeof(DWORD));
    return ids;
}

// Compares ordinally and ignores case, independent of the locale. Nothing is normalised, so a
// relative path does not match its full form. Window class names are compared with it too.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The folder must end with a backslash, as KillUnder ensures: "C:\T" would also match
// "C:\Tools\a.exe", but "C:\T\" does not. The folder itself is not under itself, because the path
// must be longer.
bool IsUnder(const std::wstring& path, const std::wstring& folder) {
    return !folder.empty() && path.size() > folder.size() &&
           SamePath(path.substr(0, folder.size()), folder);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::wstring TextOf(HWND window, DWORD timeoutMs) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &length)) {
        throw Failure(L"TIMEOUT reading a window text");
    }
    // One character more than the reported length, because WM_GETTEXT counts the terminator in the
    // buffer size.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, timeoutMs, &copied)) {
        throw Failure(L"TIMEOUT reading a window text");
    }
    // The text can change between the two messages, so the shorter of the two lengths is used;
    // this also drops the terminator.
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

// Captions longer than 511 characters are cut, as the buffer also holds the terminator.
std::wstring CaptionOf(HWND window) {
    wchar_t text[512] = {};
    const int length = GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return std::wstring(text, static_cast<std::size_t>(std::max(length, 0)));
}

std::wstring DesignName(HWND window) {
    // The property holds the number of a global atom, not a pointer, so this process can look the
    // name up although another one set it.
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kNameProperty)));
    if (!atom) {
        return {};
    }
    wchar_t name[256] = {};
    const UINT length = GlobalGetAtomNameW(atom, name, static_cast<int>(std::size(name)));
    return std::wstring(name, length);
}

// Reads the window's own style bit. IsWindowVisible would also require its parents to be visible,
// so a control on a hidden parent can still pass here.
bool IsVisible(HWND window) {
    return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::vector<DWORD> Target::Processes() const {
    std::vector<DWORD> found;
    for (DWORD id : AllProcesses()) {
        if (id != GetCurrentProcessId() &&
            (exePath_.empty() || SamePath(ImagePath(id), exePath_))) {
            found.push_back(id);
        }
    }
    return found;
}

std::vector<HWND> Target::TopLevelWindows() const {
    // Taken before the windows are enumerated, so a process that starts in between is picked up
    // only by the next call.
    const std::vector<DWORD> ids = Processes();
    FoundChildren all;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> windows;
    for (HWND window : all.Windows) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (std::find(ids.begin(), ids.end(), owner) != ids.end()) {
            windows.push_back(window);
        }
    }
    return windows;
}

HWND Target::Form(const std::wstring& caption, bool visibleOnly) const {
    for (HWND window : TopLevelWindows()) {
        if (ClassOf(window) == kFormClass && CaptionOf(window) == caption &&
            (!visibleOnly || IsVisible(window))) {
            return window;
        }
    }
    return nullptr;
}

HWND Target::MainWindow(bool visibleOnly) const {
    return Form(kMainCaption, visibleOnly);
}

// The colour dialog's edit boxes for red, green and blue (colordlg.h).
constexpr int kColourRedId = 706;

// The folder browser is a #32770 dialog as well; ruling out a tree view keeps one window from
// matching both this method and FolderBrowser.
HWND Target::MessageBoxWindow() const {
    for (HWND window : TopLevelWindows()) {
        if (ClassOf(window) == L"#32770" && IsVisible(window) &&
            GetDlgItem(window, kMessageTextId) && !FindDescendant(window, kTreeClass)) {
            return window;
        }
    }
    return nullptr;
}

HWND Target::FolderBrowser() const {
    for (HWND window : TopLevelWindows()) {
        if (ClassOf(window) == L"#32770" && IsVisible(window) &&
            FindDescendant(window, kTreeClass)) {
            return window;
        }
    }
    return nullptr;
}

// Only the red box's id is tested; it is enough to tell this dialog from the others looked for
// here.
HWND Target::ColourDialog() const {
    for (HWND window : TopLevelWindows()) {
        if (ClassOf(window) == L"#32770" && IsVisible(window) && GetDlgItem(window, kColourRedId)) {
            return window;
        }
    }
    return nullptr;
}

std::vector<HWND> RadioItems(HWND group) {
    std::vector<HWND> items;
    for (HWND child = GetWindow(group, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SamePath(ClassOf(child), L"Button")) {
            items.push_back(child);
        }
    }
    // Items fill the columns one after the other: left to right, then top
    // to bottom within a column, is item order whatever the z-order.
    std::sort(items.begin(), items.end(), [](HWND a, HWND b) {
        // Screen coordinates serve here because only the relative order matters. Items at (10,40),
        // (90,20) and (10,20) sort to (10,20), (10,40), (90,20).
        RECT ra{};
        RECT rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left != rb.left ? ra.left < rb.left : ra.top < rb.top;
    });
    return items;
}

HWND FindControl(HWND form, const std::wstring& name) {
    std::wstring base = name;
    // Stays -1 when the name has no colon, which means the control itself is wanted. "Name:2"
    // gives the base "Name" and item 2, the third button, as items count from 0.
    int item = -1;
    if (const std::size_t colon = name.find(L':'); colon != std::wstring::npos) {
        base = name.substr(0, colon);
        item = _wtoi(name.c_str() + colon + 1);
    }
    HWND found = nullptr;
    // The form is tried before its descendants, so it wins if a child bears the same name.
    if (DesignName(form) == base) {
        found = form;
    }
    for (HWND child : Descendants(form)) {
        if (!found && DesignName(child) == base) {
            found = child;
        }
    }
    if (!found || item < 0) {
        return found;
    }
    const std::vector<HWND> items = RadioItems(found);
    // An item number past the end gives null, just like an unknown name.
    return item < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(item)] : nullptr;
}

HWND FindDescendant(HWND parent, const std::wstring& className) {
    for (HWND child : Descendants(parent)) {
        if (SamePath(ClassOf(child), className)) {
            return child;
        }
    }
    return nullptr;
}

bool IsCombo(HWND control) {
    return SamePath(ClassOf(control), L"ComboBox");
}

// The texts of a list box's or a combo box's rows, as screen readers read them.
std::vector<std::wstring> RowTexts(HWND control) {
    const bool combo = IsCombo(control);
    // An error answer is negative, so the loop does not run and the list is empty. These sends
    // have no time limit and wait until the control's thread replies.
    const LRESULT count = SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    std::vector<std::wstring> rows;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
        SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i,
                     reinterpret_cast<LPARAM>(text.data()));
        // Cuts at the first terminator, since the reported length may be larger than the text
        // really is.
        text.resize(wcslen(text.c_str()));
        rows.push_back(std::move(text));
    }
    return rows;
}

// The text of a tree view's selected item.
std::wstring SelectedTreeText(HWND tree) {
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) {
        return {};
    }
    constexpr int kChars = 520;
    // One block holds both parts: the TVITEMW at offset 0 and the text right behind it.
    RemoteBuffer buffer(tree, sizeof(TVITEMW) + kChars * sizeof(wchar_t));
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    // An address in the tree's process: it is passed along in the query but must not be
    // dereferenced here.
    query.pszText =
        reinterpret_cast<wchar_t*>(static_cast<char*>(buffer.Address()) + sizeof(TVITEMW));
    query.cchTextMax = kChars;
    // The query goes over byte for byte, so both processes must lay out TVITEMW alike. It has to
    // be in place before the message is sent, as the tree reads it from there.
    buffer.Write(0, &query, sizeof query);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer.Address()));
    std::wstring text(kChars, L'\0');
    buffer.Read(sizeof(TVITEMW), text.data(), kChars * sizeof(wchar_t));
    // The whole text area was read, so everything from the first terminator on is cut off.
    text.resize(std::wcslen(text.c_str()));
    return text;
}

RemoteBuffer::RemoteBuffer(HWND owner, std::size_t bytes) {
    DWORD processId = 0;
    GetWindowThreadProcessId(owner, &processId);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                               PROCESS_QUERY_INFORMATION,
                           FALSE, processId);
    if (!process_) {
        throw Failure(L"FAILED to open the process of a window");
    }
    address_ = VirtualAllocEx(process_, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!address_) {
        // The destructor does not run when a constructor throws, so the handle has to be closed
        // here.
        CloseHandle(process_);
        throw Failure(L"FAILED to allocate memory in another process");
    }
}

RemoteBuffer::~RemoteBuffer() {
    // MEM_RELEASE requires a size of 0 and frees the whole block. It needs the process handle,
    // which is therefore closed afterwards.
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    CloseHandle(process_);
}

// The block's size is not stored, so the caller must keep offset plus bytes within what the
// constructor was given. A partial write counts as a failure.
void RemoteBuffer::Write(std::size_t offset, const void* data, std::size_t bytes) {
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, bytes, &done) ||
        done != bytes) {
        throw Failure(L"FAILED to write into another process");
    }
}

// As with Write, fewer bytes than asked for throws, so a caller never goes on with a half-filled
// buffer.
void RemoteBuffer::Read(std::size_t offset, void* data, std::size_t bytes) const {
    SIZE_T done = 0;
    if (!ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, bytes, &done) ||
        done != bytes) {
        throw Failure(L"FAILED to read from another process");
    }
}

} // namespace e2e
