/*
 * Holds the rows and the selection of the list controls and reports changes to the peer. InsertRow
 * and ReplaceRows keep items_, itemIndex_ and the notification in step. Row numbers are checked
 * before data is touched, so a bad one throws and leaves the list as it was. The UserSelect
 * methods add what selecting from code leaves out: the test that the control takes input, and the
 * event.
 */
#include "ui/Lists.h"

#include "resources/Strings.h"
#include "ui/Design.h"
#include "ui/IndexError.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace ksr::ui {

void ThrowIndexError(int index) {
    throw std::out_of_range(FormatStr(kStrIndexOutOfRange, std::to_string(index)));
}

namespace {

// The platform's colour list: standard, extended, then the system colours
// by their symbolic values (COLOR_* index in the low byte; 25 is unused).
// Their names are the string table's, from kStrColourNames on, in this order.
const TColor kStandardColours[] = {
    0x000000,         0x000080,         0x008000,         0x008080,         0x800000,
    0x800080,         0x808000,         0x808080,         0xC0C0C0,         0x0000FF,
    0x00FF00,         0x00FFFF,         0xFF0000,         0xFF00FF,         0xFFFF00,
    0xFFFFFF,         0xC0DCC0,         0xF0CAA6,         0xF0FBFF,         0xA4A0A0,
    SystemColour(0),  SystemColour(1),  SystemColour(2),  SystemColour(3),  SystemColour(4),
    SystemColour(5),  SystemColour(6),  SystemColour(7),  SystemColour(8),  SystemColour(9),
    SystemColour(10), SystemColour(11), SystemColour(12), SystemColour(13), SystemColour(14),
    SystemColour(15), SystemColour(16), SystemColour(17), SystemColour(18), SystemColour(19),
    SystemColour(20), SystemColour(21), SystemColour(22), SystemColour(23), SystemColour(24),
    SystemColour(26), SystemColour(27), SystemColour(28), SystemColour(29), SystemColour(30),
};

} // namespace

// ItemsControl

void ItemsControl::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        ThrowIndexError(index);
    }
}

const ListItem& ItemsControl::Row(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

ListItem& ItemsControl::Row(int index) {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

const std::string& ItemsControl::ItemText(int index) const {
    return Row(index).Text;
}

void ItemsControl::SetItemText(int index, std::string text) {
    Row(index).Text = std::move(text);
    Notify(Change::ItemChanged, index);
}

void ItemsControl::SetItemIndex(int index) {
    // CheckIndex would not do here, as it rejects -1, the value for no selection.
    if (index < -1 || index >= Count()) {
        ThrowIndexError(index);
    }
    if (itemIndex_ != index) {
        itemIndex_ = index;
        Notify(Change::ItemIndex);
    }
}

void ItemsControl::SetItemHeight(int height) {
    if (height > 0 && itemHeight_ != height) {
        itemHeight_ = height;
        Notify(Change::Style);
    }
}

void ItemsControl::InsertRow(int position, ListItem item) {
    // A position equal to Count() is valid and appends.
    if (position < 0 || position > Count()) {
        ThrowIndexError(position);
    }
    items_.insert(items_.begin() + position, std::move(item));
    // The selected row stays selected, as in the platform's lists.
    if (itemIndex_ >= position) {
        ++itemIndex_;
    }
    Notify(Change::ItemInserted, position);
}

void ItemsControl::ClearRows() {
    ReplaceRows({});
}

void ItemsControl::ReplaceRows(std::vector<ListItem> rows) {
    items_ = std::move(rows);
    // Cleared before the notification, so the peer does not meet an old index that points past the
    // new rows.
    itemIndex_ = -1;
    Notify(Change::ItemsReset);
}

// ComboBox

void ComboBox::AddItem(std::string text) {
    InsertRow(Count(), ListItem{std::move(text), {}, 0});
}

void ComboBox::SetItems(const std::vector<std::string>& texts) {
    std::vector<ListItem> rows;
    rows.reserve(texts.size());
    for (const auto& text : texts) {
        rows.push_back(ListItem{text, {}, 0});
    }
    ReplaceRows(std::move(rows));
}

void ComboBox::TakeDesign(const design::ControlDesign& row) {
    Control::TakeDesign(row);
    SetItems(DesignRows(row.Items));
}

void ComboBox::Clear() {
    ClearRows();
}

std::string ComboBox::Text() const {
    // The test keeps -1 away from ItemText, which would throw.
    return itemIndex_ >= 0 ? ItemText(itemIndex_) : std::string();
}

void ComboBox::UserSelect(int index) {
    if (!CanFocusInput()) {
        return;
    }
    // Rejects -1, which SetItemIndex would take as a request to clear the selection.
    CheckIndex(index);
    SetItemIndex(index);
    Raise(OnChange);
}

// ListBox

void ListBox::AddItem(std::string text, std::string attached) {
    InsertRow(Count(), ListItem{std::move(text), std::move(attached), 0});
}

const std::string& ListBox::ItemData(int index) const {
    return Row(index).Data;
}

// ColorListBox

ColorListBox::ColorListBox() {
    itemHeight_ = 16;
}

void ColorListBox::AddItem(std::string text, TColor color) {
    InsertRow(Count(), ListItem{std::move(text), {}, color});
}

void ColorListBox::SetItems(std::vector<ListItem> rows) {
    ReplaceRows(std::move(rows));
}

TColor ColorListBox::ItemColor(int index) const {
    return Row(index).Color;
}

void ColorListBox::SetItemColor(int index, TColor color) {
    Row(index).Color = color;
    Notify(Change::ItemChanged, index);
}

bool ColorListBox::ItemMarked(int index) const {
    return Row(index).Marked;
}

void ColorListBox::SetItemMarked(int index, bool marked) {
    ListItem& row = Row(index);
    // An unchanged mark sends nothing, whereas SetItemColor notifies even for the same colour.
    if (row.Marked != marked) {
        row.Marked = marked;
        Notify(Change::ItemChanged, index);
    }
}

// Worked out on each call and not stored, so removing the view brings the rows' own colours back.
TColor ColorListBox::ShownColor(int index) const {
    const TColor colour = ItemColor(index);
    return view_ ? view_(colour) : colour;
}

void ColorListBox::SetColourView(ColourView view) {
    view_ = std::move(view);
    // No row has changed, so a repaint is enough and no item notification is sent.
    Repaint();
}

// SwatchListBox

SwatchListBox::SwatchListBox() {
    itemHeight_ = 16;
}

// Splits each row into its text in items_ and its cells in cells_. The two vectors run in
// parallel, and a row number must mean the same row in both.
void SwatchListBox::SetRows(std::vector<SwatchRow> rows) {
    std::vector<ListItem> items;
    std::vector<std::vector<SwatchCell>> cells;
    items.reserve(rows.size());
    cells.reserve(rows.size());
    for (SwatchRow& row : rows) {
        items.push_back(ListItem{std::move(row.Text), {}, 0});
        cells.push_back(std::move(row.Cells));
    }
    // The cells first: the peer draws the new rows as soon as it learns of them.
    cells_ = std::move(cells);
    ReplaceRows(std::move(items));
}

void SwatchListBox::SetRow(int index, SwatchRow row) {
    // Needed although SetItemText checks too, because cells_ is indexed before that call.
    CheckIndex(index);
    cells_[static_cast<std::size_t>(index)] = std::move(row.Cells);
    // Comes last because it notifies the peer, which must find the new cells in place.
    SetItemText(index, std::move(row.Text));
}

const std::vector<SwatchCell>& SwatchListBox::Cells(int index) const {
    CheckIndex(index);
    return cells_[static_cast<std::size_t>(index)];
}

void SwatchListBox::Clear() {
    // ClearRows would empty only the items; going through SetRows empties the cells with them.
    SetRows({});
}

// ClickList

void ClickList::Clear() {
    ClearRows();
}

void ClickList::UserSelect(int index) {
    if (!CanFocusInput()) {
        return;
    }
    CheckIndex(index);
    SetItemIndex(index);
    Raise(OnClick);
}

void ClickList::UserDoubleClick(int index) {
    if (!CanFocusInput()) {
        return;
    }
    CheckIndex(index);
    // A row that is already selected raises no further OnClick. On another row, OnClick runs first
    // and OnDblClick follows.
    if (index != itemIndex_) {
        UserSelect(index);
    }
    Raise(OnDblClick);
}

// ColorBox

ColorBox::ColorBox() {
    itemHeight_ = 16;
    SetColor(kClWindow);
    int id = kStrColourNames;
    for (const TColor colour : kStandardColours) {
        // Row i takes string kStrColourNames + i, so the colour table and the string table must
        // keep the same order. The rows go straight into items_, as no peer exists during
        // construction that would need to be told.
        items_.push_back(ListItem{LoadStr(id++), {}, colour});
    }
}

// Counts the built-in table alone, 20 fixed and 30 system colours, so 50; rows added by InsertItem
// do not change it.
int ColorBox::StandardCount() {
    return static_cast<int>(std::size(kStandardColours));
}

void ColorBox::InsertItem(int position, std::string text, TColor color) {
    InsertRow(position, ListItem{std::move(text), {}, color});
}

TColor ColorBox::ItemColor(int index) const {
    return Row(index).Color;
}

void ColorBox::SetItemColor(int index, TColor color) {
    Row(index).Color = color;
    Notify(Change::ItemChanged, index);
}

TColor ColorBox::Selected() const {
    // A selected black row gives 0 as well, so only ItemIndex tells it from no selection.
    return itemIndex_ >= 0 ? ItemColor(itemIndex_) : 0;
}

int ColorBox::OpenedTopRow(int selected, int count, int shown) {
    if (selected < 0 || shown <= 0) {
        return 0;
    }
    // With row 10 selected of 50 and room for 8, the top is 10 - 7 = 3, and the selected row is
    // the last one shown. Row 1 gives 0.
    const int top = std::max(0, selected - (shown - 1));
    // Takes effect only when selected lies past the end: 60 of 50 rows with room for 8 gives 53,
    // cut to 42.
    return std::min(top, std::max(0, count - shown));
}

void ColorBox::UserSelect(int index) {
    if (!CanFocusInput()) {
        return;
    }
    CheckIndex(index);
    // Picking the selected row again sends the peer nothing, yet OnChange is still raised.
    SetItemIndex(index);
    Raise(OnChange);
}

} // namespace ksr::ui
