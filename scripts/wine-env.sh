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
