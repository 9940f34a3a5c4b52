#pragma once
// What the driver does without a program under test (Standalone.cpp).
#include <string>
#include <windows.h>

namespace e2e {

std::wstring FullPath(const std::wstring& path);
// Ends every process whose executable lies in the folder.
void KillUnder(const std::wstring& folder);
// Holds the picker's hot key (Ctrl+Shift+C) for a while.
void HoldHotKey(DWORD forMs);
// Keeps a window of Wine's open, out of sight, for a while.
void Anchor(DWORD forMs);
// Whether this session can show a window at all.
bool CanShowWindow();

} // namespace e2e
