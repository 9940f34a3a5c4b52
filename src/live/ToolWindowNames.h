#pragma once
// The names by which the trading tool's child windows are found: one window
// class and five window texts. They are the trading tool's own, written down
// once here. The program keeps them scrambled and searches with a short-lived
// plain copy; the stand-in trading tool includes this header and creates its
// windows with exactly these names. Searches compare them without regard to
// case; they are ASCII so that every code page spells them alike.

namespace ksr::toolwindow {

// Class of the MDI area, which exists only in MDI display: a standard MDI client.
inline constexpr char kMdiAreaClass[] = "MDIClient";
// Text of the bar host; the tab bar inside it carries the same text.
inline constexpr char kBarHostText[] = "DockBar";
// Text of the tool bar, a child of the bar host.
inline constexpr char kToolBarText[] = "MainToolBar";
// Text of the ticker bar frame and of the bar inside it (searched on two levels).
inline constexpr char kTickerBarText[] = "TickerBar";
// The Zavaz-Ozi edition's own tool bar and ticker bar, each on two levels.
inline constexpr char kTradeProToolBarText[] = "TradeToolBar";
inline constexpr char kTradeProTickerBarText[] = "TradeTicker";

} // namespace ksr::toolwindow
