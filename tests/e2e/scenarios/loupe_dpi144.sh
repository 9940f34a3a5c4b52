# The loupe of the scenario loupe on a screen of 144 dpi (Windows' 150 %):
# the same pixels, each shown 12 by 12, the loupe half as large again. The
# dots per inch are read when a Wine session starts: the run's own session
# is started again at 144 dpi for this scenario and at 96 after it.
scenario_begin loupe_dpi144
# shellcheck source=../loupe-checks.sh
source "$E2E_ROOT/tests/e2e/loupe-checks.sh"

set_dpi() { # dpi
  wine_limited 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >>"$LOGS/dpi.log" 2>&1 </dev/null
  # The run's server only: it reads the value when the session starts again.
  timeout -k 5 30 env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wineserver -k \
    >/dev/null 2>&1 </dev/null
  timeout -k 5 30 env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wineserver -w \
    >/dev/null 2>&1 </dev/null
  env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wineserver -p >>"$LOGS/dpi.log" 2>&1 </dev/null
  wine_limited 120 wineboot >>"$LOGS/dpi.log" 2>&1 </dev/null
  wine_limited 60 "$DRIVER" check-window >>"$LOGS/dpi.log" 2>&1 </dev/null
}
# Whatever happens, the scenarios after this one find the session at 96.
back_to_96() {
  set_dpi 96
}
trap 'rc=$?; back_to_96; (exit "$rc"); scenario_end' EXIT
set_dpi 144 || fail "the session did not start again at 144 dpi"
loupe_checks 144
