#pragma once
#include "os/ClipboardPort.h"

#include <windows.h>

namespace ksr {

class Win32Clipboard final : public ClipboardPort {
public:
    Win32Clipboard() = default;
    ~Win32Clipboard() override;
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;

    std::optional<std::string> ReadText() override;
    bool WriteText(const std::string& text) override;

private:
    // The clipboard's owner while it is written: a window of our own that
    // no one sees, made at the first write (an owner of null would make
    // the write fail).
    HWND Owner();
    HWND owner_ = nullptr;
};

} // namespace ksr
