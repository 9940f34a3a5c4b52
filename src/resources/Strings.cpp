// The texts are written here in UTF-8; the compiler stores them as code page
// 932 bytes, the program's own encoding.
#include "resources/Strings.h"

#include <algorithm>
#include <iterator>

namespace ksr {
namespace {

// Holds the program's message texts in one constant table and hands them out by number. LoadStr
// finds an entry by binary search and returns a copy of its text; both forms of FormatStr start
// from that copy and put their arguments in place of "%s". The search relies on ascending numbers,
// which SortedByNumber proves while compiling, so a misplaced entry stops the build instead of
// making a text unfindable. An unknown number is no error: it gives an empty string, which
// FormatStr passes on. Nothing here changes after start, so there is no order of calls to keep.
struct Entry {
    // The search key, which must be unique and larger than that of the entry before. Some numbers
    // are built from a base, such as kStrColourNames + 0 to + 49, so the constants that follow
    // such a block have to lie beyond its last number.
    int Id;
    // Points to a string literal, which lives as long as the program, so nothing frees it. A "%s"
    // in it marks a place for FormatStr; the number of places decides which form a caller needs,
    // and nothing checks that they agree.
    const char* Text;
};

// Sorted by number.
constexpr Entry kStrings[] = {
    {kStrCancelled, "中止します。"},
    {kStrNoToolInstalled, "トレーディングツールが\nインストールされてません。"},
    {kStrHotKeyTaken, "スポイト機能はマウス操作のみ有効です。"},
    {kStrPickCodeNotAKey,
     "KSR.INI の PickCode=%s はキーのコードではないため、ホットキー (Ctrl+Shift+キー) "
     "は使えません。\n"
     "スポイト機能はマウス操作のみ有効です。\n(PickCode の既定は %s、C キーです)"},
    {kStrMessageCaption, "KSR"},
    {kStrQuestionCaption, "情報"},
    {kStrToolInUse, "このトレーディングツールは、ほかのKSRで作業中です。"},
    {kStrToolInUseBusy, "このトレーディングツールは、ほかのKSRで作業中です。\n"
                        "そのKSRはダイアログへの応答を待っています。"},
    {kStrGuideFile, "使い方.txt"},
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
    {kStrCannotWrite, "%s に書き込めません"},
    {kStrAskOverwriteElsewhere, "%s\nの次の項目は、KSRが読み込んだ後に、ほかのプログラムが"
                                "変更しています。\n"},
    {kStrAskOverwriteQuestion, "KSRでの設定で上書きしますか？\n"
                               "(「いいえ」では、これらの項目はほかのプログラムの変更のままに"
                               "します)"},
    {kStrAskPutBackChanged, "%s\nは、KSRが書き込んだ後に、ほかのプログラムが変更しています。\n"
                            "KSRが開いたときの状態に戻しますか？\n"
                            "(「いいえ」では、いまの内容のままにします)"},
    {kStrNotPutBack, "%s\nを最初の状態に戻せませんでした。\n"},
    {kStrFirstContentAt, "最初の内容は次のファイルに残してあります。\n"},
    {kStrIndexOutOfRange, "リストのインデックスが範囲を超えています (%s)"},
    {kStrCannotShowModal, "表示中のウィンドウはモーダルにできません"},
    // The platform's colour list: standard, extended, then the system colours.
    {kStrColourNames + 0, "黒"},
    {kStrColourNames + 1, "マルーン"},
    {kStrColourNames + 2, "緑"},
    {kStrColourNames + 3, "オリーブ"},
    {kStrColourNames + 4, "ネイビー"},
    {kStrColourNames + 5, "紫"},
    {kStrColourNames + 6, "ティール"},
    {kStrColourNames + 7, "灰色"},
    {kStrColourNames + 8, "銀色"},
    {kStrColourNames + 9, "赤"},
    {kStrColourNames + 10, "ライム"},
    {kStrColourNames + 11, "黄"},
    {kStrColourNames + 12, "青"},
    {kStrColourNames + 13, "フクシア"},
    {kStrColourNames + 14, "水色"},
    {kStrColourNames + 15, "白"},
    {kStrColourNames + 16, "マネーグリーン"},
    {kStrColourNames + 17, "スカイブルー"},
    {kStrColourNames + 18, "クリーム"},
    {kStrColourNames + 19, "ミディアムグレー"},
    {kStrColourNames + 20, "スクロールバー"},
    {kStrColourNames + 21, "デスクトップ"},
    {kStrColourNames + 22, "アクティブなタイトルバー"},
    {kStrColourNames + 23, "非アクティブなタイトルバー"},
    {kStrColourNames + 24, "メニュー"},
    {kStrColourNames + 25, "ウィンドウの背景"},
    {kStrColourNames + 26, "ウィンドウの枠"},
    {kStrColourNames + 27, "メニューの文字"},
    {kStrColourNames + 28, "ウィンドウの文字"},
    {kStrColourNames + 29, "タイトルバーの文字"},
    {kStrColourNames + 30, "アクティブな境界線"},
    {kStrColourNames + 31, "非アクティブな境界線"},
    {kStrColourNames + 32, "アプリケーションの背景"},
    {kStrColourNames + 33, "選択項目の背景"},
    {kStrColourNames + 34, "選択項目の文字"},
    {kStrColourNames + 35, "ボタンの表面"},
    {kStrColourNames + 36, "ボタンの影"},
    {kStrColourNames + 37, "淡色表示の文字"},
    {kStrColourNames + 38, "ボタンの文字"},
    {kStrColourNames + 39, "非アクティブなタイトルバーの文字"},
    {kStrColourNames + 40, "ボタンの明るい縁"},
    {kStrColourNames + 41, "立体の暗い影"},
    {kStrColourNames + 42, "立体の明るい面"},
    {kStrColourNames + 43, "ヒントの文字"},
    {kStrColourNames + 44, "ヒントの背景"},
    {kStrColourNames + 45, "ホットトラック"},
    {kStrColourNames + 46, "アクティブなタイトルバーのグラデーション"},
    {kStrColourNames + 47, "非アクティブなタイトルバーのグラデーション"},
    {kStrColourNames + 48, "メニューの強調表示"},
    {kStrColourNames + 49, "メニューバー"},
    {kStrInternalError, "KSRの内部エラーのため、操作を最後まで行えませんでした。"},
    {kStrErrorDetail, "(詳細: %s)"},
    {kStrToolWorkFailed,
     "トレーディングツール\n[%s]\nの設定の操作を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrJournalNotWritten, "作業の記録 %s に書き込めません。\n"
                            "KSRが途中で止まった場合、次のものは元に戻せません。\n"},
    {kStrWindowStates, "トレーディングツールのウィンドウの状態"},
    {kStrStateShown, "表示"},
    {kStrStateHidden, "非表示"},
    {kStrStateUnknown, "不明"},
    {kStrListSeparator, "、"},
    {kStrFileUnchanged, "変更なし"},
    {kStrFileChangedByRun, "変更あり"},
    {kStrFileChangedElsewhere, "ほかのプログラムが変更"},
    {kStrFileCannotPutBack, "元に戻せません (最初の内容の控えがありません)"},
    {kStrRecoverIntro, "前回 (%s) に開始したKSRは、終了方法を選ばないまま止まりました。\n"
                       "そのとき変更したものは次のとおりです。どうしますか？"},
    {kStrRecoverWindowsRow, "ウィンドウの状態: "},
    {kStrRecoverWindowsNote,
     "ウィンドウの状態は、トレーディングツールが起動中であれば元に戻します。\n"
     "起動していなければ、Appcfg.ini を元に戻すと次の起動から元の状態になります。"},
    {kStrAskPutBackElsewhere, "%s\nは、前回の作業の後でほかのプログラムが変更しています。\n"
                              "前回の作業の前の状態に戻しますか？"},
    {kStrRecoverNotPutBack, "次のファイルは元に戻せませんでした。\n"
                            "次回の起動時にもう一度お尋ねします。\n"},
    {kStrRecoverBusy, "ほかのKSRが前回の作業の後始末をしています。"},
    {kStrJournalUnreadable, "作業の記録 %s を読み込めません。\n"
                            "前回の作業を元に戻せるかどうか確かめられません。"},
    {kStrRecoverJournalLeft, "作業の記録を更新できませんでした。\n"
                             "次回の起動時にもう一度お尋ねします。"},
    {kStrFileSalvaged, "作業前の内容の控えらしいファイルがあります"},
    {kStrDistrustVersion, "別の版のKSRが書いた記録です"},
    {kStrDistrustFolder, "別のフォルダーで書かれた記録です (コピーや同期で運ばれたもの)"},
    {kStrDistrustNoTool, "記録にあるフォルダーにトレーディングツールがありません"},
    {kStrDistrustOutside, "トレーディングツールのフォルダーの外にあります"},
    {kStrDistrustSnapshotName, "控えがファイルの隣にないか、KSRの控えの名前ではありません"},
    {kStrDistrustSnapshotBytes, "控えの内容が、作ったときと違います"},
    {kStrDistrustTemp, "書き込み用の一時ファイルがKSRの名前ではありません"},
    {kStrJournalUntrusted, "作業の記録 %s に、KSRのものと確かめられない記録がありました。\n"
                           "これらについては何も変更していません。\n"},
    {kStrJournalSetAside, "記録は次のファイルに残しました。\n%s"},
    {kStrJournalDamaged, "作業の記録 %s は壊れています。\n"
                         "読めた記録と、記録にあるファイルの隣で見つかったKSRの控えを表示します。"},
    {kStrRecoverMayRun, "この作業をしたKSRは、別のコンピューターや別の環境で、"
                        "まだ動いているかもしれません。\n"},
    {kStrAskSettleMayRun, "この作業をしたKSRがまだ動いていると、その作業を壊すおそれがあります。\n"
                          "それでも続けますか？"},
    {kStrRecoverSalvagedIntro,
     "作業の記録が壊れていたため、前回の作業をすべては確かめられません。\n"
     "次のファイルの隣に、作業前の内容の控えらしいものが見つかりました。どうしますか？\n"
     "(元に戻すと、いまの内容はバックアップとして残ります)"},
    {kStrRecoverWhichFile, "どのファイルの控えかわかりません: "},
    {kStrNotRunning, " 起動してません。"},
    {kStrRunningSdi, " 起動中。SDI表示。"},
    {kStrRunningMdi, " 起動中。MDI表示。"},
    {kStrRestoreIncomplete,
     "トレーディングツールが応答しないため、次の設定を元に戻せませんでした。\n"},
    {kStrSettingStyle, "ウィンドウ表示"},
    {kStrSettingToolBar, "ツールバー"},
    {kStrSettingTabBar, "タブバー"},
    {kStrSettingTickerBar, "ティッカーバー"},
    {kStrWindowWorkFailed,
     "ウインドウと各種バーの設定\n[%s]\nの操作を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrFontMissing, "フォント\n[%s]\nが存在しません。"},
    {kStrDefaultFontRecord, "-12,0,0,0,400,0,0,0,128,3,2,1,50,ＭＳ Ｐゴシック"},
    {kStrFontRecordUnreadable,
     "フォント設定\n[%s]\nを読み込めません。\nフォントの種類を選び直してください。"},
    {kStrNoFontChosen,
     "フォントの種類が選ばれていないため、\nフォント設定を書き込みませんでした。"},
    {kStrFontFileNotCp932,
     "%s\nは、トレーディングツールの文字コード (Shift-JIS) で保存されていないため、"
     "フォントの種類を読み取れません (UTF-8 "
     "として読むと「%s」)。\nフォントの種類を選び直してください。"},
    {kStrFontWorkFailed,
     "フォント設定\n[%s]\nの操作を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrCustomColour, "カスタムカラー..."},
    {kStrColourBefore, "変更前の色"},
    {kStrCannotEdit, "エラー。変更不可。"},
    {kStrNotFound, "見つかりませんでした。"},
    {kStrOnlyOnePlace, "この色が使用されているのは1箇所だけです。"},
    {kStrClrMissing, "CLRファイル\n[%s]\nが存在しません。"},
    {kStrSaveClr, "CLRファイル\n[%s]\nを保存しますか？"},
    {kStrNoSchemeOpen, "CLRファイルが開かれていません。"},
    {kStrNoColourEntries, "このCLRファイルにはカラー情報がありません。"},
    {kStrLockedEntryMark, "■"},
    {kStrSchemeChoiceNotStored, "CLRファイル\n[%s]\nを使う設定を保存できませんでした。"},
    {kStrSchemeEmptyHint, "CLRファイルが空です。"},
    {kStrSchemeNotASchemeHint, "開こうとしたファイルはCLRファイルではありません。"},
    {kStrSchemeHeldHint, "CLRファイルをほかのプログラムが使用中のため、開けません。"},
    {kStrSchemeNameOutsideCp932,
     "CLRファイル\n[%s]\nの名前には Shift-JIS で表せない文字 (%s) があるため、"
     "トレーディングツールはこのファイルを使えません。\n"
     "Shift-JIS の文字だけの名前に変更すると使えるようになります。"},
    {kStrSchemeIsDevice,
     "CLRファイル\n[%s]\nは装置の名前 (CON、NUL、COM1 など) のため、CLRファイルとして使えません。"},
    {kStrSchemeFileEmpty, "CLRファイル\n[%s]\nは空のため、編集できる色がありません。"},
    {kStrSchemeFileNotAScheme, "CLRファイル\n[%s]\nはCLRファイルの形式ではないため、開けません。"},
    {kStrSchemeFileHeld, "CLRファイル\n[%s]\nをほかのプログラムが使用中のため、開けません。\n"
                         "そのプログラムが閉じてから、もう一度選んでください。"},
    {kStrSchemeWorkFailed,
     "CLRファイル\n[%s]\nの操作を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrSchemeGroupFailed, "CLRファイルの操作を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrNameEmpty, "名前を入力してください。"},
    {kStrNameSeparator, "名前にフォルダーの区切り (\\ や /) は使えません。"},
    {kStrNameBadCharacter, "名前に使えない文字 (: * ? \" < > | など) か、"
                           "Shift-JIS にない文字が含まれています。"},
    {kStrNameDevice, "CON、NUL、COM1 などは Windows が装置に使う名前なので、使えません。"},
    {kStrNameEndsInBlankOrDot, "名前の最後に空白やピリオドは使えません。"},
    {kStrNameTooLong, "名前が長すぎます。"},
    {kStrNameExists, "同じ名前の配色ファイルがあります。"},
    {kStrCannotRename, "%s\nの名前を変更できません。"},
    {kStrImportUnreadable, "%s\nを読み込めません。"},
    {kStrImportNotAScheme, "%s\nは配色ファイルではありません。\n"
                           "([COLORS] に色の項目がありません。何も作成していません)"},
    {kStrLibraryWorkFailed, "配色の管理の操作を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrActiveSchemeMark, " (使用中)"},
    {kStrSaveAsCaption, "別名で保存"},
    {kStrSaveAsPrompt, "開いている配色を、いまの色のまま次の名前で保存します。"},
    {kStrRenameCaption, "名前の変更"},
    {kStrRenamePrompt, "%s の新しい名前:"},
    {kStrNameRules, "\\ / : * ? \" < > | と Shift-JIS にない文字、CON や NUL などの装置の名前は"
                    "使えません。最後に空白やピリオドは置けません。.CLR は自動で付きます。"},
    {kStrCannotReplaceInUse, "開いている配色と、トレーディングツールが使っている配色には"
                             "上書きできません。"},
    {kStrAskReplaceScheme, "配色ファイル\n[%s]\nがあります。置き換えますか？\n"
                           "(いまの内容はバックアップとして残します)"},
    {kStrAskUseNewScheme, "配色ファイル\n[%s]\nを作成しました。\nいまからこの配色を使いますか？"},
    {kStrNoSchemeSelected, "配色ファイルを一覧から選んでください。"},
    {kStrSchemeOpenRefused, "配色ファイル\n[%s]\nは「全体画面」で開いているため、"
                            "名前の変更や削除はできません。"},
    {kStrSchemeActiveRefused, "配色ファイル\n[%s]\nはトレーディングツールが使っている配色のため、"
                              "名前の変更や削除はできません。"},
    {kStrAskDeleteScheme, "配色ファイル\n[%s]\nを削除しますか？\n"
                          "(ファイルは日時付きのバックアップとして残ります)"},
    {kStrImportTitle, "取り込む配色ファイル"},
    {kStrSchemeFilter, "配色ファイル (*.CLR)|*.CLR|すべてのファイル (*.*)|*.*|"},
    {kStrImported, "配色ファイル\n[%s]\nとして取り込みました。"},
    {kStrExportTitle, "配色の書き出し"},
    {kStrExportIntoColor, "Color フォルダーに保存するときは「別名で保存…」を使ってください。"},
    {kStrNoChanges, "開いてから変更した項目はありません。"},
    {kStrPatchWriteTitle, "変更の書き出し"},
    {kStrPatchFilter, "パッチ (*.txt)|*.txt|すべてのファイル (*.*)|*.*|"},
    {kStrPatchApplyTitle, "当てるパッチ"},
    {kStrPatchBadLine, "%s\nの %s 行目は色の行 (KEY=R,G,B) ではありません。何も変更していません。"},
    {kStrPatchMissing, "次の項目はこの配色にないため、飛ばしました:"},
    {kStrPatchLocked, "次の項目は変更できないため、飛ばしました:"},
    {kStrPatchNothing, "パッチの色は、どれもいまの色と同じです。"},
    {kStrLibraryNotPutBack, "次の配色ファイルを元に戻せませんでした:"},
    {kStrChangeArrow, "→"},
    {kStrVerdictGood, "良い"},
    {kStrVerdictWeak, "弱い"},
    {kStrVerdictPoor, "悪い"},
    {kStrPairNotJudgedShort, "判定できません"},
    {kStrPairNotJudged, "この配色にない項目か、編集できない項目のため判定できません。"},
    {kStrPairTextNames, "%s／%s"},
    {kStrPairApartNames, "%s・%s"},
    {kStrPairTextDetail, "「%s」の文字を「%s」の上で読みます。"},
    {kStrPairApartDetail, "「%s」と「%s」を見分けます。"},
    {kStrContrastDetail, "コントラスト比 %s : 1、「%s」です。"},
    {kStrDifferenceDetail, "色の差 %s、「%s」です。"},
    {kStrVisionNames + 0, "通常"},
    {kStrVisionNames + 1, "1型"},
    {kStrVisionNames + 2, "2型"},
    {kStrVisionNames + 3, "3型"},
    {kStrSimulatedView, "%s の見え方をまねた表示です。配色は変わりません。"},
    {kStrPairLinesSkipped, "%s\nの [%s] で、組み合わせとして読めない行を飛ばしました:"},
    {kStrNoPairs, "この配色には判定する組み合わせがありません。"},
    {kStrChoosePair, "組み合わせを選ぶと、その最初の項目がカラー情報で選ばれます。"},
    {kStrReadabilityWorkFailed,
     "見やすさの判定を、KSRの内部エラーのため最後まで行えませんでした。"},
    {kStrSdiNotice, "の\nSDI表示は非公式機能です。\n正常に表示＆使用できない可能性があります。\n\n"
                    "SDI表示設定を使用しますか？"},
};

// Compares each entry with its neighbour only, which is enough: if every step rises, the whole
// table does. It is constexpr so that the assertion below can run it in the compiler; it costs
// nothing when the program runs.
constexpr bool SortedByNumber() {
    // Starts at 1 because each step looks back at i - 1; from 0 the unsigned index would wrap
    // round and read outside the table.
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        // Equal numbers count as a fault too. With two entries numbered 7 the search would stop at
        // the first, and the second text could never be returned.
        if (kStrings[i - 1].Id >= kStrings[i].Id) {
            return false;
        }
    }
    return true;
}
// A new entry goes where its number belongs, not at the end of the table or beside a related text.
// Swapping kStrColourNames + 14 and + 15, for example, fails here. The check does not notice a
// constant that has no entry at all; that shows only as an empty text from LoadStr.
static_assert(SortedByNumber(), "LoadStr searches the table by number");

} // namespace

// Returns the text for a number, in code page 932 bytes, or an empty string if the table has no
// such number. Callers get no other sign of a missing entry.
std::string LoadStr(int id) {
    // Finds the first entry whose number is not less than id. The lambda takes an Entry on the
    // left and a plain int on the right, so no dummy Entry has to be built for the search.
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, int value) { return e.Id < value; });
    // lower_bound stops at a neighbour when the number is absent, so the match must be tested.
    // With entries 10 and 12, a search for 11 stops at 12 and is refused here, while 13 reaches
    // the end. The end test comes first because the end iterator must not be read.
    if (it == std::end(kStrings) || it->Id != id) {
        return {};
    }
    // Builds a new std::string from the literal, so the caller may change the result without
    // touching the table. FormatStr depends on this.
    return it->Text;
}

// Replaces the first "%s" with the argument. This is plain substitution and not printf: other
// percent signs have no meaning, and a second "%s" stays visible in the result, so texts with two
// places, such as kStrPatchBadLine, need the form with two arguments. The argument goes in as it
// is and should therefore be in code page 932 like the text.
std::string FormatStr(int id, const std::string& argument) {
    std::string text = LoadStr(id);
    // Searching byte by byte works in code page 932: the second byte of a two-byte character is
    // never below 0x40, and the percent sign is 0x25, so a match cannot begin inside a character.
    const auto at = text.find("%s");
    // A text without a place, or the empty text of an unknown number, is returned unchanged and
    // the argument is dropped. Without this test, replace would throw std::out_of_range for npos.
    if (at != std::string::npos) {
        // The 2 is the length of "%s". The result is not searched again, so a file name that
        // itself contains "%s" is kept as it is.
        text.replace(at, 2, argument);
    }
    return text;
}

// Fills two places in the order in which they stand in the text, not by any number in them.
// Rewording a text so that its places swap, for instance the ratio and the verdict in
// kStrContrastDetail, means swapping the arguments at the callers as well.
std::string FormatStr(int id, const std::string& first, const std::string& second) {
    std::string text = LoadStr(id);
    const auto at = text.find("%s");
    // Has to return before the second search: npos + 2 wraps round to 1, and the later replace at
    // npos would throw.
    if (at == std::string::npos) {
        return text;
    }
    // The second place is found before anything is inserted, so that an
    // argument holding "%s" stays as it is.
    const auto next = text.find("%s", at + 2);
    // A text with a single place still gets the first argument below; the second is dropped
    // without notice.
    if (next != std::string::npos) {
        // The later place is filled first so that the earlier offset stays valid. In "%s : %s" the
        // places are at 0 and 5; putting "4.5" in first would make the text one longer and move
        // the second place to 6, and the stored 5 would then cut into the wrong characters.
        text.replace(next, 2, second);
    }
    // Still correct, since the replacement above changed only what lies after this offset. With
    // "4.5" and "good", "%s : %s" has become "%s : good" and now turns into "4.5 : good".
    text.replace(at, 2, first);
    return text;
}

} // namespace ksr
