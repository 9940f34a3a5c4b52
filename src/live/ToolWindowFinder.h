#pragma once
// Finds the running trading tool's child windows by their agreed names. The
// names are kept scrambled (every byte complemented, the terminating zero
// included); each search makes a plain copy on its own stack just for the
// call and wipes it afterwards.
#include "os/Ports.h"

namespace ksr {

class ToolWindowFinder {
public:
    explicit ToolWindowFinder(WindowPort& windows) : windows_(windows) {}

    // Each returns 0 when `tool` is 0: a search under a null parent would
    // search the top-level windows instead.
    WindowHandle MdiArea(WindowHandle tool) const;
    WindowHandle BarHost(WindowHandle tool) const;
    WindowHandle ToolBar(WindowHandle tool) const;
    WindowHandle TabBar(WindowHandle tool) const;
    WindowHandle TickerBar(WindowHandle tool) const;
    WindowHandle TradeProToolBar(WindowHandle tool) const;
    WindowHandle TradeProTickerBar(WindowHandle tool) const;

    // WS_VISIBLE of the window itself; false for 0.
    bool IsShown(WindowHandle window) const;

private:
    WindowPort& windows_;
};

} // namespace ksr
