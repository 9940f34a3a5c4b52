# The release package as a trader gets it: the zip that scripts/dist.sh makes
# from this build, unpacked into a fresh folder of the prefix; the unpacked
# KSR.exe, with nothing from the build folder beside it, started with the
# stand-in running, and one colour changed: the scheme file holds it and the
# tool shows it. Leaving puts the file back and leaves the program's own
# KSR.INI beside it, naming the tool's folder.
scenario_begin package
bash "$E2E_ROOT/scripts/dist.sh" --no-build --build-dir "$E2E_BUILD" --out "$U/dist" \
  >"$LOGS/dist.out" 2>&1 || fail "dist.sh: $(tail -n 1 "$LOGS/dist.out")"
zip="$(tail -n 1 "$LOGS/dist.out")"
mkdir -p "$U/fresh"
(cd "$U/fresh" && unzip -q "$zip") || fail "unzip $zip"
check "what the package unpacks to" \
  "CLRINFO.NetStockHighSpeed CLRINFO.VadazAdazeDovuvo CLRINFO.Zavaz-Ozi CLRINFO.didivuziVezozur KSR.exe LICENSE.txt $(cd "$E2E_ROOT/docs/images" && printf 'images/%s ' *.png)ksrctl.exe licenses/GPL-3.txt licenses/gcc-runtime.txt licenses/mingw-w64.txt 使い方.txt 更新履歴.txt " \
  "$(cd "$U/fresh/Kestrune" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')"

# The unpacked ksrctl.exe with its output on a pipe that is closed early
# (\`ksrctl ... | head\`): it ends quietly, as it does when all is read.
wine_limited 60 "$U/fresh/Kestrune/ksrctl.exe" --help 2>"$LOGS/pipe.err" </dev/null | head -n 1 >/dev/null
check "ksrctl.exe into a pipe closed early: exit code" 0 "${PIPESTATUS[0]}"
check "ksrctl.exe into a pipe closed early: nothing said" "" "$(cat "$LOGS/pipe.err")"

tools_make VadazAdazeDovuvo
folder="$(tool_unix VadazAdazeDovuvo)"
cp "$folder/Color/Default.CLR" "$LOGS/Default.CLR.start"
tool_start VadazAdazeDovuvo
title="$(tool_title VadazAdazeDovuvo)"
KSR_WIN="$W\\fresh\\Kestrune\\KSR.exe"
KSR_INI="$U/fresh/Kestrune/KSR.INI"
ksr_start
drv wait-main wait-status "    $title 起動中。MDI表示。" rows CLRList
described="$(iconv -f CP932 -t UTF-8 <"$U/fresh/Kestrune/CLRINFO.VadazAdazeDovuvo" | tr -d '\r' |
  sed -n 's/^COLOR014=//p')"
check "the rows carry the package's descriptions" "ROW CLRList 14  $described" "$(line 'ROW CLRList 14 ')"

# Row 14 is the MDI area's background; drop-down row 11 is red.
drv select-row CLRList 14 select-row CLRSelectColorList 11
sleep 0.5
check "the scheme holds the new colour" "255,0,0" "$(ini_value "$folder/Color/Default.CLR" COLORS COLOR014)"
check "the tool shows it" "PIXEL 255,0,0" "$(probe VadazAdazeDovuvo area 14 | grep PIXEL)"
shot package GroupColor

drv post-click Exit exit-dialog recover
ksr_ended
check "the scheme as at start" same \
  "$(cmp -s "$LOGS/Default.CLR.start" "$folder/Color/Default.CLR" && echo same || echo changed)"
check "KSR.INI made beside the unpacked program" "$(tool_win VadazAdazeDovuvo)" \
  "$(ini_value "$KSR_INI" CONFIG TradingTool)"
