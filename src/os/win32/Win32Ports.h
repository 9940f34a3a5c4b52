#pragma once
// The Win32 implementations of the program's ports.
#include "os/Ports.h"
#include "os/win32/GdiHolders.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>

namespace ksr {

class Win32Keyboard final : public KeyboardPort {
public:
    bool IsKeyHeld(int virtualKey) override;
};

class Win32Processes final : public ProcessPort {
public:
    std::optional<std::vector<std::string>> RunningExecutables() override;
};

class Win32Windows final : public WindowPort {
public:
    Win32Windows() = default;
    Win32Windows(const Win32Windows&) = delete;
    Win32Windows& operator=(const Win32Windows&) = delete;

    WindowHandle FindTopLevel(const std::string& text) override;
    WindowHandle FindChild(WindowHandle parent, const char* className, const char* text) override;
    std::uint32_t Style(WindowHandle window) override;
    bool SendCommand(WindowHandle window, unsigned id, unsigned timeoutMs) override;
    void Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
              std::intptr_t lParam) override;
    IconHandle WindowIcon(WindowHandle window, unsigned timeoutMs) override;
    bool IsIconic(WindowHandle window) override;
    void ShowWindow(WindowHandle window, int command) override;
    void SetForegroundWindow(WindowHandle window) override;
    void SetTopMost(WindowHandle window, bool topMost) override;

private:
    IconHandle ExecutableIcon(WindowHandle window);
    // Icons taken from executables are ours to destroy; one per executable
    // (null when it has none, so that it is not read again).
    std::map<std::wstring, OwnedIcon> executableIcons_;
};

class Win32HotKeys final : public HotKeyPort {
public:
    bool Register(WindowHandle window, int id, unsigned modifiers, unsigned virtualKey) override;
    void Unregister(WindowHandle window, int id) override;
};

class Win32Dialogs final : public DialogPort {
public:
    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<TColor> ChooseColour(TColor initial) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& root,
                                               const std::string& selected) override;
    // Win32FileDialogs.cpp
    std::optional<std::string> ChooseFileToOpen(const FileChoice& choice) override;
    std::optional<std::string> ChooseFileToSave(const FileChoice& choice) override;

private:
    // The dialog's sixteen custom colours, kept for the run (white at first).
    COLORREF customColours_[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

class Win32Shell final : public ShellPort {
public:
    void Open(WindowHandle owner, const std::string& target) override;
};

class Win32Versions final : public VersionPort {
public:
    std::unique_ptr<VersionInfo> Load(const std::string& path) override;
};

class Win32Screen final : public ScreenPort {
public:
    Win32Screen();
    int Width() override;
    int Height() override;
    ScreenRect WorkAreaNearest(const ScreenRect& rect) override;
    int PixelsPerInch() override { return pixelsPerInch_; }

private:
    int pixelsPerInch_;
};

class Win32ScreenPixels final : public ScreenPixelPort {
public:
    Win32ScreenPixels();
    ~Win32ScreenPixels() override;
    ScreenPoint CursorPos() override;
    // One BitBlt of the whole area into a small memory bitmap: under Wine
    // each GetPixel is a round trip to the X server. Pixels are tested
    // against the monitors' rectangles in the process, never asked one by
    // one of the system.
    std::vector<std::optional<TColor>> ReadArea(int left, int top, int width, int height) override;
    void BeginReads() override;
    void EndReads() override;
    void DisplayChanged() override;

private:
    // What a read needs; kept between BeginReads and EndReads.
    struct Reader;
    std::unique_ptr<Reader> held_;
};

// The full path of the running executable (code page 932).
std::string ExecutablePath();

} // namespace ksr
