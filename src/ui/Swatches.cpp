/*
 * Keeps the swatches' cells, finds the cell under a point and turns a user's click into
 * OnCellClick. Colour and text lookups share the range check in Cell.
 */
#include "ui/Swatches.h"

#include "ui/IndexError.h"

#include <utility>

namespace ksr::ui {

void SwatchStrip::SetCells(std::vector<ListItem> cells) {
    cells_ = std::move(cells);
    Notify(Change::ItemsReset);
}

const ListItem& SwatchStrip::Cell(int index) const {
    if (index < 0 || index >= Count()) {
        ThrowIndexError(index);
    }
    return cells_[static_cast<std::size_t>(index)];
}

TColor SwatchStrip::CellColor(int index) const {
    return Cell(index).Color;
}

const std::string& SwatchStrip::CellText(int index) const {
    return Cell(index).Text;
}

// With a height of 20, x = 45 gives cell 2, or -1 if there are only two cells.
int SwatchStrip::CellAt(int x, int y) const {
    const int side = Height();
    if (side <= 0 || x < 0 || y < 0 || y >= side) {
        return -1;
    }
    const int index = x / side;
    return index < Count() ? index : -1;
}

void SwatchStrip::UserClickCell(int index) {
    if (!CanFocusInput() || index < 0 || index >= Count()) {
        return;
    }
    if (OnCellClick) {
        // The closure holds its own copy of the handler, so reassigning OnCellClick cannot affect
        // it.
        Raise([handler = OnCellClick, index] { handler(index); });
    }
}

} // namespace ksr::ui
