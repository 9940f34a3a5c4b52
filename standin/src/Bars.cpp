// The bars around the MDI area: tool bar, tab bar, ticker and status line.
#include "Painting.h"

#include <string>

namespace standin {

namespace {

// Paints one bar at a time from fixed sample texts, in the colours and fonts that the canvas
// supplies. PaintBar picks the painter by kind; the helpers lay their parts out from left to
// right, carrying the next free position in x. The font chosen on the canvas is shared state, so
// each helper selects its own before it measures or draws text.
constexpr const wchar_t* kToolButtons[] = {L"新規注文", L"訂正・取消", L"板情報",
                                           L"チャート", L"ニュース",   L"設定"};
constexpr const wchar_t* kTradeProButtons[] = {L"発注", L"板", L"チャート", L"建玉", L"設定"};
constexpr const wchar_t* kTabs[] = {L"株価ボード", L"保有銘柄", L"注文一覧", L"ニュース"};

// Change holds the size of the move without a sign; Direction alone decides the arrow and the
// colour.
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

constexpr const wchar_t* kStatusParts[] = {L"接続中", L"前場 取引中", L"発注可能額 1,250,000円",
                                           L"14:32:05"};

// N is deduced from the array, so both label sets, of six and five buttons, fit without passing a
// count. A label 40 wide gives a button 60 wide, and the next one starts 4 further on.
template <size_t N>
void PaintButtons(Canvas& canvas, const RECT& area, const wchar_t* const (&labels)[N]) {
    canvas.Font(canvas.Colours().TextFont());
    int x = area.left + 6;
    for (const wchar_t* label : labels) {
        RECT button{x, area.top + 4, x + canvas.TextWidth(label) + 20, area.bottom - 4};
        // The whole button is filled in the edge colour, then the face one pixel smaller on every
        // side, which leaves the border.
        canvas.Fill(button, ButtonEdge);
        canvas.Fill(RECT{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1},
                    ButtonFace);
        canvas.Text(button, label, ToolBarText, DT_CENTER);
        x = button.right + 4;
    }
}

// The first label is the active tab. The line along the foot is drawn before the tabs so that the
// active one can cover it: with area.bottom at 24 the line is at 23, inactive tabs end at 23 and
// the active one at 24.
void PaintTabs(Canvas& canvas, const RECT& area) {
    canvas.Font(canvas.Colours().TextFont());
    canvas.HLine(area.left, area.right, area.bottom - 1, TabEdge);
    int x = area.left + 4;
    bool first = true;
    for (const wchar_t* label : kTabs) {
        RECT tab{x, area.top + 3, x + canvas.TextWidth(label) + 24, area.bottom};
        canvas.Fill(RECT{tab.left, tab.top, tab.right, tab.bottom - (first ? 0 : 1)}, TabEdge);
        // The active tab opens into the page below it: no edge at its foot.
        RECT face{tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom - (first ? 0 : 1)};
        canvas.Fill(face, first ? ActiveTab : InactiveTab);
        canvas.Text(tab, label, first ? ActiveTabText : InactiveTabText, DT_CENTER);
        x = tab.right + 2;
        first = false;
    }
}

void PaintTicker(Canvas& canvas, const RECT& area) {
    canvas.Fill(area, TickerBack);
    canvas.Font(canvas.Colours().TickerFont());
    int x = area.left + 8;
    for (const TickerItem& item : kTickerItems) {
        // TextAt returns where the text ended, so the arrow in its own colour follows directly;
        // the trailing space keeps them apart.
        x = canvas.TextAt(x, area, std::wstring(item.Name) + L" " + item.Value + L" ", TickerText);
        x = canvas.TextAt(x, area, std::wstring(item.Direction > 0 ? L"▲" : L"▼") + item.Change,
                          item.Direction > 0 ? TickerUp : TickerDown);
        x += 24;
    }
}

void PaintStatus(Canvas& canvas, const RECT& area) {
    canvas.Fill(area, StatusBack);
    canvas.HLine(area.left, area.right, area.top, ButtonEdge);
    canvas.Font(canvas.Colours().TextFont());
    // The connection lamp, then the parts of the line with a rule between them.
    int size = canvas.Colours().TextHeight() - 2;
    // Keeps the lamp visible with a very small font.
    size = size < 6 ? 6 : size;
    // Centres the lamp below the top rule. For an area from 0 to 21 and a size of 10 this gives (0
    // + 1 + 21 - 10) / 2 = 6, which leaves 5 above and 5 below.
    int top = (area.top + 1 + area.bottom - size) / 2;
    canvas.Fill(RECT{area.left + 6, top, area.left + 6 + size, top + size}, StatusLamp);
    int x = area.left + 6 + size + 4;
    RECT line{area.left, area.top + 1, area.right, area.bottom};
    for (const wchar_t* part : kStatusParts) {
        x = canvas.TextAt(x, line, part, StatusText) + 10;
        canvas.VLine(x, area.top + 4, area.bottom - 3, ButtonEdge);
        x += 10;
    }
}

} // namespace

// Tool and tab backgrounds are filled here, before their helpers draw on them, while the ticker
// and status helpers fill their own. tradePro matters to the tool bar only.
void PaintBar(Canvas& canvas, const RECT& area, BarKind kind, bool tradePro) {
    switch (kind) {
    case BarKind::Tool:
        canvas.Fill(area, ToolBarBack);
        if (tradePro)
            PaintButtons(canvas, area, kTradeProButtons);
        else
            PaintButtons(canvas, area, kToolButtons);
        canvas.HLine(area.left, area.right, area.bottom - 1, ButtonEdge);
        break;
    case BarKind::Tabs:
        canvas.Fill(area, TabBarBack);
        PaintTabs(canvas, area);
        break;
    case BarKind::Ticker:
        PaintTicker(canvas, area);
        break;
    case BarKind::Status:
        PaintStatus(canvas, area);
        break;
    case BarKind::Host:
    case BarKind::ToolFrame:
        canvas.Fill(area, ToolBarBack);
        break;
    case BarKind::TickerFrame:
        canvas.Fill(area, TickerBack);
        break;
    }
}

} // namespace standin
