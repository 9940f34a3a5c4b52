# The trading tool is a 32-bit program: with no remembered folder, KSR.exe
# (64-bit) finds the running tool by its process image path all the same and
# loads it. Skipped where the 32-bit stand-in is not built or Wine has no
# 32-bit part.
[ -f "$STANDIN32" ] ||
  e2e_skip "no 32-bit stand-in in $E2E_BUILD/standin/x86 (needs i686-w64-mingw32-g++-posix)"
wine_runs_32bit ||
  e2e_skip "this Wine cannot start 32-bit programs (needs wine32; see $E2E_DIR/probe32.out)"

scenario_begin tool_32bit
STANDIN="$STANDIN32" tools_make NetStockHighSpeed
exe="$(tool_unix NetStockHighSpeed)/NetStockHighSpeed.exe"
check "the installed tool is a 32-bit program" "014c" "$(pe_machine "$exe")"
tool_start NetStockHighSpeed
ksr_install
check "no remembered folder" "absent" "$([ -e "$KSR_INI" ] && echo present || echo absent)"
ksr_start

drv wait-main wait-status '*' windows
title="$(tool_title NetStockHighSpeed)"
check "status bar names the running tool" "STATUS     $title 起動中。MDI表示。" "$(line STATUS)"
check "no window but the main one" "WINDOW class=KsrForm caption=Kestrune" "$(grep '^WINDOW' <<<"$OUT")"
shot tool_32bit
# Its icon comes from its 32-bit program's resources.
colours="$(shot_colours tool_32bit-icon StatusIcon)"
check "the tool's icon shown" yes "$([ "${colours:-0}" -gt 4 ] && echo yes || echo "no ($colours colours)")"
