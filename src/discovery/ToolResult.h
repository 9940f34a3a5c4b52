#pragma once
// The outcome of identifying a trading tool installation. The non-zero values
// are also the numbers of the strings that report them.
namespace ksr {

using ToolResult = int;
inline constexpr ToolResult kToolFound = 0;
inline constexpr ToolResult kToolCancelled = 1000;
inline constexpr ToolResult kToolNotInstalled = 1005;

} // namespace ksr
