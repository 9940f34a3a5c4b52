# Every control the windows show has a name that a screen reader reads
# through the accessibility interface: the groups by their captions, the
# drop-downs, the lists and the size box by names of their own, the picture
# buttons by their hints, the About button by what it opens.
scenario_begin accessible_names
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
ksr_install
ksr_start
drv wait-main wait-status '*' names main
check "main: every control shown has a name" "UNNAMED 0" "$(line UNNAMED)"
while read -r control name; do
  check "main: $control" "NAME $control $name" "$(line "NAME $control ")"
done <<'CASES'
PageControl1 全体画面
WindowStyle ウィンドウ
GroupBar 各種バー
TickerBar ティッカーバー
GroupFont フォント
FontNameALL フォント名
FontStyleALL フォントのスタイル
FontSizeALL フォントのサイズ
FontSizeALLUD フォントのサイズ
FontFaceALL 文字 123
GroupColor CLRファイル
CLRSelectFileList CLRファイル
CLRCopyButton CLIPにカラー情報をコピーします。
CLRList カラー情報
CLRSelectColorList 色
TopMost KSRを最前面表示
Exit 終了
About バージョン情報
StatusBar トレーディングツールの状態
CASES
shot accessible_names-main

drv about open names about
check "About box: every control shown has a name" "UNNAMED 0" "$(line UNNAMED)"
drv about close post-click Exit exit-dialog - names exit
check "exit dialog: every control shown has a name" "UNNAMED 0" "$(line UNNAMED)"
check "exit dialog: a button" "NAME Save 現在の設定を保存する。" "$(line 'NAME Save ')"
drv exit-dialog recover
ksr_ended
