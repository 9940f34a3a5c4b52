#include "ui/Lists.h"

#include "ui/IndexError.h"

#include <iterator>
#include <stdexcept>

namespace ksr::ui {

void ThrowIndexError(int index) {
    throw std::out_of_range("リストのインデックスが範囲を超えています (" + std::to_string(index) +
                            ")");
}

namespace {

struct NamedColour {
    const char* Name;
    TColor Value;
};

// The platform's colour list: standard, extended, then the system colours
// by their symbolic values (COLOR_* index in the low byte; 25 is unused).
const NamedColour kStandardColours[] = {
    {"黒", 0x000000},
    {"マルーン", 0x000080},
    {"緑", 0x008000},
    {"オリーブ", 0x008080},
    {"ネイビー", 0x800000},
    {"紫", 0x800080},
    {"ティール", 0x808000},
    {"灰色", 0x808080},
    {"銀色", 0xC0C0C0},
    {"赤", 0x0000FF},
    {"ライム", 0x00FF00},
    {"黄", 0x00FFFF},
    {"青", 0xFF0000},
    {"フクシア", 0xFF00FF},
    {"水色", 0xFFFF00},
    {"白", 0xFFFFFF},
    {"マネーグリーン", 0xC0DCC0},
    {"スカイブルー", 0xF0CAA6},
    {"クリーム", 0xF0FBFF},
    {"ミディアムグレー", 0xA4A0A0},
    {"スクロールバー", SystemColour(0)},
    {"デスクトップ", SystemColour(1)},
    {"アクティブなタイトルバー", SystemColour(2)},
    {"非アクティブなタイトルバー", SystemColour(3)},
    {"メニュー", SystemColour(4)},
    {"ウィンドウの背景", SystemColour(5)},
    {"ウィンドウの枠", SystemColour(6)},
    {"メニューの文字", SystemColour(7)},
    {"ウィンドウの文字", SystemColour(8)},
    {"タイトルバーの文字", SystemColour(9)},
    {"アクティブな境界線", SystemColour(10)},
    {"非アクティブな境界線", SystemColour(11)},
    {"アプリケーションの背景", SystemColour(12)},
    {"選択項目の背景", SystemColour(13)},
    {"選択項目の文字", SystemColour(14)},
    {"ボタンの表面", SystemColour(15)},
    {"ボタンの影", SystemColour(16)},
    {"淡色表示の文字", SystemColour(17)},
    {"ボタンの文字", SystemColour(18)},
    {"非アクティブなタイトルバーの文字", SystemColour(19)},
    {"ボタンの明るい縁", SystemColour(20)},
    {"立体の暗い影", SystemColour(21)},
    {"立体の明るい面", SystemColour(22)},
    {"ヒントの文字", SystemColour(23)},
    {"ヒントの背景", SystemColour(24)},
    {"ホットトラック", SystemColour(26)},
    {"アクティブなタイトルバーのグラデーション", SystemColour(27)},
    {"非アクティブなタイトルバーのグラデーション", SystemColour(28)},
    {"メニューの強調表示", SystemColour(29)},
    {"メニューバー", SystemColour(30)},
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
    items_.clear();
    itemIndex_ = -1;
    Notify(Change::ItemsReset);
}

// ComboBox

void ComboBox::AddItem(std::string text) {
    InsertRow(Count(), ListItem{std::move(text), {}, 0});
}

void ComboBox::SetItems(const std::vector<std::string>& texts) {
    items_.clear();
    for (const auto& text : texts) {
        items_.push_back(ListItem{text, {}, 0});
    }
    itemIndex_ = -1;
    Notify(Change::ItemsReset);
}

void ComboBox::Clear() {
    ClearRows();
}

std::string ComboBox::Text() const {
    return itemIndex_ >= 0 ? ItemText(itemIndex_) : std::string();
}

void ComboBox::UserSelect(int index) {
    if (!CanFocusInput()) {
        return;
    }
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

TColor ColorListBox::ItemColor(int index) const {
    return Row(index).Color;
}

void ColorListBox::SetItemColor(int index, TColor color) {
    Row(index).Color = color;
    Notify(Change::ItemChanged, index);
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
    if (index != itemIndex_) {
        UserSelect(index);
    }
    Raise(OnDblClick);
}

// ColorBox

ColorBox::ColorBox() {
    itemHeight_ = 16;
    SetColor(kClWindow);
    for (const auto& colour : kStandardColours) {
        items_.push_back(ListItem{colour.Name, {}, colour.Value});
    }
}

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
    return itemIndex_ >= 0 ? ItemColor(itemIndex_) : 0;
}

void ColorBox::UserSelect(int index) {
    if (!CanFocusInput()) {
        return;
    }
    CheckIndex(index);
    SetItemIndex(index);
    Raise(OnChange);
}

} // namespace ksr::ui
