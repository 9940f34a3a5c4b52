# Sourced: the environment in which the project runs Windows programs under
# Wine. One prefix per checkout (build/wine), Japanese locale so that the ANSI
# functions use code page 932, no debug output, no Mono or Gecko prompts.
KSR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export KSR_ROOT
export KSR_WINE_DIR="${KSR_WINE_DIR:-$KSR_ROOT/build/wine}"
export WINEPREFIX="${WINEPREFIX_OVERRIDE:-$KSR_WINE_DIR/prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH="$KSR_WINE_DIR/locale"
unset WINEARCH

# The locale is given to Wine only: the shell itself cannot load a locale
# that lives under LOCPATH and would warn about it.
ksr_wine() {
  env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wine "$@"
}
ksr_wineserver() {
  env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wineserver "$@"
}

# Process ids of the Wine server of this prefix; none when it does not run.
# A server works in a folder named after the prefix's device and inode
# ("server-fe00-4d2a1"), wherever Wine keeps those folders.
ksr_wineserver_pids() {
  local name pid
  [ -d "$WINEPREFIX" ] || return 0
  name="server-$(stat -c '%D' "$WINEPREFIX")-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")"
  for pid in $(pgrep -u "$(id -u)" wineserver); do
    if [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ]; then
      echo "$pid"
    fi
  done
}

# Ends the prefix's server and every Windows program in it, and waits (at
# most 30 s) until it has gone.
ksr_wineserver_stop() {
  [ -n "$(ksr_wineserver_pids)" ] || return 0
  timeout -k 5 30 env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wineserver -k \
    >/dev/null 2>&1 </dev/null
  timeout -k 5 30 env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=ja_JP.UTF-8 wineserver -w \
    >/dev/null 2>&1 </dev/null
  return 0
}
