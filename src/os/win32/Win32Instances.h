#pragma once
// The claim of an installation on Windows: a named mutex of the session,
// held by the user-interface thread, whose name is a hash of the tool
// folder's resolved, upper-cased path; beside it a small named mapping that
// publishes the holder's main window. Both die with their process: a copy
// that crashed leaves the mutex abandoned, which the next claim simply
// takes.
#include "os/InstancePort.h"

#include <windows.h>

#include <string>

namespace ksr {

class Win32Instances final : public InstancePort {
public:
    Win32Instances() = default;
    ~Win32Instances() override;
    Win32Instances(const Win32Instances&) = delete;
    Win32Instances& operator=(const Win32Instances&) = delete;

    bool Claim(const std::string& toolFolder, WindowHandle mainWindow) override;
    void Release() override;
    bool ClaimedElsewhere(const std::string& toolFolder) override;
    InstanceHolder HolderOf(const std::string& toolFolder) override;

private:
    HANDLE claim_ = nullptr;     // the mutex held, or none
    HANDLE published_ = nullptr; // the mapping that names the main window
    std::wstring name_;          // of the claim held
};

} // namespace ksr
