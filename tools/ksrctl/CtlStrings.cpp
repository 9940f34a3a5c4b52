// The texts are written here in UTF-8; the compiler stores them as code page
// 932 bytes, the tool's own encoding, as it does the program's table.
#include "CtlStrings.h"

#include <algorithm>
#include <iterator>

namespace ksr::ctl {
namespace {

// One message of the table. The table is a compile-time constant, so its order can be checked by
// the compiler and looking up a text needs no set-up at run time.
struct Entry {
    // The search key. Entries must stand in strictly rising order of this number, so a new message
    // goes where its number belongs, not where its subject would suggest.
    CtlStringId Id;
    // A NUL-terminated text in which each "%s" is a place for one argument of FormatCtlStr. Places
    // are filled strictly from left to right, so rewording a text in a way that swaps two places
    // means swapping the arguments in the calls too. No other printf form is known: "%d" or "%%"
    // would be printed as written.
    const char* Text;
};

// Sorted by number.
constexpr Entry kStrings[] = {
    {kCtlUsageHeading, "使い方:\n"},
    {kCtlUsageSeeHelp, "説明: ksrctl %s--help\n"},
    {kCtlUsageAnyCommand, "[コマンド] "},
    {kCtlCommandUsage, "使い方: ksrctl [--raw] %s\n\n"},
    {kCtlToolHelp,
     "KSR と同じ処理で、設定ファイル (INI) と配色ファイル (.CLR) を読み書きします。\n"
     "書き込みは KSR と同じく、書き込む前のファイルをバックアップとして残します。\n"
     "\n"
     "TOOLFOLDER:\n"
     "  トレーディングツールのフォルダーです。KSR で選ぶのと同じフォルダー (例:\n"
     "  C:\\Program Files\\NetStockHighSpeed、Zavaz-Ozi はインストールしたフォルダー\n"
     "  C:\\Program Files\\Zavaz-Ozi) でも、その中の System と Color のあるフォルダー\n"
     "  (例: C:\\Program Files\\NetStockHighSpeed\\Module) でもかまいません。\n"
     "\n"
     "オプション:\n"
     "  --raw            標準出力にファイルの文字を Shift-JIS (コードページ 932) の\n"
     "                   バイトのまま出します (既定では端末の文字コードに変換します)\n"
     "  --backup-mode N  書き込む前のファイルの残し方: 2 日時付きの名前 (既定)、\n"
     "                   1 .KSRBACKUP、0 なし (ほかの値はエラーです)。書き込む\n"
     "                   コマンドのどれにも使えます:\n"
     "                   %s\n"
     "  --full           ini get で、2047 バイトより長い値も切らずに表示します\n"
     "  --face F, --style S, --size N\n"
     "                   font set で書くフォント名、スタイル (標準 か 太字)、サイズ\n"
     "  --delta D, --max N\n"
     "                   scheme near で探す色差の上限 (既定 6.0) と、表示する数の上限\n"
     "  --journal DIR    作業の記録 KSR.journal のあるフォルダー (既定は ksrctl と\n"
     "                   同じフォルダー、KSR.exe と同じ場所)。書き込むコマンドは\n"
     "                   ここに記録し、recover はここを調べます\n"
     "  --force          recover restore と recover keep で、まだ動いているかもしれない\n"
     "                   作業 (別のコンピューターや別の環境のもの) も処理します\n"
     "  --replace        scheme copy、rename、import、export で、同じ名前のものを\n"
     "                   置き換えます (置き換えたものはバックアップとして残します)\n"
     "  --patch          scheme diff で、違いの代わりに A を B にするパッチを表示します\n"
     "  -h, --help       使い方を表示します (コマンドの後ならそのコマンドの説明)\n"
     "  --               これより後の引数をオプションとして扱いません\n"
     "\n"
     "文字コード:\n"
     "%s"
     "  Shift-JIS で表せない文字を含む引数はエラーです。エラーの表示は --raw でも\n"
     "  変換します。\n"
     "\n"
     "終了コード:\n"
     "  0  成功\n"
     "  1  処理のエラー (ファイルやキーがない、読めない、書き込めない)\n"
     "  2  使い方の誤り (コマンド、引数の数、オプション、値の形)\n"},
    {kCtlListSeparator, "、"},
    {kCtlUnmappableArgument, "引数 %s に Shift-JIS で表せない文字 (%s) があります"},
    {kCtlNoValue, "%s に値がありません"},
    {kCtlUnknownOption, "不明なオプションです: %s"},
    {kCtlNoCommand, "コマンドを指定してください"},
    {kCtlUnknownCommand, "不明なコマンドです: %s"},
    {kCtlNoVerb, "%s のコマンドを指定してください"},
    {kCtlTooFewArguments, "引数が足りません"},
    {kCtlTooManyArguments, "引数が多すぎます"},
    {kCtlFontOptionOnly, "%s は font set だけに使えます"},
    {kCtlNearOptionOnly, "%s は scheme near だけに使えます"},
    {kCtlFullOnly, "--full は ini get だけに使えます"},
    {kCtlForceOnly, "--force は recover restore と recover keep だけに使えます"},
    {kCtlReplaceOnly, "--replace は scheme copy、rename、import、export だけに使えます"},
    {kCtlPatchOnly, "--patch は scheme diff だけに使えます"},
    {kCtlBackupModeOnly, "--backup-mode は書き込むコマンド (%s) だけに使えます"},
    {kCtlBackupModeValue, "--backup-mode は 0、1、2 のどれかです: %s"},
    {kCtlJournalOnly, "--journal は書き込むコマンドと recover だけに使えます"},
    {kCtlOutputFailed, "標準出力に書き込めません"},
    {kCtlBadSectionName, "セクション名に使えない文字があります: [%s]"},
    {kCtlBadKeyName, "キー名として使えません: \"%s\""},
    {kCtlBadValue, "値に改行や NUL は使えません"},
    {kCtlReasonNotFound, " (ファイルがありません)"},
    {kCtlReasonPathNotFound, " (フォルダーがありません)"},
    {kCtlReasonAccessDenied, " (読み取り専用か、書き込みが許されていません)"},
    {kCtlReasonSharing, " (ほかのプロセスが使用中です)"},
    {kCtlNoFile, "ファイルがありません: %s"},
    {kCtlCannotRead, "ファイルを読めません: %s"},
    {kCtlNoSnapshot, "バックアップファイルを作成できません: %s"},
    {kCtlNoKey, "キーがありません: [%s] %s"},
    {kCtlNoSection, "セクションがありません: [%s]"},
    {kCtlBadRgb, "色は R,G,B の形で、それぞれ 0 から 255 の整数で指定してください: %s"},
    {kCtlNoColourKey, "[%s] にキーがありません: %s (配色ファイルに新しいキーは作りません)"},
    {kCtlNotColourKey, "色の項目ではありません (COLOR で始まるキーだけに書き込みます): %s"},
    {kCtlJournalRefused, "作業の記録 %s に書き込めません (途中で止まると元に戻せません): %s"},
    {kCtlChangesUnreadable, "変更の一覧を読めません: %s"},
    {kCtlChangeRefused, "%s 番目の変更は書き込めません: [%s] %s"},
    {kCtlOldestBackup, "最初"},
    {kCtlNotToolFolder, "トレーディングツールのフォルダーではありません (System\\Sys.ini も "
                        "Module\\System\\Sys.ini もありません): %s"},
    {kCtlEditable, "変更可"},
    {kCtlNotEditable, "変更不可"},
    {kCtlNoScheme, "配色ファイルがありません: %s"},
    {kCtlSchemeInUse, "いまトレーディングツールが使っている配色なので、変更できません "
                      "(先に scheme use でほかの配色にしてください): %s"},
    {kCtlReplaceHint, " (置き換えるには --replace)"},
    {kCtlReplacedKept, "置き換えた配色はバックアップとして残しました: %s"},
    {kCtlFileExists, "ファイルがあります (置き換えるには --replace): %s"},
    {kCtlCannotWriteFile, "書き込めません: %s"},
    {kCtlPatchBadLine,
     "%s の %s 行目は色の行 (KEY=R,G,B) ではありません。何も書き込んでいません: %s"},
    {kCtlPatchKeySkipped,
     "%s 行目の %s はこの配色にないため、飛ばしました (新しい項目は作りません)"},
    {kCtlBadColour, "色として読めません: %s "
                    "(#RGB、#RRGGBB、R,G,B、RGB(R,G,B) のどれかの形で、それぞれ 0 から 255)"},
    {kCtlBadDelta, "--delta は 0 以上の数です (例: 6 や 2.5): %s"},
    {kCtlBadMax, "--max は 1 以上の整数です: %s"},
    {kCtlBadVision, "見え方は protan、deutan、tritan のどれかです: %s"},
    {kCtlNoDescriptions, "説明ファイルを読めません (組になる項目はそこに書かれています): %s"},
    {kCtlPairLinesSkipped, "%s の [%s] の読めない行を飛ばしました: %s"},
    {kCtlPairNotJudged, "%s を判定できません (%s か %s が配色にないか、変更不可の項目です)"},
    {kCtlNoRecord, "(なし)"},
    {kCtlRecordUnreadable, "%s を読み込めません (14 個の項目と、数値の高さと太さが必要です)"},
    {kCtlBadSize, "--size は 1 から 99 までの整数です: %s"},
    {kCtlNoFontOption, "--face、--style、--size の少なくとも 1 つを指定してください"},
    {kCtlBadStyle, "--style は %s か %s です: %s"},
    {kCtlFontsOnWindows,
     "font set はフォントの一覧を Windows から読みます。Windows 用の ksrctl.exe "
     "で実行してください"},
    {kCtlFaceNeeded, "%s を読み込めないため、--face が必要です"},
    {kCtlDidYouMean, " (%s のことですか)"},
    {kCtlNoJournalFolder, "作業の記録のフォルダーがわかりません。--journal で指定してください"},
    {kCtlNoProcessCheck, "この環境ではプロセスが動いているかどうかを確かめられません"},
    {kCtlJournalUnreadable, "作業の記録を読めません: %s"},
    {kCtlJournalDamaged,
     "作業の記録は壊れています。読めた記録と、記録にあるファイルの隣で見つかった"
     "KSR の控えを扱います: %s"},
    {kCtlSalvagedHeading, "壊れた記録から見つかった控え"},
    {kCtlRunHeading, "中断した作業: %s 開始 (%s、プロセス %s)"},
    {kCtlRunMayBeRunning, " まだ動いているかもしれません (%s)"},
    {kCtlWhichFileUnknown, "(どのファイルのものか不明)"},
    {kCtlRunBusy, "ほかのプログラムがこの作業の後始末をしています"},
    {kCtlJournalNotUpdated, "作業の記録を更新できませんでした: %s"},
    {kCtlNotPutBack, "元に戻せませんでした: %s"},
    {kCtlUntrustedSkipped, "KSR のものと確かめられない記録のため、何もしていません: %s (%s)"},
    {kCtlJournalNotSetAside, "作業の記録を別の名前で残せませんでした: %s"},
    {kCtlJournalSetAside, "作業の記録は次の名前で残しました: %s"},
    {kCtlMayBeRunningSkipped,
     "まだ動いているかもしれないため、何もしていません (--force で処理します)"},
    {kCtlNoInterruptedRun, "中断した作業はありません"},
    {kCtlUntrustedRecord, "KSR のものと確かめられない記録"},
    {kCtlRunAlive, "この作業をしたプログラムは動いています。何もしていません"},
    {kCtlPutBack, "元に戻しました"},
    {kCtlChangedElsewhereKept,
     "ほかのプログラムが変更しているため、そのままにしました (戻すにはファイル名を"
     "指定してください)"},
    {kCtlWindowsAtNextStart, "ウィンドウの状態は戻していません。Appcfg.ini を戻したので、"
                             "トレーディングツールの次の起動から元の状態になります"},
    {kCtlWindowsNotBack, "ウィンドウの状態は戻していません (トレーディングツールが"
                         "起動していれば、KSR の起動時に戻せます)"},
    {kCtlKept, "そのままにしました"},
    {kCtlEncodingUtf8,
     "  引数は UTF-8 で受け取り、Shift-JIS に変換します。表示は UTF-8 に変換します。\n"},
    {kCtlEncodingConsole,
     "  引数は Unicode で受け取り、Shift-JIS に変換します。表示は、コマンドプロンプトの\n"
     "  画面には Unicode で書き、ファイルやパイプへのリダイレクトには UTF-8 で書きます\n"
     "  (改行は CR LF)。\n"},
    {kCtlHelpIniGet,
     "FILE の [SECTION] にある KEY の値を、Windows のプロファイル関数と同じ規則で読んで\n"
     "表示します (名前の大文字と小文字は区別せず、同じ名前は最初のものが有効で、\n"
     "前後の空白と値を囲む引用符は除かれます)。\n"
     "キーかファイルがないとき、DEFAULT を指定していれば DEFAULT を表示して終了コード 0\n"
     "で終わります (DEFAULT の末尾の空白は除かれます)。DEFAULT を省略していればエラー\n"
     "(終了コード 1) です。\n"
     "値は KSR が読むのと同じく 2047 バイトで切れます (2 バイト文字の途中では切りません。\n"
     "DEFAULT も同じです)。--full を付けると、値全体を切らずに表示します。\n"},
    {kCtlHelpIniSet,
     "FILE の [SECTION] の KEY に VALUE を書き込みます。変わるのはそのキーの行だけで、\n"
     "ほかのバイトはそのまま残ります。キーがなければセクションの最後のキーの後に、\n"
     "セクションがなければファイルの最後に加えます。ファイルがなければ作ります。\n"
     "書き込む前のファイルは、KSR と同じく FILE と同じフォルダーにバックアップとして\n"
     "残ります:\n"
     "  --backup-mode 2 (既定)  FILE.yyyymmdd_hhnnss_zzz (書き込むたびに増えます)\n"
     "  --backup-mode 1         FILE.KSRBACKUP (前のものを置き換えます)\n"
     "  --backup-mode 0         残しません\n"
     "N はこの 3 つのどれかです。VALUE に改行は使えません。\n"
     "読み取り専用のファイルやないフォルダーへの書き込みはエラー (終了コード 1) です。\n"},
    {kCtlHelpIniKeys,
     "FILE の [SECTION] のキーを、ファイルの並び順に 1 行に 1 つずつ表示します。\n"
     "同じ名前のキーもすべて表示します。同じ名前のセクションが複数あれば最初のものです。\n"
     "セクションがなければエラー (終了コード 1) です。\n"},
    {kCtlHelpIniSections, "FILE のセクション名を、ファイルの並び順に 1 行に 1 つずつ表示します\n"
                          "(同じ名前のものもすべて)。\n"},
    {kCtlHelpIniBatch,
     "CHANGES (INI ファイルと同じ形の [SECTION] と KEY=VALUE の行) の変更を、書かれた順に\n"
     "1 つずつ FILE に書き込みます。変更 1 つが 1 回の書き込みです (そのたびに FILE 全体を\n"
     "一時ファイルに書いて置き換えます)。書き込むたびに、その番号とキーを表示します\n"
     "(表示されたものはファイルに書き込み済みです)。途中で止まっても、FILE は表示された\n"
     "変更までを書き込んだ形で残ります。CHANGES の前の FILE は ini set と同じくバック\n"
     "アップとして残り、途中で止まった場合は recover で元に戻せます。\n"},
    {kCtlHelpClrList,
     "配色ファイル FILE の [COLORS] の項目を 1 行に 1 つずつ、キー、ファイルにある値、\n"
     "色として読んだ値 (R,G,B) の順にタブで区切って表示します。色として読めない値と、\n"
     "COLOR で始まらないキー (KSR が色として扱わないもの) は -1 です。\n"
     "例: COLOR000<TAB>255, 0, 0<TAB>255,0,0\n"},
    {kCtlHelpClrSet,
     "配色ファイル FILE の [COLORS] の KEY に、色を R,G,B の形で書き込みます\n"
     "(R、G、B は 0 から 255 の整数)。KEY は [COLORS] にすでにある、COLOR で始まる\n"
     "キーでなければなりません (KSR と同じく、配色ファイルに新しいキーは作りません)。\n"
     "バックアップは ini set と同じです。\n"},
    {kCtlHelpSchemeList,
     "トレーディングツールのフォルダー TOOLFOLDER の Color フォルダーにある配色ファイル\n"
     "(.CLR) を、ファイルシステムの順に 1 行に 1 つずつ表示します。いま使われている\n"
     "配色 (Appcfg.ini の [GLOBAL] COLOR) には * が付きます。\n"},
    {kCtlHelpSchemeShow,
     "配色ファイル FILE (省略するといま使われている配色) の色の項目を 1 行に 1 つずつ、\n"
     "キー、説明、色 (R,G,B #RRGGBB)、変更可か変更不可かの順にタブで区切って表示します。\n"
     "説明は ksrctl と同じフォルダーにある CLRINFO.<エディション名> から読みます\n"
     "(なければキーを表示します)。変更不可の項目は色の代わりにファイルの値を表示します。\n"},
    {kCtlHelpSchemeUse,
     "配色ファイル FILE を、トレーディングツールがいま使う配色にします (Appcfg.ini の\n"
     "[GLOBAL] COLOR を、エディションに合った形で書き込みます。Zavaz-Ozi は拡張子なしの\n"
     "名前、ほかは Color\\ と名前)。Appcfg.ini のバックアップは ini set と同じです。\n"
     "動いているトレーディングツールには知らせません (KSR.exe から選ぶと知らせます)。\n"},
    {kCtlHelpSchemeCopy,
     "配色 FROM を、NEW という名前の新しい配色として Color フォルダーに写します\n"
     "(.CLR がなければ付けます)。NEW は KSR の画面と同じ規則で確かめ、同じ名前\n"
     "(大文字と小文字は区別しません) があれば --replace のときだけ置き換えます\n"
     "(置き換えたものはバックアップとして残ります)。\n"},
    {kCtlHelpSchemeRename,
     "配色 OLD の名前を NEW にします。いまトレーディングツールが使っている配色は\n"
     "変更できません。NEW があれば --replace のときだけ、NEW を日時付きの\n"
     "バックアップにしてから名前を変えます。\n"},
    {kCtlHelpSchemeDelete,
     "配色 NAME を削除します。ファイルは消さず、日時付きのバックアップ\n"
     "(NAME.yyyymmdd_hhnnss_zzz) にするので、backups list で見られ、戻せます。\n"
     "いまトレーディングツールが使っている配色は削除できません。\n"},
    {kCtlHelpSchemeImport,
     "ファイル PATH が配色ファイル ([COLORS] に色の項目が 1 つ以上ある) であれば、\n"
     "Color フォルダーに NAME (省略するとそのファイル名、あれば空いている\n"
     "「名前 (2).CLR」など) で写します。配色でなければ何も作りません。\n"},
    {kCtlHelpSchemeExport,
     "配色 NAME を PATH に書き出します。PATH があれば --replace のときだけ置き換え\n"
     "ます。\n"},
    {kCtlHelpSchemeDiff,
     "配色 A と B (Color フォルダーの配色の名前か、.CLR ファイルのパス) で色が違う\n"
     "項目を、B の順 (B にないものは後に A の順) に 1 行に 1 つずつ、キー、A の色、\n"
     "B の色 (R,G,B、ない項目は -、色でない値は書かれたとおり) をタブで区切って\n"
     "表示します。同じなら何も表示しません。--patch では代わりに、A を B にする\n"
     "パッチ (KEY=R,G,B の行) を表示します。\n"},
    {kCtlHelpSchemeApply,
     "パッチ PATCH (KEY=R,G,B の行。空行と ; で始まる注釈は飛ばします。UTF-8 か\n"
     "Shift-JIS、改行は CR LF か LF) の色を、配色 NAME に 1 回の書き込みで書きます。\n"
     "書き込む前の配色はバックアップとして残ります。NAME にない項目は知らせて飛ばし\n"
     "(新しい項目は作りません)、色の行でない行があれば、その行番号を知らせて何も\n"
     "書き込みません。\n"},
    {kCtlHelpSchemeNear,
     "配色ファイル FILE (省略するといま使われている配色) の色の項目のうち、色 COLOUR\n"
     "との色差 (CIEDE2000) が D (既定 6.0) 以下のものを、近い順に 1 行に 1 つずつ、\n"
     "キー、色 (R,G,B)、色差 (小数 2 桁) の順にタブで区切って表示します。色差が\n"
     "同じなら、ファイルの並び順です。--max N で表示する数を N までにします。\n"
     "近い項目がなければ何も表示しません (終了コード 0)。COLOUR の形は colour code\n"
     "と同じです。変更不可の項目は探しません。\n"},
    {kCtlHelpSchemeContrast,
     "配色ファイル FILE (省略するといま使われている配色) の見やすさを、説明ファイル\n"
     "CLRINFO.<エディション名> の [PAIRS] にある組ごとに、ファイルの並び順に 1 行ずつ\n"
     "タブで区切って表示します:\n"
     "  Pnnn  キー1  キー2  text   コントラスト比       判定\n"
     "  Pnnn  キー1  キー2  apart  色差,1 型,2 型,3 型  判定\n"
     "text の組 (キー1 の文字をキー2 の上で読む) はコントラスト比 (WCAG 2.x、小数 2 桁)\n"
     "で、4.5 以上 good、3 以上 weak、3 未満 poor です。apart の組 (見分ける 2 色) は\n"
     "色差 (CIEDE2000、小数 1 桁) を、通常の見え方と、1 型 (protan)、2 型 (deutan)、\n"
     "3 型 (tritan) の色覚の見え方で示し、いちばん小さい値で、20 以上 good、10 以上\n"
     "weak、10 未満 poor です。判定は丸める前の値で行い、境目のすぐ下の値は境目まで\n"
     "丸めずに示します (4.499 は 4.49)。\n"
     "読めない行や、配色にない項目の組は飛ばして、エラー出力に書きます。\n"
     "説明ファイルがなければエラー (終了コード 1) です。\n"},
    {kCtlHelpColourCode,
     "色 COLOUR を、#RRGGBB、R,G,B、色の値 0x00BBGGRR (赤がいちばん下のバイト) の\n"
     "順に 1 行に 1 つずつ表示します。COLOUR は #RGB、#RRGGBB、R,G,B、RGB(R,G,B) の\n"
     "どれかの形で、大文字でも小文字でも、空白があってもかまいません (数の中を除く)。\n"
     "R、G、B は 0 から 255 の 10 進数です。0x の形や全角の数字は使えません。\n"},
    {kCtlHelpColourSimulate,
     "色 COLOUR が、1 型 (protan)、2 型 (deutan)、3 型 (tritan) の 2 色覚の人にどう\n"
     "見えるかを R,G,B で表示します (Machado、Oliveira、Fernandes 2009 の重さ 1.0 の\n"
     "模型を線形の RGB にかけ、0 から 1 に収めて sRGB に戻し、整数に丸めます)。\n"
     "COLOUR の形は colour code と同じです。\n"},
    {kCtlHelpFontShow,
     "トレーディングツールのフォント (Appcfg.ini の [FONT] FF0) を、KSR のフォント欄と\n"
     "同じく、フォント名 (face)、スタイル (style: 標準 か 太字)、サイズ (size) で表示し、\n"
     "続けて 6 つのフォント設定 FF0 から FF5 をそのまま表示します (ないものは (なし))。\n"
     "FF0 がなければ既定の設定で表示します。サイズは画面の dpi で計算します (Windows\n"
     "以外では 96 dpi)。Windows では、FF0 のフォントがなければそのことも表示します。\n"
     "FF0 を読み込めないとき (項目が 14 個より少ない、高さか太さが数値でない) はエラー\n"
     "(終了コード 1) です。\n"},
    {kCtlHelpFontSet,
     "フォント名 F、スタイル (標準 か 太字)、サイズ N (1 から 99) から、KSR と同じく 6 つの\n"
     "フォント設定 FF0 から FF5 を作り、1 回の書き込みで Appcfg.ini に書きます (FF0 と FF1\n"
     "はサイズ N、FF2 と FF3 は N+1、FF4 と FF5 は N-1、奇数番は太字)。指定しなかったものは\n"
     "いまの FF0 のままです。F はフォント一覧にある名前 (大文字と小文字も同じ) でなければ\n"
     "なりません。フォント一覧は Windows から読むので、Windows 用の ksrctl.exe だけで\n"
     "使えます。Appcfg.ini のバックアップは ini set と同じです。動いているトレーディング\n"
     "ツールには知らせません (KSR.exe から変えると知らせます)。\n"},
    {kCtlHelpRecoverList,
     "作業の記録 (KSR.journal) から、終了方法を選ばないまま止まった KSR や ksrctl の作業を\n"
     "探し、そのとき変更したファイルを 1 行に 1 つずつ、状態 (変更あり、変更なし、\n"
     "ほかのプログラムが変更、元に戻せません) とタブの後にファイル名の形で表示します。\n"
     "トレーディングツールのウィンドウの状態を記録していれば、それも表示します。\n"
     "いま動いているプログラムの作業は表示しません。別のコンピューターや別の環境の\n"
     "作業は、まだ動いているかもしれないものとして表示します。KSR のものと確かめられない\n"
     "記録 (別の版や別のフォルダーの記録、トレーディングツールのフォルダーの外のファイル、\n"
     "内容が作ったときと違う控え) は、その理由とともに表示します。記録が壊れていれば、\n"
     "記録にあるファイルの隣で見つかった KSR の控えを、その日時とともに表示します。\n"},
    {kCtlHelpRecoverRestore,
     "中断した作業で変更したファイルを、その作業の前の状態に戻します (そのときなかった\n"
     "ファイルは削除します)。作業の後でほかのプログラムが変更したファイルは、FILE に\n"
     "指定したものだけを戻し、ほかはそのままにします。ウィンドウの状態は戻しませんが、\n"
     "Appcfg.ini を戻した場合は、トレーディングツールの次の起動から元の状態になります。\n"
     "まだ動いているかもしれない作業は --force のときだけ処理します。壊れた記録から\n"
     "見つかった控えは、いまの内容をバックアップとして残してから戻します。\n"
     "KSR のものと確かめられない記録には何もせず、記録は別の名前で残します。\n"
     "戻せなかったファイルがあれば終了コード 1 で、記録は残ります。\n"},
    {kCtlHelpRecoverKeep,
     "中断した作業で変更したファイルを、いまのままにします。変更したファイルの作業前の\n"
     "内容は、KSR の終了時と同じく、バックアップモードのとおりバックアップとして残り\n"
     "(日時付きの名前のものは KSR.INI の BackupKeep の数まで)、ほかの一時ファイルは\n"
     "削除します。まだ動いているかもしれない作業は --force のときだけ処理します。\n"
     "壊れた記録から見つかった控えは、日時付きのバックアップにします。\n"},
    {kCtlHelpBackupsList,
     "FILE の日時付きのバックアップ (KSR が FILE.yyyymmdd_hhnnss_zzz の名前で残したもの) を\n"
     "新しいものから順に 1 行に 1 つずつ表示します。いちばん古いもの (KSR や ksrctl が\n"
     "最初に書き換える前の FILE) には、タブのあとに「最初」と付けます。これは削除しません。\n"
     "ほかのものは、新しいものから KSR.INI の BackupKeep (既定 20、0 はすべて) の数だけ\n"
     "残し、それより古いものを KSR や ksrctl がバックアップを残すときに削除します。\n"
     "FILE.KSRBACKUP があれば最後に表示します。\n"},
};

// Checks the whole table at compile time by comparing each entry with its neighbour. That is
// enough, because rising neighbours make the whole sequence rise.
constexpr bool SortedByNumber() {
    // Starts at 1 because each step looks back at i - 1; a table with a single entry has no pair
    // to compare and counts as sorted.
    for (std::size_t i = 1; i < std::size(kStrings); ++i) {
        // The comparison is >= and not >, so a repeated number fails as well as a misplaced one.
        // Numbers 5, 7, 7 stop at the second 7. Were duplicates let through, the search would
        // return the first of them and the other text could never be shown.
        if (kStrings[i - 1].Id >= kStrings[i].Id) {
            return false;
        }
    }
    return true;
}
// An entry out of order would not fail visibly at run time: the binary search could step past it
// and CtlStr would answer with an empty text. Here the same mistake stops the build.
static_assert(SortedByNumber(), "CtlStr searches the table by number");

} // namespace

// Finds a text by binary search over the sorted table and returns it as a string of its own, so
// the caller may change or keep it. Places for arguments are left in: texts with "%s" are meant
// for FormatCtlStr, while texts without them, such as the reasons for a failed write, can be used
// directly.
std::string CtlStr(CtlStringId id) {
    // lower_bound gives the first entry whose number is not below id. With numbers 10, 20, 30, a
    // search for 20 lands on the 20, a search for 25 on the 30, and a search for 31 on the end.
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, CtlStringId value) { return e.Id < value; });
    // Both tests are needed, in this order. The end must be ruled out before the iterator is read,
    // and a number missing from the table lands on its next larger neighbour, whose text would be
    // the wrong message.
    if (it == std::end(kStrings) || it->Id != id) {
        // An id without an entry gives an empty text and no error. FormatCtlStr then returns an
        // empty text too, whatever its arguments, so a number added without its table entry shows
        // up as a blank message.
        return {};
    }
    // The conversion stops at the first NUL, so a text in the table cannot contain one.
    return it->Text;
}

// Copies the text to the result and puts the next argument in place of each "%s". For "[%s] %s"
// with COLORS and COLOR000 it copies "[", adds COLORS, copies "] ", adds COLOR000 and returns
// "[COLORS] COLOR000". The arguments are views that are read only during the call, so temporaries
// built in the argument list are fine. They are inserted byte for byte, so they should already be
// in the table's encoding.
std::string FormatCtlStr(CtlStringId id, std::initializer_list<std::string_view> arguments) {
    // One pass, so that an argument holding "%s" is never taken for a place.
    const std::string text = CtlStr(id);
    // Built separately from the text being searched. Replacing inside the text itself would bring
    // inserted arguments under the next search.
    std::string out;
    // Points at the first argument not yet used. With an empty list it equals end() at once, and
    // the text is returned unchanged.
    auto next = arguments.begin();
    // The start of the part of the text not yet copied. All bytes before it are already in the
    // result, either copied or replaced by an argument.
    std::size_t from = 0;
    // Ends because each round either returns or uses up one argument, and the list of arguments is
    // finite.
    for (;;) {
        // A byte search is sound in code page 932: the second byte of a two-byte character is
        // never below 0x40, and "%" is 0x25, so a match cannot begin in the middle of a character.
        const std::size_t at = text.find("%s", from);
        // Either end of supply finishes the work. With fewer arguments than places, the remaining
        // "%s" are printed as they stand; with more, the extra arguments are ignored. Neither is
        // reported, so the number of arguments has to be checked against the text whenever one of
        // them changes.
        if (at == std::string::npos || next == arguments.end()) {
            // When the text ends with a place, from equals its length here. append accepts that
            // position and adds nothing; only a position beyond the end would throw.
            out.append(text, from, std::string::npos);
            return out;
        }
        // The length is the distance from the last copied position to the place, and it is 0 when
        // two places touch or the text begins with one.
        out.append(text, from, at - from);
        // Appends by the view's own length, so an argument that contains a NUL is inserted whole.
        // The step to the next argument happens in the same expression, which keeps places and
        // arguments in pace.
        out.append(*next++);
        // Skips the two bytes of "%s"; without this the next search would find the same place
        // again and fill it with the following argument.
        from = at + 2;
    }
}

} // namespace ksr::ctl
