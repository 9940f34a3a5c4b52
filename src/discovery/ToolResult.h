#pragma once
// The outcome of identifying a trading tool installation. The non-zero values
// are also the numbers of the strings that report them.
namespace ksr {

using ToolResult = int;
inline constexpr ToolResult kToolFound = 0;
inline constexpr ToolResult kToolCancelled = 1000;
inline constexpr ToolResult kToolNotInstalled = 1005;

// The edition whose folder layout, windows and commands differ from the others.
inline constexpr const char* kTradeProEdition = "Zavaz-Ozi";
inline constexpr const char* kNetStockHighSpeedEdition = "NetStockHighSpeed";

} // namespace ksr
