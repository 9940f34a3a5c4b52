#pragma once
// Where the trading tool keeps what the program reads and writes: its
// files relative to the installation folder (ToolFolder, which ends with
// '\'), and their sections and keys. The trading tool's own names, written
// down once; the stand-in trading tool includes this header too. ASCII, so
// every code page spells them alike.
namespace ksr {

// [INFO] Title: the caption of the tool's main window; its presence makes a
// folder an installation.
inline constexpr char kSysIni[] = "System\\Sys.ini";
inline constexpr char kInfoSection[] = "INFO";
inline constexpr char kTitleKey[] = "Title";
// Every edition but Zavaz-Ozi keeps its installation in the product
// folder's Module folder.
inline constexpr char kModuleFolder[] = "Module";

// The window style, the bars, the font records and the active scheme.
inline constexpr char kAppcfgIni[] = "System\\Appcfg.ini";
inline constexpr char kGlobalSection[] = "GLOBAL";
inline constexpr char kIsMdiKey[] = "IsMDI";
inline constexpr char kColorKey[] = "COLOR";
// Each bar has a section of its own; DOCKING says whether it is shown.
inline constexpr char kToolBarSection[] = "TOOLBAR";
inline constexpr char kTabBarSection[] = "TRBAR";
inline constexpr char kTickerBarSection[] = "TICKERBAR";
inline constexpr char kDockingKey[] = "DOCKING";
// The six font records FF0..FF5.
inline constexpr char kFontSection[] = "FONT";

// The colour schemes: files of the Color folder, section COLORS.
inline constexpr char kColorFolder[] = "Color\\";
inline constexpr char kSchemeExtension[] = ".CLR";
inline constexpr char kColorsSection[] = "COLORS";
// What a missing COLOR names.
inline constexpr char kDefaultScheme[] = "Default.CLR";

} // namespace ksr
