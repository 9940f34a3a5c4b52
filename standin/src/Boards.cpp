// The boards of the MDI area: quotes, holdings, order book and chart.
#include "Painting.h"

#include <cwchar>
#include <string>

namespace standin {

namespace {

// Picks a cell background in PaintQuotes: the two limit marks colour the price cell, Updated
// colours the change cell, and None leaves both on the row's background.
enum class Mark { None, LimitUp, LimitDown, Updated };

// One row of the quotes board. The previous price is not stored but derived as Price - Change:
// 24155 with a change of 315 means 2,415.5 yen now against 2,384.0 before. Price must therefore
// differ from Change, since the percentage divides by their difference.
struct Quote {
    const wchar_t* Code;
    const wchar_t* Name;
    int Price;  // in tenths of a yen
    int Change; // in tenths of a yen
    int Volume;
    Mark Marked;
};

// Invented issues; several names hold characters whose second Shift-JIS byte is '\'.
constexpr Quote kQuotes[] = {
    {L"1301", L"ソラマメ電機", 24155, 315, 1284300, Mark::None},
    {L"1352", L"表参道製作所", 8620, -140, 352100, Mark::None},
    {L"2208", L"青空海運", 31400, 0, 98700, Mark::None},
    {L"2593", L"北斗精機", 15025, 75, 445900, Mark::None},
    {L"3407", L"みどり食品", 4318, -52, 2210500, Mark::None},
    {L"4063", L"星野化学工業", 38900, 7000, 731200, Mark::LimitUp},
    {L"5401", L"東雲銀行", 1288, 6, 8832000, Mark::None},
    {L"6758", L"浅葱製薬", 128050, 2350, 163400, Mark::Updated},
    {L"8035", L"能登ソフト開発", 74200, 1800, 287600, Mark::None},
    {L"9984", L"白鷺不動産", 7012, -1500, 1093400, Mark::LimitDown},
};
// A zero-based index into kQuotes, so 3 selects the fourth issue. Reordering the table moves the
// selection to another issue.
constexpr size_t kSelectedQuote = 3;

// One position. Its Price repeats the figure kQuotes holds for the same issue, and nothing links
// the two tables, so a price changed in one has to be changed in the other for the boards to
// agree.
struct Holding {
    const wchar_t* Name;
    int Shares;
    int Cost;  // in tenths of a yen
    int Price; // in tenths of a yen
};

constexpr Holding kHoldings[] = {
    {L"ソラマメ電機", 300, 22810, 24155},   {L"みどり食品", 1000, 4501, 4318},
    {L"星野化学工業", 100, 35120, 38900},   {L"東雲銀行", 2000, 1190, 1288},
    {L"能登ソフト開発", 200, 76010, 74200},
};

// The order book of the first issue: asks above the last price, bids below.
struct Level {
    int Price; // in tenths of a yen
    int Quantity;
};
// Listed from the highest ask down, with the bids carrying on downward, because PaintBook paints
// both arrays in table order and expects prices to fall from row to row.
constexpr Level kAsks[] = {{24175, 3200}, {24170, 1500}, {24165, 800}, {24160, 2600}};
constexpr Level kBids[] = {{24155, 1900}, {24150, 4100}, {24145, 700}, {24140, 2300}};
// Compared for equality with each level's price to highlight one price cell; here it matches the
// first bid. A value that matches no level leaves the book without a highlight.
constexpr int kLastPrice = 24155;
// The quantity that gets a full-length depth bar. It must not be zero, and must be at least the
// largest Quantity in kAsks and kBids, or a bar would run out of its cell.
constexpr int kLargestQuantity = 4100;

// Daily moves of the chart, in yen: close minus open, and the volume in thousands.
struct Day {
    int Move;
    int Volume;
};
// Oldest day first. Each day's prices build on the close before it, so inserting or changing an
// entry shifts the later candles too.
constexpr Day kDays[] = {
    {12, 820},  {-8, 640},  {20, 1210}, {-15, 930},  {5, 410},   {-22, 1380}, {18, 990},
    {9, 560},   {-6, 470},  {14, 880},  {25, 1520},  {-11, 760}, {-19, 1100}, {7, 520},
    {16, 940},  {-4, 380},  {10, 610},  {-27, 1640}, {21, 1270}, {8, 590},    {-9, 660},
    {13, 820},  {17, 1030}, {-14, 910}, {6, 450},    {-7, 500},  {24, 1480},  {-12, 780},
    {11, 700},  {-5, 420},  {19, 1150}, {-16, 990},  {9, 600},   {15, 870},   {-10, 720},
    {22, 1330}, {-8, 540},  {12, 760},  {-18, 1090}, {14, 930},
};
// In whole yen, unlike the prices in the tables above, which are in tenths.
constexpr int kFirstOpen = 2250;

// Formats an amount given in tenths: 24155 gives "2,415.5" with the fraction and "2,415" without,
// as the last digit is dropped and not rounded. Callers with plain counts multiply them by 10
// first.
std::wstring Money(long long tenths, bool withFraction) {
    bool negative = tenths < 0;
    unsigned long long value = static_cast<unsigned long long>(negative ? -tenths : tenths);
    std::wstring digits = std::to_wstring(value / 10);
    std::wstring grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come form whole groups of three: in "2415"
        // that is before the 4, with three left. The test on i keeps "415" from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += L',';
        grouped += digits[i];
    }
    if (withFraction)
        grouped += L'.' + std::to_wstring(value % 10);
    return (negative ? L"-" : L"") + grouped;
}

// Adds the plus sign that Money leaves out; the minus comes from Money itself. Zero is handled
// first so that it carries no sign.
std::wstring Signed(long long tenths, bool withFraction) {
    if (tenths == 0)
        return withFraction ? L"0.0" : L"0";
    return (tenths > 0 ? L"+" : L"") + Money(tenths, withFraction);
}

// Looks at the sign alone, so it serves price changes in tenths and summed gains alike.
Area ChangeArea(long long change) {
    return change > 0 ? PriceUp : change < 0 ? PriceDown : PriceFlat;
}

// Width is the unscaled figure, which PaintGrid passes through Scaled wherever it needs pixels.
// Align applies to the body cells; headings are centred regardless.
struct Column {
    const wchar_t* Title;
    int Width;
    UINT Align;
};

// What one cell shows: its text in its ink, on the row's background unless
// the cell has one of its own.
struct Cell {
    std::wstring Text;
    Area Ink = BoardText;
    Area Back = BoardBack;
    // Back is ignored while this is false, so a cell may set Back without checking whether it
    // applies.
    bool OwnBack = false;
};

// A grid: heading row in the heading font, then `rows` rows; `rowBack` gives
// each row's background and `cell` fills the cells. Grid lines close every row
// and column; what lies beyond shows the board's background.
template <size_t N, typename RowBack, typename CellOf>
void PaintGrid(Canvas& canvas, const RECT& area, const Column (&columns)[N], size_t rows,
               RowBack rowBack, CellOf cell) {
    const Theme& look = canvas.Colours();
    canvas.Fill(area, BoardBack);
    int rowHeight = look.RowHeight();
    // The scaled widths are summed, rather than the sum scaled, so that the right edge falls
    // exactly where the loops below end their last column, whatever rounding Scaled does.
    int width = 0;
    for (const Column& column : columns)
        width += look.Scaled(column.Width);
    int right = area.left + width;
    int y = area.top;
    canvas.Fill(RECT{area.left, y, right, y + rowHeight}, HeaderBack);
    canvas.Font(look.HeadingFont());
    int x = area.left;
    for (const Column& column : columns) {
        canvas.Text(RECT{x, y, x + look.Scaled(column.Width), y + rowHeight}, column.Title,
                    HeaderText, DT_CENTER);
        x += look.Scaled(column.Width);
    }
    y += rowHeight;
    canvas.HLine(area.left, right, y - 1, GridLine);
    canvas.Font(look.TextFont());
    // Rows stop once one would start at or below the bottom edge. A row that starts above it is
    // painted at full height.
    for (size_t row = 0; row < rows && y < area.bottom; ++row) {
        // The fill ends one pixel short of the row height, which leaves the row's last pixel line
        // to the grid line drawn after the cells.
        canvas.Fill(RECT{area.left, y, right, y + rowHeight - 1}, rowBack(row));
        x = area.left;
        for (size_t c = 0; c < N; ++c) {
            int cellWidth = look.Scaled(columns[c].Width);
            Cell shown = cell(row, c);
            if (shown.OwnBack)
                canvas.Fill(RECT{x, y, x + cellWidth - 1, y + rowHeight - 1}, shown.Back);
            // Skipping empty text also keeps Canvas from noting a place where the ink colour never
            // appears, which would use up one of the few places it keeps per area.
            if (!shown.Text.empty())
                canvas.Text(RECT{x, y, x + cellWidth, y + rowHeight}, shown.Text, shown.Ink,
                            columns[c].Align);
            x += cellWidth;
        }
        y += rowHeight;
        canvas.HLine(area.left, right, y - 1, GridLine);
    }
    // The column lines come last because the row fills run across the full width and would cover
    // them. By now y is the bottom of the last painted row, so the lines end there and not at the
    // bottom of the area.
    x = area.left;
    for (const Column& column : columns) {
        x += look.Scaled(column.Width);
        canvas.VLine(x - 1, area.top, y, GridLine);
    }
}

void PaintQuotes(Canvas& canvas, const RECT& area) {
    static const Column columns[] = {{L"コード", 44, DT_CENTER}, {L"銘柄名", 108, DT_LEFT},
                                     {L"現在値", 72, DT_RIGHT},  {L"前日比", 64, DT_RIGHT},
                                     {L"騰落率", 66, DT_RIGHT},  {L"出来高", 86, DT_RIGHT}};
    auto rowBack = [](size_t row) {
        // The selection is tested before the stripes, since the selected row 3 is odd and would
        // otherwise get the stripe.
        return row == kSelectedQuote ? SelectedBack : row % 2 == 1 ? StripeBack : BoardBack;
    };
    PaintGrid(canvas, area, columns, sizeof kQuotes / sizeof kQuotes[0], rowBack,
              [](size_t row, size_t column) {
                  const Quote& q = kQuotes[row];
                  Cell cell;
                  // A starting ink for the row. The price, change and percentage columns replace
                  // it with the colour of the change, so on the selected row SelectedText shows in
                  // the code, name and volume.
                  cell.Ink = row == kSelectedQuote ? SelectedText : BoardText;
                  switch (column) {
                  case 0:
                      cell.Text = q.Code;
                      break;
                  case 1:
                      cell.Text = q.Name;
                      break;
                  case 2:
                      cell.Text = Money(q.Price, true);
                      cell.Ink = ChangeArea(q.Change);
                      // A price at its daily limit stands out on its own background.
                      cell.OwnBack = q.Marked == Mark::LimitUp || q.Marked == Mark::LimitDown;
                      // Unmarked quotes get LimitDownBack here as well, without effect because
                      // OwnBack is false for them.
                      cell.Back = q.Marked == Mark::LimitUp ? LimitUpBack : LimitDownBack;
                      break;
                  case 3:
                      cell.Text = Signed(q.Change, true);
                      cell.Ink = ChangeArea(q.Change);
                      // The change that just came in flashes.
                      cell.OwnBack = q.Marked == Mark::Updated;
                      cell.Back = FlashBack;
                      break;
                  case 4: {
                      wchar_t buffer[32];
                      // The change relative to the previous price: 100 * 315 / (24155 - 315) gives
                      // "+1.32%". The tenths cancel out, and 100.0 makes the division a
                      // floating-point one.
                      swprintf(buffer, 32, L"%+.2f%%", 100.0 * q.Change / (q.Price - q.Change));
                      // The format's forced sign would turn zero into "+0.00%", so an unchanged
                      // price gets a fixed text.
                      cell.Text = q.Change == 0 ? L"0.00%" : buffer;
                      cell.Ink = ChangeArea(q.Change);
                      break;
                  }
                  default:
                      // Money expects tenths, hence the factor of 10; as a long long it also keeps
                      // the product from overflowing an int at large volumes.
                      cell.Text = Money(q.Volume * 10LL, false);
                      break;
                  }
                  return cell;
              });
}

void PaintHoldings(Canvas& canvas, const RECT& area) {
    static const Column columns[] = {{L"銘柄名", 108, DT_LEFT},
                                     {L"数量", 50, DT_RIGHT},
                                     {L"取得単価", 72, DT_RIGHT},
                                     {L"評価額", 84, DT_RIGHT},
                                     {L"評価損益", 80, DT_RIGHT}};
    constexpr size_t count = sizeof kHoldings / sizeof kHoldings[0];
    // Both totals stay in tenths until they are formatted. The table above sums to 32870500 and
    // 432500, shown as "3,287,050" and "+43,250".
    long long totalValue = 0;
    long long totalGain = 0;
    for (const Holding& h : kHoldings) {
        // The cast comes before the multiplication so that the product is computed in 64 bits.
        totalValue += static_cast<long long>(h.Price) * h.Shares;
        totalGain += static_cast<long long>(h.Price - h.Cost) * h.Shares;
    }
    // The last row sums the holdings.
    auto rowBack = [](size_t row) {
        // With five holdings the total row has the odd index 5, so it must be recognised before
        // the stripe test.
        return row == count ? TotalBack : row % 2 == 1 ? StripeBack : BoardBack;
    };
    PaintGrid(canvas, area, columns, count + 1, rowBack, [&](size_t row, size_t column) {
        Cell cell;
        // This row lies one past the end of kHoldings, so it has to return before the table is
        // indexed below. Columns 1 and 2 stay empty, as a sum of share counts or unit costs is not
        // shown.
        if (row == count) {
            cell.Ink = TotalText;
            if (column == 0)
                cell.Text = L"合計";
            else if (column == 3)
                cell.Text = Money(totalValue, false);
            else if (column == 4) {
                cell.Text = Signed(totalGain, false);
                cell.Ink = ChangeArea(totalGain);
            }
            return cell;
        }
        const Holding& h = kHoldings[row];
        // Multiplying while still in tenths keeps the half yen: 134.5 yen on 300 shares comes out
        // as 40,350.
        long long gain = static_cast<long long>(h.Price - h.Cost) * h.Shares;
        switch (column) {
        case 0:
            cell.Text = h.Name;
            break;
        case 1:
            cell.Text = Money(h.Shares * 10LL, false);
            break;
        case 2:
            cell.Text = Money(h.Cost, true);
            break;
        case 3:
            cell.Text = Money(static_cast<long long>(h.Price) * h.Shares, false);
            break;
        default:
            cell.Text = Signed(gain, false);
            cell.Ink = ChangeArea(gain);
            break;
        }
        return cell;
    });
}

// One side of the book: the quantity cell with its depth bar, grown from the
// price column outward.
void PaintDepth(Canvas& canvas, const RECT& cell, int quantity, bool ask) {
    canvas.Fill(cell, ask ? AskBack : BidBack);
    // Takes off the 4 pixels left free at each side of the bar, the same inset Canvas::Text uses.
    int room = (cell.right - cell.left) - 8;
    // Multiplied before dividing, or the integer quotient would be 0 for less than the largest
    // quantity. In a room of 100 pixels, 3200 of 4100 gives 78.
    int length = room * quantity / kLargestQuantity;
    RECT bar = ask ? RECT{cell.right - 4 - length, cell.top + 4, cell.right - 4, cell.bottom - 4}
                   : RECT{cell.left + 4, cell.top + 4, cell.left + 4 + length, cell.bottom - 4};
    canvas.Fill(bar, ask ? AskBar : BidBar);
    // Drawn after the bar, over which it stays readable because Canvas::Text leaves the background
    // alone. The font is the one PaintBook has selected.
    canvas.Text(cell, Money(quantity * 10LL, false), ask ? AskText : BidText,
                ask ? DT_RIGHT : DT_LEFT);
}

void PaintBook(Canvas& canvas, const RECT& area) {
    const Theme& look = canvas.Colours();
    canvas.Fill(area, BoardBack);
    int rowHeight = look.RowHeight();
    // Integer division may leave one or two pixels at the right: a width of 200 gives thirds of 66
    // and a table 198 wide. The rest keeps the board's background.
    int third = (area.right - area.left) / 3;
    int x[4] = {area.left, area.left + third, area.left + 2 * third, area.left + 3 * third};
    int y = area.top;
    canvas.Fill(RECT{x[0], y, x[3], y + rowHeight}, HeaderBack);
    canvas.Font(look.HeadingFont());
    const wchar_t* titles[] = {L"売数量", L"値段", L"買数量"};
    for (int c = 0; c < 3; ++c)
        canvas.Text(RECT{x[c], y, x[c + 1], y + rowHeight}, titles[c], HeaderText, DT_CENTER);
    y += rowHeight;
    canvas.HLine(x[0], x[3], y - 1, GridLine);
    canvas.Font(look.TextFont());
    constexpr size_t asks = sizeof kAsks / sizeof kAsks[0];
    constexpr size_t bids = sizeof kBids / sizeof kBids[0];
    // One index runs through both arrays: with four asks, row 4 is kBids[0]. The unused quantity
    // cell of each row keeps the background filled at the start.
    for (size_t row = 0; row < asks + bids && y < area.bottom; ++row) {
        bool ask = row < asks;
        const Level& level = ask ? kAsks[row] : kBids[row - asks];
        RECT quantityCell = ask ? RECT{x[0], y, x[1] - 1, y + rowHeight - 1}
                                : RECT{x[2], y, x[3] - 1, y + rowHeight - 1};
        PaintDepth(canvas, quantityCell, level.Quantity, ask);
        RECT priceCell{x[1], y, x[2] - 1, y + rowHeight - 1};
        canvas.Fill(priceCell, level.Price == kLastPrice ? BookLastBack : BookPriceBack);
        canvas.Text(RECT{x[1], y, x[2], y + rowHeight}, Money(level.Price, true), BookPriceText,
                    DT_CENTER);
        y += rowHeight;
        canvas.HLine(x[0], x[3], y - 1, GridLine);
    }
    for (int c = 1; c <= 3; ++c)
        canvas.VLine(x[c] - 1, area.top, y, GridLine);
}

void PaintChart(Canvas& canvas, const RECT& area) {
    const Theme& look = canvas.Colours();
    canvas.Fill(area, ChartBack);
    canvas.Font(look.TextFont());
    int line = look.TextHeight() + 4;
    canvas.Text(RECT{area.left, area.top, area.right, area.top + line},
                L"日足  1301 ソラマメ電機  移動平均(5)", ChartText, DT_LEFT);
    int scaleWidth = look.Scaled(52);
    int volumeHeight = (area.bottom - area.top) / 5;
    // The title takes the top strip, the volumes the bottom fifth and the price scale the
    // right-hand margin; the plot gets what remains.
    RECT plot{area.left + 4, area.top + line + 2, area.right - scaleWidth,
              area.bottom - volumeHeight - 6};
    RECT volumes{plot.left, area.bottom - volumeHeight, plot.right, area.bottom - 2};
    // In a small area the title alone is drawn. The limit also protects the code below: 40 pixels
    // give (40 - 4) / 8 = 4 days, so at least one day is shown and first is a valid index.
    if (plot.right - plot.left < 40 || plot.bottom - plot.top < 40)
        return;

    // Pixels per day: a body 5 wide and a gap of 3. The 5 and the centre offset of 2 are written
    // out below and must be changed along with it.
    constexpr int step = 8;
    constexpr int days = sizeof kDays / sizeof kDays[0];
    int shown = (plot.right - plot.left - 4) / step;
    shown = shown < days ? shown : days;
    // The newest days are kept when not all fit: a plot 200 wide shows 24 of the 40 and starts at
    // index 16.
    int first = days - shown;
    // Prices of every day, then the range of those shown.
    int open[days], close[days], high[days], low[days];
    int price = kFirstOpen;
    for (int i = 0; i < days; ++i) {
        // Opens 1 below, level with or 1 above the previous close, in turn. Day 0 opens at 2249,
        // closes at 2261 and spans 2247 to 2264; day 1 then starts from 2261.
        open[i] = price + (i % 3) - 1;
        close[i] = open[i] + kDays[i].Move;
        high[i] = (open[i] > close[i] ? open[i] : close[i]) + 3 + i % 4;
        low[i] = (open[i] < close[i] ? open[i] : close[i]) - 2 - i % 5;
        price = close[i];
    }
    // busiest starts at 1 so that it can divide the volumes even if they were all zero.
    int top = high[first], bottom = low[first], busiest = 1;
    for (int i = first; i < days; ++i) {
        top = high[i] > top ? high[i] : top;
        bottom = low[i] < bottom ? low[i] : bottom;
        busiest = kDays[i].Volume > busiest ? kDays[i].Volume : busiest;
    }
    top += 5;
    bottom -= 5;
    // Maps a price to a pixel row, higher prices further up: with a range of 2200 to 2300 on 200
    // pixels, 2275 lies 50 below the top. The range is never zero, as each high is above its low
    // and 5 is added at both ends.
    auto yOf = [&](int yen) {
        return plot.top + (top - yen) * (plot.bottom - plot.top) / (top - bottom);
    };

    // Scale lines every quarter, with their prices beside the plot.
    for (int q = 0; q <= 4; ++q) {
        int yen = bottom + (top - bottom) * q / 4;
        int y = yOf(yen);
        canvas.HLine(plot.left, plot.right, y, ChartGrid);
        canvas.Text(RECT{plot.right, y - line / 2, area.right, y + line / 2},
                    Money(yen * 10LL, false), ChartText, DT_LEFT);
    }
    for (int i = first; i < days; i += 5)
        canvas.VLine(plot.left + (i - first) * step + 2, plot.top, plot.bottom, ChartGrid);
    canvas.HLine(volumes.left, volumes.right, volumes.top - 2, ChartGrid);

    std::vector<POINT> average;
    for (int i = first; i < days; ++i) {
        int x = plot.left + (i - first) * step;
        Area candle = close[i] >= open[i] ? CandleUp : CandleDown;
        // The end of a VLine is exclusive, so 1 is added to include the pixel of the low.
        canvas.VLine(x + 2, yOf(high[i]), yOf(low[i]) + 1, candle);
        int bodyTop = yOf(open[i] > close[i] ? open[i] : close[i]);
        int bodyBottom = yOf(open[i] < close[i] ? open[i] : close[i]);
        // A day that closes near its open would have a body too thin to see, so it is at least 3
        // pixels high.
        bodyBottom = bodyBottom - bodyTop < 3 ? bodyTop + 3 : bodyBottom;
        canvas.Fill(RECT{x, bodyTop, x + 5, bodyBottom}, candle);
        int height = (volumes.bottom - volumes.top) * kDays[i].Volume / busiest;
        canvas.Fill(RECT{x, volumes.bottom - height, x + 5, volumes.bottom}, VolumeBar);
        // The average needs five closes, so the table's first four days have none. It indexes the
        // whole table, not the days shown, so when older days are cut off the line begins at the
        // left edge.
        if (i >= 4) {
            int sum = 0;
            for (int k = i - 4; k <= i; ++k)
                sum += close[k];
            average.push_back(POINT{x + 2, yOf(sum / 5)});
        }
    }
    // Drawn after the loop so that the line lies over the candles.
    canvas.Polyline(average, 2, AverageLine);
}

} // namespace

// Counts the heading along with the body rows, and for the holdings the total row too: 11 for
// quotes, 7 for holdings and 9 for the book. A row added to a painter by hand must be added here
// as well.
int BoardRows(BoardKind kind) {
    switch (kind) {
    case BoardKind::Quotes:
        return 1 + static_cast<int>(sizeof kQuotes / sizeof kQuotes[0]);
    case BoardKind::Holdings:
        return 2 + static_cast<int>(sizeof kHoldings / sizeof kHoldings[0]);
    case BoardKind::Book:
        return 1 +
               static_cast<int>(sizeof kAsks / sizeof kAsks[0] + sizeof kBids / sizeof kBids[0]);
    case BoardKind::Chart:
        // The chart has no rows, so this is a fixed figure and not a count.
        return 8;
    }
    return 1;
}

void PaintBoard(Canvas& canvas, const RECT& area, BoardKind kind) {
    switch (kind) {
    case BoardKind::Quotes:
        PaintQuotes(canvas, area);
        break;
    case BoardKind::Holdings:
        PaintHoldings(canvas, area);
        break;
    case BoardKind::Book:
        PaintBook(canvas, area);
        break;
    case BoardKind::Chart:
        PaintChart(canvas, area);
        break;
    }
}

} // namespace standin
