#pragma once
// The trading tool's commands and its reload notification, named once.
#include <cstdint>

namespace ksr {

// WM_COMMAND identifiers; each toggles one bar or the display style.
inline constexpr unsigned kCmdToolBar = 40600;
inline constexpr unsigned kCmdTabBarOrTradeProTicker = 40601; // tab bar; Zavaz-Ozi: ticker bar
inline constexpr unsigned kCmdTickerBar = 40602;
inline constexpr unsigned kCmdWindowStyle = 40603;

// WM_USER + 150: take up changed settings files.
inline constexpr unsigned kToolReloadMessage = 1174;
inline constexpr std::uintptr_t kReloadFonts = 102;
inline constexpr std::intptr_t kReloadFontsParam = 0;
inline constexpr std::uintptr_t kReloadColours = 101;
inline constexpr std::intptr_t kReloadColoursParam = 1234312;

// How long a call that waits for the trading tool may take before the
// program goes on as if the call was lost: a hung trading tool must not
// freeze this program.
inline constexpr unsigned kToolCallTimeoutMs = 3000;
// The icon queries are only for show: wait less.
inline constexpr unsigned kIconQueryTimeoutMs = 500;

} // namespace ksr
