#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix and hands back its
# output and exit code. The output goes through a file: a pipe given to wine
# can be inherited by Wine's helper processes and then never closes.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
[ -f "$WINEPREFIX/.ksr-fonts" ] || "$KSR_ROOT/scripts/wine-prefix.sh" || exit 1
out="$(mktemp "${TMPDIR:-/tmp}/ksr-wine.XXXXXX")"
ksr_wine "$@" >"$out" 2>&1 </dev/null
rc=$?
# Wine's console writes CRLF line ends.
tr -d '\r' <"$out"
rm -f "$out"
exit $rc
