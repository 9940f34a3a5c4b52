#include "os/win32/Win32Clipboard.h"

#include "os/win32/WideText.h"

#include <cstring>

namespace ksr {
namespace {

// Another program may hold the clipboard for a moment (a clipboard
// manager reads every change): a few tries before giving up.
constexpr int kOpenTries = 5;
constexpr DWORD kOpenPauseMs = 10;

// The clipboard, open for the life of the object.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        for (int i = 0; i < kOpenTries && !open_; ++i) {
            if (i != 0) {
                Sleep(kOpenPauseMs);
            }
            open_ = OpenClipboard(owner) != 0;
        }
    }
    ~OpenedClipboard() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

} // namespace

Win32Clipboard::~Win32Clipboard() {
    if (owner_ != nullptr) {
        DestroyWindow(owner_);
    }
}

HWND Win32Clipboard::Owner() {
    if (owner_ == nullptr) {
        owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    }
    return owner_;
}

std::optional<std::string> Win32Clipboard::ReadText() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return std::nullopt;
    }
    const OpenedClipboard clipboard(nullptr);
    if (!clipboard) {
        return std::nullopt;
    }
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (text == nullptr) {
        return std::nullopt;
    }
    // The text ends at its first null or at the end of its block, whichever
    // comes first: another program's block need not hold a null at all.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') {
        ++length;
    }
    std::string narrow = Narrow(text, length);
    GlobalUnlock(data);
    return narrow;
}

bool Win32Clipboard::WriteText(const std::string& text) {
    const std::wstring wide = Wide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr) {
        return false;
    }
    if (void* target = GlobalLock(block)) {
        std::memcpy(target, wide.c_str(), bytes);
        GlobalUnlock(block);
    } else {
        GlobalFree(block);
        return false;
    }
    const OpenedClipboard clipboard(Owner());
    // The clipboard takes the block only when the write gets through.
    if (!clipboard || !EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
        GlobalFree(block);
        return false;
    }
    return true;
}

} // namespace ksr
