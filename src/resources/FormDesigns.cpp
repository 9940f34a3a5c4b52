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
    // The colour work, a group of its own: the clip's code, its history,
    // the near-match find and the blink.
    {"TabSheetColour", "PageControl1", 0, 0, 0, 0, "色の作業", "", "", true},
    {"GroupColourWork", "TabSheetColour", 3, 1, 311, 128, "色の作業", "", "", true},
    {"ClipSwatch", "GroupColourWork", 8, 17, 20, 20, "", "", "CLIPの色です。", true},
    {"ClipCode", "GroupColourWork", 33, 21, 60, 13, "(なし)", "", "CLIPの色のコードです。", true},
    {"CopyCodeButton", "GroupColourWork", 98, 16, 100, 22, "コードをコピー", "",
     "CLIPの色のコードをクリップボードにコピーします (書き方は KSR.INI の CodeFormat)。", false},
    {"PasteCodeButton", "GroupColourWork", 203, 16, 100, 22, "コードを貼り付け", "",
     "クリップボードの色のコード (#RRGGBB、R,G,B など) をCLIPに入れます。", true},
    {"HistoryStrip", "GroupColourWork", 8, 42, 288, 18, "", "",
     "最近CLIPに入れた色です (左が新しい色)。クリックするとCLIPに戻します。", true},
    {"NearButton", "GroupColourWork", 8, 65, 90, 22, "近い色を探す", "",
     "CLIPの色に近い色の項目を、近い順に一覧にします。", false},
    {"BlinkButton", "GroupColourWork", 8, 92, 90, 22, "点滅", "",
     "選択した項目をトレーディングツールの画面で点滅させ、どこの色かを示します。", false},
    {"NearList", "GroupColourWork", 103, 65, 200, 56, "", "",
     "CLIPの色に近い項目と色差です。選ぶとCLRファイルの一覧でその項目を選択します。", true},
    {"Panel1", "", -1, 242, 328, 55, "", "", "", true},
    {"TopMost", "Panel1", 19, 16, 110, 17, "KSRを最前面表示", "", "", true},
    {"Exit", "Panel1", 219, 11, 62, 25, "終了", "", "", true},
    {"About", "Panel1", 287, 11, 25, 25, "", "", "", true},
    {"StatusBar", "", 0, 287, 327, 21, "", "", "", true},
};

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
    {"HistoryStrip", "CLIPの色の履歴"},
    {"NearList", "CLIPの色に近い項目"},
};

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

constexpr NameDesign kRecoverNames[] = {
    {"Items", "前回の作業で変更したもの"},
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

constexpr ControlDesign kSelectControls[] = {
    {"OKBtn", "", 52, 87, 75, 25, "OK", "", "", true},
    {"CancelBtn", "", 133, 87, 75, 25, "キャンセル", "", "", true},
    {"ProcessList", "", 8, 8, 200, 73, "", "", "", true},
};

} // namespace

const FormDesign kMainForm = {"MainForm", "Kestrune",           327,
                              308,        kMainControls,        std::size(kMainControls),
                              kMainNames, std::size(kMainNames)};
const FormDesign kExitDlg = {"ExitDlg",     "終了方法を選んでください", 150,     100,
                             kExitControls, std::size(kExitControls),   nullptr, 0};
const FormDesign kRecoverDlg = {
    "RecoverDlg",     "前回の作業が終わっていません", 440,           235,
    kRecoverControls, std::size(kRecoverControls),    kRecoverNames, std::size(kRecoverNames)};
const FormDesign kAboutDlg = {"AboutDlg",     "バージョン情報",          273,     98,
                              kAboutControls, std::size(kAboutControls), nullptr, 0};
const FormDesign kSelectTradingTool = {"SelectTradingTool",
                                       "トレーディングツールを選択してください。",
                                       216,
                                       119,
                                       kSelectControls,
                                       std::size(kSelectControls),
                                       nullptr,
                                       0};

} // namespace ksr::design
