#pragma once
// Where the trading tool keeps the files the program reads and writes,
// relative to its installation folder (ToolFolder, which ends with '\').
namespace ksr::toollayout {

// [INFO] Title: the caption of the tool's main window; its presence makes a
// folder an installation.
inline constexpr char kSysIni[] = "System\\Sys.ini";
// The window style, the bars, the font records and the active scheme.
inline constexpr char kAppcfgIni[] = "System\\Appcfg.ini";

} // namespace ksr::toollayout
