#pragma once
// The loupe: a small window of its own that follows the pointer during a
// pick, above every other window, never active and letting the mouse
// through, showing the pixels round the pointer magnified and the code of
// the one under it. Its places and sizes are physical screen pixels, not
// design pixels: whoever drives it lays it out for the monitor it is on.
#include "ui/Control.h"

#include <string>
#include <vector>

namespace ksr::ui {

struct LoupeView {
    Bounds Place;               // the window on the screen
    int Size = 0;               // pixels across (and down)
    int Cell = 0;               // each shown as Cell by Cell
    int Border = 0;             // the frame round the window
    int Band = 0;               // the text's band under the pixels
    bool Grid = false;          // a line between neighbouring pixels
    int Dpi = 96;               // of its monitor: the text's scale
    std::vector<TColor> Pixels; // Size * Size, row by row
    std::string Text;           // in the band: the code of the middle pixel
};

// What drives a loupe needs of it.
class LoupeDisplay {
public:
    virtual ~LoupeDisplay() = default;
    virtual void ShowView(LoupeView view) = 0;
    virtual void HideView() = 0;
};

class Loupe : public Control, public LoupeDisplay {
public:
    void ShowView(LoupeView view) override;
    void HideView() override;
    bool Showing() const { return showing_; }
    const LoupeView& View() const { return view_; }

private:
    LoupeView view_;
    bool showing_ = false;
};

} // namespace ksr::ui
