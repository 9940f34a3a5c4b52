# The scheme library's page, 「配色の管理」: the catalogue with the active
# scheme marked; the open scheme saved under a new name (a device's name
# refused in the name box, saying why), another scheme renamed and one
# deleted into a backup; a damaged file refused by the import with nothing
# made; the list of changes following an edit of the first page, written as
# a patch, put back, and the patch applied again; the open scheme exported.
# Leaving with "最初の設定に戻す。" leaves the Color folder byte for byte as
# it was.
scenario_begin scheme_library
tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
cp -a "$folder/Color" "$LOGS/Color.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
ksr_install
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。"

row_of() { # scheme -> its row in the page's catalogue (from $OUT of "rows SchemeList")
  grep '^ROW SchemeList' <<<"$OUT" | awk -v f="$1" '$4 == f { print $3; exit }'
}

drv tab PageControl1 1 rows SchemeList state RenameButton
check "the active scheme is marked" "Default.CLR (使用中)" \
  "$(grep '^ROW SchemeList' <<<"$OUT" | cut -d' ' -f4- | grep '^Default')"
check "every scheme is listed" "$(cd "$folder/Color" && ls | grep -i '\.clr$' | sort | tr '\n' ' ')" \
  "$(grep '^ROW SchemeList' <<<"$OUT" | cut -d' ' -f4 | sort | tr '\n' ' ')"
check "rename waits for a scheme chosen" "STATE RenameButton checked=0 enabled=0" "$(line 'STATE RenameButton')"
drv names main
check "the page: every control shown has a name" "UNNAMED 0" "$(line UNNAMED)"
check "the page: the catalogue's name" "NAME SchemeList 配色ファイルの一覧" "$(line 'NAME SchemeList ')"
shot scheme_library-page PageControl1

# Save as: a device's name is refused in the box, then a good one is taken.
drv post-click SaveAsButton name-dialog CON ok
check "the name box starts on the open scheme" "NAMEDLG caption=別名で保存 text=Default" "$(line 'NAMEDLG caption')"
check "a device's name is refused" "NAMEDLG reason=CON、NUL、COM1 などは Windows が装置に使う名前なので、使えません。" \
  "$(line 'NAMEDLG reason')"
shot scheme_library-name-dialog
drv name-dialog Mine ok msgbox 7
check "the name box closed" "NAMEDLG closed" "$(line 'NAMEDLG closed')"
check "asked whether to use it now" "MSGBOX caption=情報 text=配色ファイル\\n[Mine.CLR]\\nを作成しました。\\nいまからこの配色を使いますか？" \
  "$(line MSGBOX)"
check "Mine.CLR holds the open scheme" "same" \
  "$(cmp -s "$folder/Color/Default.CLR" "$folder/Color/Mine.CLR" && echo same || echo differs)"
check "the active scheme stays" "Color\\Default.CLR" "$(ini_value "$folder/System/Appcfg.ini" GLOBAL COLOR)"

# Rename Blue to Sky; delete Classic, which becomes a backup.
drv rows SchemeList
drv select-row SchemeList "$(row_of Blue.CLR)" post-click RenameButton name-dialog Sky ok
check "renamed" "Sky.CLR" "$(cd "$folder/Color" && ls | grep -x 'Sky.CLR')"
check "the old name is gone" "" "$(cd "$folder/Color" && ls | grep -x 'Blue.CLR')"
drv rows SchemeList
drv select-row SchemeList "$(row_of Classic.CLR)" post-click DeleteButton msgbox 6
# The deletion follows the answer: the question is gone before it is made.
for _ in $(seq 50); do
  [ -f "$folder/Color/Classic.CLR" ] || break
  sleep 0.1
done
check "deleted into a timestamped backup" "1" \
  "$(cd "$folder/Color" && ls | grep -cE '^Classic\.CLR\.[0-9]{8}_[0-9]{6}_[0-9]{3}$')"
drv rows SchemeList
check "the catalogue follows" "Black.CLR Default.CLR Mine.CLR Sky.CLR " \
  "$(grep '^ROW SchemeList' <<<"$OUT" | cut -d' ' -f4 | sort | tr '\n' ' ')"
drv rows CLRSelectFileList
check "so does the colour group's" "Black.CLR Default.CLR Mine.CLR Sky.CLR " \
  "$(grep '^ROW CLRSelectFileList' <<<"$OUT" | cut -d' ' -f4 | sort | tr '\n' ' ')"

# A damaged file is refused by the import, and nothing is made.
mkdir -p "$U/elsewhere"
printf 'not a scheme\r\n[COLORS]\r\nCOLOR000=red\r\n' >"$U/elsewhere/Damaged.CLR"
before="$(fingerprint "$folder/Color")"
drv post-click ImportButton file-dialog "$W\\elsewhere\\Damaged.CLR" msgbox 1
check "the import is refused" "MSGBOX caption=KSR text=$W\\elsewhere\\Damaged.CLR\\nは配色ファイルではありません。\\n([COLORS] に色の項目がありません。何も作成していません)" \
  "$(line MSGBOX)"
check "nothing was made" "$before" "$(fingerprint "$folder/Color")"

# The list of changes follows an edit on the first page; 元に戻す puts it back.
drv tab PageControl1 0 select-row CLRList 1 select-row CLRSelectColorList 11 tab PageControl1 1 \
  rows ChangeList
check "the change is listed" "1" "$(grep -c '^ROW ChangeList 0 COLOR001 .* → 255,0,0$' <<<"$OUT")"
shot scheme_library-changes PageControl1

# The change as a patch, and the open scheme exported, through the save
# dialog.
drv post-click WritePatchButton file-dialog "$W\\elsewhere\\changes.txt"
drv post-click ExportButton file-dialog "$W\\elsewhere\\Out.CLR"
for _ in $(seq 50); do
  [ -f "$U/elsewhere/Out.CLR" ] && break
  sleep 0.1
done
check "the patch holds the change" "; Default.CLR|COLOR001=255,0,0|" \
  "$(tr -d '\r' <"$U/elsewhere/changes.txt" | tr '\n' '|')"
check "the export holds the rows" "255,0,0" "$(ini_value "$U/elsewhere/Out.CLR" COLORS COLOR001)"

drv select-row ChangeList 0 click RevertChangeButton rows ChangeList state RevertChangeButton
check "put back from the list" "" "$(grep '^ROW ChangeList' <<<"$OUT")"
check "and in the file" "$(ini_value "$LOGS/Color.start/Default.CLR" COLORS COLOR001)" \
  "$(ini_value "$folder/Color/Default.CLR" COLORS COLOR001)"

# The patch applied again gives the changed colour back, as an edit.
drv post-click ApplyPatchButton file-dialog "$W\\elsewhere\\changes.txt" rows ChangeList
for _ in $(seq 50); do
  [ "$(ini_value "$folder/Color/Default.CLR" COLORS COLOR001)" = 255,0,0 ] && break
  sleep 0.1
done
drv rows ChangeList rows CLRList
check "the patch is an edit again" "1" "$(grep -c '^ROW ChangeList 0 COLOR001 .* → 255,0,0$' <<<"$OUT")"
check "marked as one" "1" "$(grep -c '^ROW CLRList 1 \*' <<<"$OUT")"
check "and written while the tool runs" "255,0,0" "$(ini_value "$folder/Color/Default.CLR" COLORS COLOR001)"

drv post-click Exit exit-dialog recover
ksr_ended
check "the Color folder as at start" "same" \
  "$(diff -r "$LOGS/Color.start" "$folder/Color" >/dev/null && echo same || echo changed)"
check "nothing left beside the schemes" "Black.CLR Blue.CLR Classic.CLR Default.CLR" \
  "$(ls "$folder/Color" | tr '\n' ' ' | sed 's/ $//')"
