// Texts are UTF-8 here and code page 932 in the program.
#include "resources/FormDesigns.h"

#include "resources/ProductInfo.h"

#include <iterator>

// The About box's link: what it opens, in the program's language, short
// enough to end before the OK button (a setting of the build).
#ifndef KSR_INFO_CAPTION
#define KSR_INFO_CAPTION "Kestrune の案内"
#endif

namespace ksr::design {
namespace {

// Describes the program's windows as constant tables. Each row names a control and its parent
// (empty for the form itself), then gives left, top, width, height and texts. A parent's row
// stands before the rows that name it, and positions count from the parent: ToolBar at 11, 16
// inside GroupBar at 3, 37 lies at 14, 53 on TabSheet1. The strings alone tie rows together, so
// renaming a control means changing its children's rows and the name table too. The FormDesign
// records at the end join the tables to a title and a size and are all that the header exposes.
constexpr ControlDesign kMainControls[] = {
    {"PageControl1", "", 0, 0, 327, 242, "", "", "", true},
    {"TabSheet1", "PageControl1", 0, 0, 0, 0, "全体画面", "", "", true},
    {"WindowStyle", "TabSheet1", 3, 0, 146, 36, "ウィンドウ", "SDI表示\nMDI表示", "", true},
    {"GroupBar", "TabSheet1", 3, 37, 146, 70, "各種バー", "", "", true},
    {"ToolBar", "GroupBar", 11, 16, 120, 17, "ツールバー", "", "", true},
    {"TabBar", "GroupBar", 11, 32, 120, 17, "タブバー", "", "", true},
    {"TickerBar", "GroupBar", 11, 48, 120, 17, "ティッカーバー", "", "", true},
    {"GroupFont", "TabSheet1", 3, 107, 146, 103, "フォント", "", "", true},
    {"FontNameALL", "GroupFont", 11, 20, 124, 21, "", "", "フォントの種類を設定します。", true},
    {"FontStyleALL", "GroupFont", 11, 47, 62, 21, "", "", "フォントのスタイルを設定します。", true},
    {"FontSizeALL", "GroupFont", 79, 47, 41, 21, "1", "", "フォントのサイズを設定します。", true},
    {"FontSizeALLUD", "GroupFont", 120, 47, 13, 21, "", "", "", true},
    {"FontFaceALL", "GroupFont", 2, 88, 142, 13, "文字 123", "",
     "上記で設定されたフォントのサンプルです。", true},
    {"GroupColor", "TabSheet1", 153, 1, 161, 210, "CLRファイル", "", "", true},
    {"CLRSelectFileList", "GroupColor", 8, 18, 145, 21, "", "", "設定可能なCLRファイル一覧です。",
     true},
    {"CLRClipColor", "GroupColor", 9, 41, 20, 20, "", "", "CLIPのカラー情報です。", true},
    {"CLRCopyButton", "GroupColor", 29, 41, 20, 20, "", "", "CLIPにカラー情報をコピーします。",
     true},
    {"CLRPasteButton", "GroupColor", 50, 41, 20, 20, "", "", "CLIPからカラー情報を貼り付けます。",
     false},
    {"CLRUndoButton", "GroupColor", 71, 41, 20, 20, "", "",
     "選択したカラー情報の変更を取り消します。", false},
    {"CLRFindButton", "GroupColor", 91, 41, 20, 20, "", "", "CLIPのカラー情報を検索します。",
     false},
    {"CLRPickButton", "GroupColor", 112, 41, 20, 20, "", "",
     "画面からカラー情報を取得＆検索します。", true},
    {"CLRPickArea", "GroupColor", 133, 41, 20, 20, "", "", "スポイト実行時の拡大画面です。", true},
    {"CLRList", "GroupColor", 8, 62, 146, 117, "", "", "CLRファイルのカラー情報を選択します。",
     true},
    {"CLRSelectColorList", "GroupColor", 8, 183, 146, 22, "", "",
     "選択したカラー情報を変更します。", true},
    // The scheme library's page, in the first page's room: the catalogue
    // and its buttons above, the list of changes and its buttons below.
    {"TabSheet2", "PageControl1", 0, 0, 0, 0, "配色の管理", "", "", true},
    {"GroupSchemes", "TabSheet2", 3, 1, 311, 113, "配色ファイル", "", "", true},
    {"SchemeList", "GroupSchemes", 8, 16, 194, 91, "", "",
     "Color フォルダーの配色ファイルです。先頭の色と、使用中の配色がわかります。", true},
    {"SaveAsButton", "GroupSchemes", 208, 16, 95, 18, "別名で保存…", "",
     "開いている配色を、いまの色のまま新しい配色ファイルとして保存します。", true},
    {"RenameButton", "GroupSchemes", 208, 34, 95, 18, "名前の変更…", "",
     "選んだ配色ファイルの名前を変更します。", false},
    {"DeleteButton", "GroupSchemes", 208, 52, 95, 18, "削除", "",
     "選んだ配色ファイルを削除します (日時付きのバックアップとして残ります)。", false},
    {"ImportButton", "GroupSchemes", 208, 70, 95, 18, "取り込み…", "",
     "ほかの場所の配色ファイルを Color フォルダーに取り込みます。", true},
    {"ExportButton", "GroupSchemes", 208, 88, 95, 18, "書き出し…", "",
     "開いている配色を、いまの色のまま好きな場所に書き出します。", true},
    {"GroupChanges", "TabSheet2", 3, 115, 311, 96, "変更の一覧", "", "", true},
    {"ChangeList", "GroupChanges", 8, 16, 295, 52, "", "",
     "開いてから変更した項目です (変更前 → 変更後)。", true},
    {"RevertChangeButton", "GroupChanges", 8, 71, 70, 20, "元に戻す", "",
     "選んだ項目だけを変更前の色に戻します。", false},
    {"WritePatchButton", "GroupChanges", 82, 71, 110, 20, "変更を書き出す…", "",
     "変更した項目の色をパッチファイル (KEY=R,G,B の行) に書き出します。", false},
    {"ApplyPatchButton", "GroupChanges", 193, 71, 110, 20, "変更を当てる…", "",
     "パッチファイルの色を、開いている配色に当てます。", true},
    // The readability page, in the first page's room: the pairs with their
    // verdicts and the one chosen in words, then the vision the colours
    // are drawn for.
    {"TabSheet3", "PageControl1", 0, 0, 0, 0, "見やすさ", "", "", true},
    {"GroupPairs", "TabSheet3", 3, 1, 311, 162, "色の組み合わせ", "", "", true},
    {"PairList", "GroupPairs", 8, 15, 295, 100, "", "",
     "組み合わせごとの見やすさです (文字は背景とのコントラスト比、見分ける 2 色は 4 "
     "つの見え方での色の差)。選ぶと、最初の項目がカラー情報で選ばれます。",
     true},
    {"PairDetail", "GroupPairs", 8, 118, 295, 39, "", "", "選んだ組み合わせの判定です。", true},
    {"VisionChoice", "TabSheet3", 3, 164, 311, 34, "見え方", "通常\n1型 (P)\n2型 (D)\n3型 (T)",
     "色を、色覚の型ごとの見え方をまねて表示します。配色そのものは変わりません。", true},
    {"SimulatedNote", "TabSheet3", 8, 200, 303, 13, "", "",
     "表示している色は見え方のシミュレーションです。", true},
    {"Panel1", "", -1, 242, 328, 55, "", "", "", true},
    {"TopMost", "Panel1", 19, 16, 110, 17, "KSRを最前面表示", "", "", true},
    {"Exit", "Panel1", 219, 11, 62, 25, "終了", "", "", true},
    {"About", "Panel1", 287, 11, 25, 25, "", "", "", true},
    {"StatusBar", "", 0, 287, 327, 21, "", "", "", true},
};

// Gives words to controls whose row has no caption, or, as with FontSizeALL, only a value. The
// first string must match a name in kMainControls exactly; the compiler does not check it.
// FontSizeALL and FontSizeALLUD share one text because they form one field: the first ends at 79 +
// 41 = 120, where the second begins.
constexpr NameDesign kMainNames[] = {
    {"FontNameALL", "フォント名"},
    {"FontStyleALL", "フォントのスタイル"},
    {"FontSizeALL", "フォントのサイズ"},
    {"FontSizeALLUD", "フォントのサイズ"},
    {"CLRSelectFileList", "CLRファイル"},
    {"CLRList", "カラー情報"},
    {"CLRSelectColorList", "色"},
    {"About", "バージョン情報"},
    {"StatusBar", "トレーディングツールの状態"},
    {"SchemeList", "配色ファイルの一覧"},
    {"ChangeList", "変更した項目"},
    {"PairList", "色の組み合わせ"},
};

// Three buttons of one size stacked with a gap of 6: the first ends at 8 + 25 = 33 and the second
// starts at 39, ends at 64, and the third starts at 70. A further button would need a taller form,
// since the last one ends at 95 of 100.
constexpr ControlDesign kExitControls[] = {
    {"Save", "", 8, 8, 134, 25, "現在の設定を保存する。", "", "", true},
    {"Recover", "", 8, 39, 134, 25, "最初の設定に戻す。", "", "", true},
    {"CancelBtn", "", 8, 70, 134, 25, "キャンセル", "", "", true},
};

// The message takes up to five lines (a run that may still be at work on
// another computer: three sentences, two of them longer than a line).
constexpr ControlDesign kRecoverControls[] = {
    {"Message", "", 8, 8, 424, 68, "", "", "", true},
    {"Items", "", 8, 80, 424, 80, "", "", "", true},
    {"WindowsNote", "", 8, 164, 424, 32, "", "", "", true},
    {"PutBackBtn", "", 8, 202, 136, 25, "すべて元に戻す", "", "", true},
    {"KeepBtn", "", 152, 202, 136, 25, "今のままにする", "", "", true},
    {"LaterBtn", "", 296, 202, 136, 25, "後で決める", "", "", true},
};

// Items has an empty caption, so its row alone holds no words that say what it lists. The key must
// stay equal to the control's name in kRecoverControls.
constexpr NameDesign kRecoverNames[] = {
    {"Items", "前回の作業で変更したもの"},
};

// The rules take up to four lines, what is wrong with a name two.
constexpr ControlDesign kSchemeNameControls[] = {
    {"Prompt", "", 8, 8, 304, 26, "", "", "", true},
    {"NameEdit", "", 8, 38, 304, 21, "", "", "", true},
    {"Rules", "", 8, 65, 304, 52, "", "", "", true},
    {"Reason", "", 8, 121, 304, 26, "", "", "", true},
    {"OKBtn", "", 156, 153, 75, 25, "OK", "", "", true},
    {"CancelBtn", "", 237, 153, 75, 25, "キャンセル", "", "", true},
};

// The edit field has no caption of its own, and Prompt above it is a separate control whose text
// is also empty in the table, so the field's words are given here.
constexpr NameDesign kSchemeNameNames[] = {
    {"NameEdit", "配色ファイルの名前"},
};

constexpr ControlDesign kAboutControls[] = {
    {"Panel1", "", 0, 0, 273, 97, "", "", "", true},
    {"ProgramIcon", "Panel1", 10, 10, 34, 34, "", "", "", true},
    {"ProgramName", "Panel1", 50, 10, 21, 13, "KSR", "", "", true},
    {"ProductName", "Panel1", 77, 10, 125, 13, "Kestrune", "", "", true},
    {"Version", "Panel1", 50, 29, 38, 13, "Version ", "", "", true},
    {"Copyright", "Panel1", 50, 48, 209, 13, KSR_COPYRIGHT, "", "", true},
    {"Comments", "Panel1", 74, 65, 3, 13, "", "", "", true},
    {"ProductURL", "Panel1", 50, 67, 123, 13, KSR_INFO_CAPTION, "", "", true},
    {"OKButton", "Panel1", 190, 65, 75, 25, "OK", "", "", true},
};

// The list is the last row although it lies above the buttons; the numbers decide the place, not
// the order of rows. It ends at 8 + 73 = 81, which leaves 6 before the buttons at 87.
constexpr ControlDesign kSelectControls[] = {
    {"OKBtn", "", 52, 87, 75, 25, "OK", "", "", true},
    {"CancelBtn", "", 133, 87, 75, 25, "キャンセル", "", "", true},
    {"ProcessList", "", 8, 8, 200, 73, "", "", "", true},
};

} // namespace

// The size is that of the area the controls fill: the status bar ends at 287 + 21 = 308. The outer
// limits in the header, 333 by 333, leave 6 in width and 25 in height around it, so a larger form
// needs those limits raised too. The counts come from std::size and follow the tables when rows
// are added.
const FormDesign kMainForm = {"MainForm", "Kestrune",           327,
                              308,        kMainControls,        std::size(kMainControls),
                              kMainNames, std::size(kMainNames)};
// A form without a name table passes a null pointer together with a count of 0; the two must
// change together. The width is the button's 134 with a margin of 8 on each side.
const FormDesign kExitDlg = {"ExitDlg",     "終了方法を選んでください", 150,     100,
                             kExitControls, std::size(kExitControls),   nullptr, 0};
// The three buttons fill the width of the texts above them: 3 * 136 + 2 * 8 = 424, and with
// margins of 8 that makes 440. The height is 202 + 25 + 8 = 235, so a taller message moves every
// row below it and this number.
const FormDesign kRecoverDlg = {
    "RecoverDlg",     "前回の作業が終わっていません", 440,           235,
    kRecoverControls, std::size(kRecoverControls),    kRecoverNames, std::size(kRecoverNames)};
// The height follows from the last row, 153 + 25 + 8 = 186. Rules has 52 for its four lines, 13
// each, so one more line moves Reason and both buttons down by 13 and makes this 199.
const FormDesign kSchemeNameDlg = {"SchemeNameDlg",
                                   "配色ファイルの名前",
                                   320,
                                   186,
                                   kSchemeNameControls,
                                   std::size(kSchemeNameControls),
                                   kSchemeNameNames,
                                   std::size(kSchemeNameNames)};
// The panel of 273 by 97 covers the form except for one row of pixels at the bottom, so the two
// sizes are changed together.
const FormDesign kAboutDlg = {"AboutDlg",     "バージョン情報",          273,     98,
                              kAboutControls, std::size(kAboutControls), nullptr, 0};
// Being const, this record would be private to the file by default; the extern declaration in the
// included header is what lets other files link to it, as with the records above. The width is 8 +
// 200 + 8 = 216.
const FormDesign kSelectTradingTool = {"SelectTradingTool",
                                       "トレーディングツールを選択してください。",
                                       216,
                                       119,
                                       kSelectControls,
                                       std::size(kSelectControls),
                                       nullptr,
                                       0};

} // namespace ksr::design
