# A stored height whose size the buttons cannot hold is shown as stored and
# the sample stays readable; the first press of either button brings the
# size back into 1..99 (the control sends its notification at its end of the
# range too), and keeping writes the size shown.
scenario_begin font_size_out_of_range
tools_make NetStockHighSpeed
appcfg="$(tool_unix NetStockHighSpeed)/System/Appcfg.ini"
for stored in "-10000 7500 up 99 -132" "12 -9 down 1 -1"; do
  read -r height shown direction clicked written <<<"$stored"
  ini_with "$appcfg" FONT FF0 "$height,0,0,0,700,0,0,0,128,3,2,1,50,$(printf 'ＭＳ Ｐゴシック' | iconv -f UTF-8 -t CP932)" \
    >"$LOGS/Appcfg.ini" && cp "$LOGS/Appcfg.ini" "$appcfg"
  ksr_install
  ksr_ini_write '[CONFIG]' "TradingTool=$(tool_win NetStockHighSpeed)"
  ksr_start
  drv wait-main wait-status "    $(tool_title NetStockHighSpeed) 起動してません。" text FontSizeALL
  check "height $height shows as stored" "TEXT FontSizeALL $shown" "$(line 'TEXT FontSizeALL')"
  shot "font_size_$shown" GroupFont
  drv updown FontSizeALLUD "$direction" text FontSizeALL
  check "one press $direction brings it back" "TEXT FontSizeALL $clicked" "$(line 'TEXT FontSizeALL')"
  shot "font_size_${shown}_$direction" GroupFont
  drv post-click Exit exit-dialog save
  ksr_ended
  check "keeping writes the size shown" "$written,0,0,0,700" "$(ini_value "$appcfg" FONT FF0 | cut -d, -f1-5)"
done
