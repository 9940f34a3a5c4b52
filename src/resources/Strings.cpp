// The texts are written here in UTF-8; the compiler stores them as code page
// 932 bytes, the program's own encoding.
#include "resources/Strings.h"

#include <algorithm>
#include <iterator>

namespace ksr {
namespace {

struct Entry {
    int Id;
    const char* Text;
};

// Sorted by number.
constexpr Entry kStrings[] = {
    {kStrCancelled, "中止します。"},
    {kStrNoToolInstalled, "トレーディングツールが\nインストールされてません。"},
    {kStrHotKeyTaken, "スポイト機能はマウス操作のみ有効です。"},
    {kStrBrowsePrompt, "トレーディングツールがインストールされているフォルダを選択してください。\n"
                       "(例 C:\\Program Files\\NetStockHighSpeed)"},
    {kStrBrowseRoot, "\\"},
    {kStrNoBackup, "バックアップファイルを作成できません。\n"},
    {kStrBackupSuffix, ".KSRBACKUP"},
    {kStrBackupTimeFormat, ".yyyymmdd_hhnnss_zzz"},
    {kStrBackupNotPlaced, "バックアップファイルを作成できません。\n"
                          "最初の内容は次のファイルに残してあります。\n"},
    {kStrFileTooLarge, "ファイルが大きすぎるため読み込めません"},
    {kStrNotAFile, "通常のファイルではないため読み込めません"},
    {kStrSnapshotLeft, "一時ファイルを削除できません。\n"
                       "不要であれば次のファイルを削除してください。\n"},
    {kStrNotRunning, " 起動してません。"},
    {kStrRunningSdi, " 起動中。SDI表示。"},
    {kStrRunningMdi, " 起動中。MDI表示。"},
    {kStrRestoreIncomplete,
     "トレーディングツールが応答しないため、次の設定を元に戻せませんでした。\n"},
    {kStrSettingStyle, "ウィンドウ表示"},
    {kStrSettingToolBar, "ツールバー"},
    {kStrSettingTabBar, "タブバー"},
    {kStrSettingTickerBar, "ティッカーバー"},
    {kStrFontMissing, "フォント\n[%s]\nが存在しません。"},
    {kStrDefaultFontRecord, "-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"},
    {kStrFontRecordUnreadable,
     "フォント設定\n[%s]\nを読み込めません。\nフォントの種類を選び直してください。"},
    {kStrNoFontChosen,
     "フォントの種類が選ばれていないため、\nフォント設定を書き込みませんでした。"},
    {kStrCustomColour, "カスタムカラー..."},
    {kStrColourBefore, "変更前の色"},
    {kStrCannotEdit, "エラー。変更不可。"},
    {kStrNotFound, "見つかりませんでした。"},
    {kStrOnlyOnePlace, "この色が使用されているのは1箇所だけです。"},
    {kStrClrMissing, "CLRファイル\n[%s]\nが存在しません。"},
    {kStrSaveClr, "CLRファイル\n[%s]\nを保存しますか？"},
    {kStrNoSchemeOpen, "CLRファイルが開かれていません。"},
    {kStrNoColourEntries, "このCLRファイルにはカラー情報がありません。"},
    {kStrSdiNotice, "の\nSDI表示は非公式機能です。\n正常に表示＆使用できない可能性があります。\n\n"
                    "SDI表示設定を使用しますか？"},
};

} // namespace

std::string LoadStr(int id) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, int value) { return e.Id < value; });
    if (it == std::end(kStrings) || it->Id != id) {
        return {};
    }
    return it->Text;
}

std::string FormatStr(int id, const std::string& argument) {
    std::string text = LoadStr(id);
    const auto at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, argument);
    }
    return text;
}

} // namespace ksr
