#include "Painting.h"

#include <cwchar>

namespace standin {

namespace {

struct Quote {
    const wchar_t* Code;
    const wchar_t* Name;
    int Price;  // in tenths of a yen
    int Change; // in tenths of a yen
    int Volume;
};

// Invented issues; several names hold characters whose second Shift-JIS byte is '\'.
constexpr Quote kQuotes[] = {
    {L"1301", L"ソラマメ電機", 24155, 315, 1284300},
    {L"1352", L"表参道製作所", 8620, -140, 352100},
    {L"2208", L"青空海運", 31400, 0, 98700},
    {L"2593", L"北斗精機", 15025, 75, 445900},
    {L"3407", L"みどり食品", 4318, -52, 2210500},
    {L"4063", L"星野化学工業", 56890, 1210, 731200},
    {L"5401", L"東雲銀行", 1288, 6, 8832000},
    {L"6501", L"山吹商事", 39770, -860, 512300},
    {L"6758", L"浅葱製薬", 128050, 2350, 163400},
    {L"7203", L"朱鷺鉄道", 27345, -15, 3312800},
    {L"8035", L"能登ソフト開発", 74200, 1800, 287600},
    {L"9432", L"十勝通信", 1565, 0, 15201900},
    {L"9984", L"白鷺不動産", 9012, -233, 1093400},
};

struct Holding {
    const wchar_t* Name;
    int Shares;
    int Cost;  // in tenths of a yen
    int Price; // in tenths of a yen
};

constexpr Holding kHoldings[] = {
    {L"ソラマメ電機", 300, 22810, 24155},   {L"みどり食品", 1000, 4501, 4318},
    {L"星野化学工業", 100, 51200, 56890},   {L"東雲銀行", 2000, 1190, 1288},
    {L"能登ソフト開発", 200, 76010, 74200},
};

constexpr const wchar_t* kToolButtons[] = {L"新規注文", L"訂正・取消", L"板情報",
                                           L"チャート", L"ニュース",   L"設定"};
constexpr const wchar_t* kTradeProButtons[] = {L"発注", L"板", L"チャート", L"建玉", L"設定"};
constexpr const wchar_t* kTabs[] = {L"株価ボード", L"保有銘柄", L"注文一覧", L"ニュース"};

struct TickerItem {
    const wchar_t* Name;
    const wchar_t* Value;
    int Direction; // 1 up, -1 down
    const wchar_t* Change;
};
constexpr TickerItem kTickerItems[] = {
    {L"総合指数", L"2,741.18", 1, L"12.06"}, {L"架空225", L"39,102.53", 1, L"215.40"},
    {L"新興市場", L"702.44", -1, L"3.91"},   {L"ドル/円", L"151.32", -1, L"0.18"},
    {L"ユーロ/円", L"163.87", 1, L"0.42"},
};

std::wstring Money(int tenths, bool withFraction) {
    bool negative = tenths < 0;
    unsigned value = static_cast<unsigned>(negative ? -tenths : tenths);
    std::wstring digits = std::to_wstring(value / 10);
    std::wstring grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += L',';
        grouped += digits[i];
    }
    if (withFraction)
        grouped += L'.' + std::to_wstring(value % 10);
    return (negative ? L"-" : L"") + grouped;
}

std::wstring Signed(int tenths) {
    if (tenths == 0)
        return L"0.0";
    return (tenths > 0 ? L"+" : L"") + Money(tenths, true);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void HLine(HDC dc, int x0, int x1, int y, COLORREF colour) {
    Fill(dc, RECT{x0, y, x1, y + 1}, colour);
}
void VLine(HDC dc, int x, int y0, int y1, COLORREF colour) {
    Fill(dc, RECT{x, y0, x + 1, y1}, colour);
}

void Text(HDC dc, RECT r, const std::wstring& text, COLORREF colour, UINT align) {
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    r.left += 4;
    r.right -= 4;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

COLORREF ChangeColour(const Theme& theme, int change) {
    return change > 0   ? theme.Colour(PriceUp)
           : change < 0 ? theme.Colour(PriceDown)
                        : theme.Colour(PriceFlat);
}

struct Column {
    const wchar_t* Title;
    int Width;
    UINT Align;
};

// A grid: heading row in the heading font, then `rows` rows that `cell` fills.
template <size_t N, typename Cell>
void PaintGrid(HDC dc, const RECT& area, const Theme& theme, const Column (&columns)[N],
               size_t rows, size_t selected, Cell cell) {
    Fill(dc, area, theme.Colour(BoardBack));
    int rowHeight = theme.TextHeight() + 8;
    int y = area.top;
    RECT heading{area.left, y, area.right, y + rowHeight};
    Fill(dc, heading, theme.Colour(HeaderBack));
    SelectObject(dc, theme.HeadingFont());
    int x = area.left;
    for (const Column& column : columns) {
        Text(dc, RECT{x, y, x + theme.Scaled(column.Width), y + rowHeight}, column.Title,
             theme.Colour(HeaderText), DT_CENTER);
        x += theme.Scaled(column.Width);
    }
    y += rowHeight;
    HLine(dc, area.left, area.right, y - 1, theme.Colour(GridLine));
    SelectObject(dc, theme.TextFont());
    for (size_t row = 0; row < rows && y < area.bottom; ++row) {
        if (row == selected)
            Fill(dc, RECT{area.left, y, area.right, y + rowHeight - 1}, theme.Colour(SelectedBack));
        x = area.left;
        for (size_t c = 0; c < N; ++c) {
            COLORREF colour = theme.Colour(BoardText);
            std::wstring text = cell(row, c, colour);
            Text(dc, RECT{x, y, x + theme.Scaled(columns[c].Width), y + rowHeight}, text, colour,
                 columns[c].Align);
            x += theme.Scaled(columns[c].Width);
        }
        y += rowHeight;
        HLine(dc, area.left, area.right, y - 1, theme.Colour(GridLine));
    }
    x = area.left;
    for (const Column& column : columns) {
        x += theme.Scaled(column.Width);
        VLine(dc, x - 1, area.top, y, theme.Colour(GridLine));
    }
}

void PaintButtons(HDC dc, const RECT& area, const Theme& theme, const wchar_t* const* labels,
                  size_t count) {
    SelectObject(dc, theme.TextFont());
    int x = area.left + 6;
    for (size_t i = 0; i < count; ++i) {
        SIZE size{};
        GetTextExtentPoint32W(dc, labels[i], static_cast<int>(wcslen(labels[i])), &size);
        RECT button{x, area.top + 4, x + size.cx + 20, area.bottom - 4};
        Fill(dc, button, theme.Colour(GridLine));
        RECT face{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
        Fill(dc, face, theme.Colour(BarBack));
        Text(dc, button, labels[i], theme.Colour(BarText), DT_CENTER);
        x = button.right + 4;
    }
}

void PaintTabs(HDC dc, const RECT& area, const Theme& theme) {
    SelectObject(dc, theme.TextFont());
    int x = area.left + 4;
    for (size_t i = 0; i < sizeof kTabs / sizeof kTabs[0]; ++i) {
        SIZE size{};
        GetTextExtentPoint32W(dc, kTabs[i], static_cast<int>(wcslen(kTabs[i])), &size);
        RECT tab{x, area.top + 3, x + size.cx + 24, area.bottom};
        Fill(dc, tab, theme.Colour(GridLine));
        RECT face{tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom};
        Fill(dc, face, i == 0 ? theme.Colour(ActiveTab) : theme.Colour(BarBack));
        Text(dc, tab, kTabs[i], theme.Colour(BarText), DT_CENTER);
        x = tab.right + 2;
    }
}

void PaintTicker(HDC dc, const RECT& area, const Theme& theme) {
    Fill(dc, area, theme.Colour(TickerBack));
    SelectObject(dc, theme.TickerFont());
    SetBkMode(dc, TRANSPARENT);
    int x = area.left + 8;
    auto put = [&](const std::wstring& text, COLORREF colour) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SetTextColor(dc, colour);
        RECT r{x, area.top, x + size.cx + 1, area.bottom};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x += size.cx;
    };
    for (const TickerItem& item : kTickerItems) {
        put(std::wstring(item.Name) + L" " + item.Value + L" ", theme.Colour(TickerText));
        put(std::wstring(item.Direction > 0 ? L"▲" : L"▼") + item.Change,
            item.Direction > 0 ? theme.Colour(PriceUp) : theme.Colour(PriceDown));
        x += 24;
    }
}

} // namespace

void PaintBoard(HDC dc, const RECT& area, const Theme& theme, BoardKind kind) {
    if (kind == BoardKind::Quotes) {
        static const Column columns[] = {{L"コード", 48, DT_CENTER}, {L"銘柄名", 120, DT_LEFT},
                                         {L"現在値", 76, DT_RIGHT},  {L"前日比", 66, DT_RIGHT},
                                         {L"騰落率", 64, DT_RIGHT},  {L"出来高", 90, DT_RIGHT}};
        PaintGrid(dc, area, theme, columns, sizeof kQuotes / sizeof kQuotes[0], 3,
                  [&](size_t row, size_t column, COLORREF& colour) -> std::wstring {
                      const Quote& q = kQuotes[row];
                      switch (column) {
                      case 0:
                          return q.Code;
                      case 1:
                          return q.Name;
                      case 2:
                          colour = ChangeColour(theme, q.Change);
                          return Money(q.Price, true);
                      case 3:
                          colour = ChangeColour(theme, q.Change);
                          return Signed(q.Change);
                      case 4: {
                          colour = ChangeColour(theme, q.Change);
                          wchar_t buffer[32];
                          swprintf(buffer, 32, L"%+.2f%%", 100.0 * q.Change / (q.Price - q.Change));
                          return q.Change == 0 ? L"0.00%" : buffer;
                      }
                      default:
                          return Money(q.Volume * 10, false);
                      }
                  });
        return;
    }
    static const Column columns[] = {{L"銘柄名", 112, DT_LEFT},
                                     {L"数量", 50, DT_RIGHT},
                                     {L"取得単価", 76, DT_RIGHT},
                                     {L"評価損益", 84, DT_RIGHT}};
    PaintGrid(dc, area, theme, columns, sizeof kHoldings / sizeof kHoldings[0], size_t(-1),
              [&](size_t row, size_t column, COLORREF& colour) -> std::wstring {
                  const Holding& h = kHoldings[row];
                  int gain = (h.Price - h.Cost) * h.Shares;
                  switch (column) {
                  case 0:
                      return h.Name;
                  case 1:
                      return Money(h.Shares * 10, false);
                  case 2:
                      return Money(h.Cost, true);
                  default:
                      colour = ChangeColour(theme, gain);
                      return (gain > 0 ? L"+" : L"") + Money(gain, false);
                  }
              });
}

void PaintBar(HDC dc, const RECT& area, const Theme& theme, BarKind kind, bool tradePro) {
    switch (kind) {
    case BarKind::Tool:
        Fill(dc, area, theme.Colour(BarBack));
        if (tradePro)
            PaintButtons(dc, area, theme, kTradeProButtons,
                         sizeof kTradeProButtons / sizeof kTradeProButtons[0]);
        else
            PaintButtons(dc, area, theme, kToolButtons,
                         sizeof kToolButtons / sizeof kToolButtons[0]);
        HLine(dc, area.left, area.right, area.bottom - 1, theme.Colour(GridLine));
        break;
    case BarKind::Tabs:
        Fill(dc, area, theme.Colour(BarBack));
        PaintTabs(dc, area, theme);
        HLine(dc, area.left, area.right, area.bottom - 1, theme.Colour(GridLine));
        break;
    case BarKind::Ticker:
        PaintTicker(dc, area, theme);
        break;
    case BarKind::Host:
    case BarKind::TickerFrame:
        Fill(dc, area, theme.Colour(BarBack));
        HLine(dc, area.left, area.right, area.top, theme.Colour(GridLine));
        break;
    }
}

BufferedPaint::BufferedPaint(HWND window) : Window(window) {
    Screen = BeginPaint(window, &Paint);
    GetClientRect(window, &Client);
    Memory = CreateCompatibleDC(Screen);
    Bitmap = CreateCompatibleBitmap(Screen, Client.right > 0 ? Client.right : 1,
                                    Client.bottom > 0 ? Client.bottom : 1);
    OldBitmap = SelectObject(Memory, Bitmap);
}

BufferedPaint::~BufferedPaint() {
    BitBlt(Screen, 0, 0, Client.right, Client.bottom, Memory, 0, 0, SRCCOPY);
    SelectObject(Memory, OldBitmap);
    DeleteObject(Bitmap);
    DeleteDC(Memory);
    EndPaint(Window, &Paint);
}

} // namespace standin
