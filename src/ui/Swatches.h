#pragma once
// A strip of colour swatches side by side, each a square as high as the
// strip, with a text of its own (what a screen reader reads for it). A
// click on one, or Space or Enter on the one that has the keyboard, raises
// OnCellClick with its number.
#include "ui/Control.h"
#include "ui/Lists.h"

#include <functional>
#include <string>
#include <vector>

namespace ksr::ui {

class SwatchStrip : public Control {
public:
    int Count() const { return static_cast<int>(cells_.size()); }
    // Replaces every cell (texts and colours).
    void SetCells(std::vector<ListItem> cells);
    TColor CellColor(int index) const;
    const std::string& CellText(int index) const;
    // The cell that holds a point of the strip (design pixels from its top
    // left corner); -1 for none.
    int CellAt(int x, int y) const;

    void UserClickCell(int index);
    std::function<void(int index)> OnCellClick;

private:
    const ListItem& Cell(int index) const;
    std::vector<ListItem> cells_;
};

} // namespace ksr::ui
