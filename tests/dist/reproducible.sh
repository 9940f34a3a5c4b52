#!/usr/bin/env bash
# The release zip, made twice from one commit: from BUILD_DIR, and from a
# second build of the executables in BUILD_DIR/dist-check/windows. A
# build path, a link time or a file time inside the zip shows as a
# difference. Then what the zip holds: exactly the package's files, the
# guide as Notepad needs it (and as docs/ has it), names flagged as UTF-8,
# and no folder of this machine inside the executables.
#
#   tests/dist/reproducible.sh BUILD_DIR
set -uo pipefail
build="$(cd "${1:?usage: reproducible.sh BUILD_DIR}" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$build/dist-check"
failed=0

check() { # name expected actual
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    failed=1
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

rm -rf "$work/a" "$work/b" "$work/unpacked"
# The second build keeps its folder between runs, so only what changed is
# built again; its path differs from the first all the same. It goes first:
# the first folder's build is then brought up to date with the same sources.
second="$(bash "$root/scripts/dist.sh" --build-dir "$work/windows" --out "$work/b")" ||
  { echo "FAIL dist.sh with a build in $work/windows"; exit 1; }
first="$(bash "$root/scripts/dist.sh" --build-dir "$build" --out "$work/a")" ||
  { echo "FAIL dist.sh from $build"; exit 1; }

if cmp -s "$first" "$second"; then
  echo "ok   two builds give the same zip ($(basename "$first"), $(stat -c %s "$first") bytes)"
else
  failed=1
  echo "FAIL the zips differ: $first $second"
  python3 - "$first" "$second" <<'PY'
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:3])
for x in a.infolist():
    try:
        y = b.getinfo(x.filename)
    except KeyError:
        print("  only in the first:", x.filename)
        continue
    fields = [f for f in ("CRC", "date_time", "external_attr", "flag_bits", "create_system")
              if getattr(x, f) != getattr(y, f)]
    if fields:
        print("  %s: %s" % (x.filename, ", ".join(fields)))
PY
fi

check "the zip's name carries the version of CMakeLists.txt" \
  "Kestrune-$(sed -n 's/^project(Kestrune VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt").zip" \
  "$(basename "$first")"

entries="$(python3 -c '
import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    print(i.filename, "utf8" if i.flag_bits & 0x800 else "-")' "$first")"
check "the package's entries, in order, UTF-8 flag where a name needs it" \
  "Kestrune/ - | Kestrune/CLRINFO.NetStockHighSpeed - | Kestrune/CLRINFO.VadazAdazeDovuvo - | Kestrune/CLRINFO.Zavaz-Ozi - | Kestrune/CLRINFO.didivuziVezozur - | Kestrune/KSR.exe - | Kestrune/ksrctl.exe - | Kestrune/licenses/ - | Kestrune/licenses/GPL-3.txt - | Kestrune/licenses/gcc-runtime.txt - | Kestrune/licenses/mingw-w64.txt - | Kestrune/使い方.txt utf8" \
  "$(paste -sd'|' <<<"$entries" | sed 's/|/ | /g')"

mkdir -p "$work/unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$first" "$work/unpacked"
pkg="$work/unpacked/Kestrune"
guide="$pkg/使い方.txt"
check "the guide is the one in docs/" same "$(cmp -s "$guide" "$root/docs/使い方.txt" && echo same || echo different)"
check "the guide starts with a byte-order mark" "efbbbf" "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' \n')"
check "every line of the guide ends with CRLF (line feeds without CR)" 0 \
  "$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(d.count(b"\n") - d.count(b"\r\n") + (not d.endswith(b"\r\n")))' "$guide")"
check "the guide is valid UTF-8" valid "$(iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null 2>&1 && echo valid || echo invalid)"
for f in "$pkg"/licenses/*.txt; do
  check "$(basename "$f") has its text" yes "$([ "$(wc -l <"$f")" -gt 100 ] && echo yes || echo no)"
done
check "the GCC runtime's licence carries its exception" 1 \
  "$(grep -c 'GCC RUNTIME LIBRARY EXCEPTION' "$pkg/licenses/gcc-runtime.txt")"
check "the mingw-w64 licence covers winpthreads" yes \
  "$(grep -q 'winpthreads' "$pkg/licenses/mingw-w64.txt" && echo yes || echo no)"
for exe in KSR.exe ksrctl.exe; do
  check "$exe names no folder of this checkout or build" "" \
    "$(strings -a "$pkg/$exe" | grep -F -e "$root" -e "$build" | head -n 3)"
  check "$exe carries no link time" 0 \
    "$(x86_64-w64-mingw32-objdump -p "$pkg/$exe" | awk '/^Time\/Date/ { print ($2 == "Thu" && $6 == 1970) ? 0 : $0 }')"
done

[ "$failed" = 0 ] && echo "dist: reproducible" || echo "dist: FAILED"
exit "$failed"
