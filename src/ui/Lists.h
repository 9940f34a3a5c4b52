#pragma once
// Lists and drop-down lists.
//
// Setting a selection from code raises nothing. A user's selection raises
// OnChange on a drop-down list and OnClick on a list (each time the platform
// reports one, also for the row already selected); a double click selects
// the row and raises OnDblClick. A row number outside the list throws
// std::out_of_range, which the dispatcher shows as the platform's error.
#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace ksr::ui {

struct ListItem {
    std::string Text;
    std::string Data;    // the text attached to the row (list box)
    TColor Color = 0;    // the row's colour (colour list and drop-down)
    bool Marked = false; // a warning mark at the row's end (colour list)
};

// Rows and a single selection, shared by every list kind.
class ItemsControl : public Control {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& ItemText(int index) const;
    void SetItemText(int index, std::string text);
    // -1 when nothing is selected.
    int ItemIndex() const { return itemIndex_; }
    // From code: no event. -1 clears the selection.
    void SetItemIndex(int index);
    // Row height in design pixels.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

protected:
    const ListItem& Row(int index) const;
    ListItem& Row(int index);
    void InsertRow(int position, ListItem item);
    void ClearRows();
    // Every row replaced and nothing selected, told to the peer as one
    // change: a whole list costs the platform one refill, not a row each.
    void ReplaceRows(std::vector<ListItem> rows);
    void CheckIndex(int index) const;

    std::vector<ListItem> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
};

// Drop-down list without typing.
class ComboBox : public ItemsControl {
public:
    ComboBox() { itemHeight_ = 13; }
    void AddItem(std::string text);
    void SetItems(const std::vector<std::string>& texts);
    // The rows; a drop-down shows no caption.
    void TakeDesign(const design::ControlDesign& row) override;
    void Clear();
    // The selected row's text, empty when none.
    std::string Text() const;

    void UserSelect(int index);
    std::function<void()> OnChange;
};

// A list whose selection the user changes by clicking a row: a click raises
// OnClick, a double click selects the row and raises OnDblClick.
class ClickList : public ItemsControl {
public:
    // Removes every row.
    void Clear();

    void UserSelect(int index);
    void UserDoubleClick(int index);
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
};

// Single-selection list whose rows may carry a text of their own.
class ListBox : public ClickList {
public:
    void AddItem(std::string text, std::string attached = {});
    const std::string& ItemData(int index) const;
    // A row wider than the list goes on over further lines, the row as high
    // as its text, instead of ending at the list's edge. Set before the
    // form is created.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

private:
    bool wordWrap_ = false;
};

// Owner-drawn list: each row is a colour swatch and a text, and may carry a
// warning mark at its end. The swatches may be drawn through a view (how
// another eye sees the colours) that leaves the rows' colours as they are.
class ColorListBox : public ClickList {
public:
    using ColourView = std::function<TColor(TColor)>;

    ColorListBox();
    void AddItem(std::string text, TColor color);
    // Replaces every row at once (texts, colours, marks); nothing is selected.
    void SetItems(std::vector<ListItem> rows);
    TColor ItemColor(int index) const;
    void SetItemColor(int index, TColor color);
    bool ItemMarked(int index) const;
    void SetItemMarked(int index, bool marked);
    // The colour a row's swatch is drawn in: its colour through the view.
    TColor ShownColor(int index) const;
    // None (empty) draws the colours themselves.
    void SetColourView(ColourView view);

private:
    ColourView view_;
};

// One part of a row of a swatch list, from the left: a swatch of its colour
// (none for kNoColour), then its text, in Width design pixels; the cells of
// width 0 share what the others leave of the row.
struct SwatchCell {
    TColor Swatch = kNoColour;
    std::string Text;
    int Width = 0;
};

struct SwatchRow {
    // What the row says as a whole: what screen readers read.
    std::string Text;
    std::vector<SwatchCell> Cells;
};

// Owner-drawn list whose rows are cells of swatches and texts side by side:
// a strip of a scheme's colours before its name, an entry's colour before
// and after a change.
class SwatchListBox : public ClickList {
public:
    SwatchListBox();
    // Replaces every row at once; nothing is selected.
    void SetRows(std::vector<SwatchRow> rows);
    // Replaces one row; the selection stays.
    void SetRow(int index, SwatchRow row);
    const std::vector<SwatchCell>& Cells(int index) const;
    void Clear();

private:
    std::vector<std::vector<SwatchCell>> cells_;
};

// Colour drop-down. It starts with the platform's list: the 16 standard
// colours, the 4 extended colours and the system colours (their symbolic
// values 0x80000000 | index), each with its Japanese name.
class ColorBox : public ItemsControl {
public:
    ColorBox();
    // Number of rows in the platform's list.
    static int StandardCount();

    void InsertItem(int position, std::string text, TColor color);
    TColor ItemColor(int index) const;
    void SetItemColor(int index, TColor color);
    // The selected row's colour; 0 (black) when none.
    TColor Selected() const;
    // The first row the opened list shows when it has room for `shown`
    // rows: the selected row, with as many rows above it as fit beside it
    // (so row 0 stays in sight above row 1), the last rows filling the list.
    static int OpenedTopRow(int selected, int count, int shown);

    void UserSelect(int index);
    std::function<void()> OnChange;
};

} // namespace ksr::ui
