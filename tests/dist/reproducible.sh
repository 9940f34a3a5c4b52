#!/usr/bin/env bash
# The release zip, made twice from one commit: from BUILD_DIR, and from a
# second build of the executables in BUILD_DIR/dist-check/windows. A
# build path, a link time or a file time inside the zip shows as a
# difference. Then what the zip holds: exactly the package's files; names
# outside ASCII flagged as UTF-8 and carried again in the Unicode path extra
# field; the guide, the list of changes and the licence as Notepad needs
# them (and as docs/ and LICENSE have them), the guide one paragraph a line,
# naming the version and every picture; an About link that opens the guide;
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

version="$(sed -n 's/^project(Kestrune VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
pictures="$(cd "$root/docs/images" && printf 'Kestrune/images/%s - | ' *.png)"
entries="$(python3 -c '
import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    print(i.filename, "utf8" if i.flag_bits & 0x800 else "-")' "$first")"
check "the package's entries, in order, UTF-8 flag where a name needs it" \
  "Kestrune/ - | Kestrune/CLRINFO.NetStockHighSpeed - | Kestrune/CLRINFO.VadazAdazeDovuvo - | Kestrune/CLRINFO.Zavaz-Ozi - | Kestrune/CLRINFO.didivuziVezozur - | Kestrune/KSR.exe - | Kestrune/LICENSE.txt - | Kestrune/images/ - | ${pictures}Kestrune/ksrctl.exe - | Kestrune/licenses/ - | Kestrune/licenses/GPL-3.txt - | Kestrune/licenses/gcc-runtime.txt - | Kestrune/licenses/mingw-w64.txt - | Kestrune/使い方.txt utf8 | Kestrune/更新履歴.txt utf8" \
  "$(paste -sd'|' <<<"$entries" | sed 's/|/ | /g')"

# Each name outside ASCII, in the central directory and in its local header:
# the Unicode path extra field (0x7075), version 1, with the CRC of the name
# as the header holds it and the name in UTF-8. Prints what is wrong.
unicode_paths="$(python3 - "$first" <<'PY'
import struct, sys, zipfile, zlib

def fields(extra):
    found = {}
    while len(extra) >= 4:
        tag, size = struct.unpack("<HH", extra[:4])
        found[tag] = extra[4:4 + size]
        extra = extra[4 + size:]
    return found

archive = zipfile.ZipFile(sys.argv[1])
raw = open(sys.argv[1], "rb").read()
for info in archive.infolist():
    name = info.filename.encode("utf-8")
    offset = info.header_offset
    name_length, extra_length = struct.unpack("<HH", raw[offset + 26:offset + 30])
    local_name = raw[offset + 30:offset + 30 + name_length]
    local_extra = raw[offset + 30 + name_length:offset + 30 + name_length + extra_length]
    for where, header_name, extra in (("central", name, info.extra), ("local", local_name, local_extra)):
        field = fields(extra).get(0x7075)
        if info.filename.isascii():
            if field is not None:
                print("%s: %s has a Unicode path field" % (where, info.filename))
        elif field is None:
            print("%s: %s has no Unicode path field" % (where, info.filename))
        elif (field[0], struct.unpack("<I", field[1:5])[0], field[5:]) != (1, zlib.crc32(header_name), name):
            print("%s: %s has a wrong Unicode path field" % (where, info.filename))
PY
)"
check "names outside ASCII carry the Unicode path extra field" "" "$unicode_paths"

mkdir -p "$work/unpacked"
# Unpacked as a trader's unzipper would: Info-ZIP's reads the extra field.
(cd "$work/unpacked" && unzip -q "$first") || { echo "FAIL unzip $first"; exit 1; }
pkg="$work/unpacked/Kestrune"
guide="$pkg/使い方.txt"
for name in 使い方.txt 更新履歴.txt; do
  check "$name is the one in docs/" same "$(cmp -s "$pkg/$name" "$root/docs/$name" && echo same || echo different)"
done
check "LICENSE.txt holds the program's licence (LICENSE) unchanged" yes \
  "$(tr -d '\r' <"$pkg/LICENSE.txt" | tail -n "$(wc -l <"$root/LICENSE")" | cmp -s - "$root/LICENSE" && echo yes || echo no)"
for f in "$guide" "$pkg/更新履歴.txt" "$pkg/LICENSE.txt"; do
  name="$(basename "$f")"
  check "$name starts with a byte-order mark" "efbbbf" "$(head -c 3 "$f" | od -An -tx1 | tr -d ' \n')"
  check "every line of $name ends with CRLF (line feeds without CR)" 0 \
    "$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(d.count(b"\n") - d.count(b"\r\n") + (not d.endswith(b"\r\n")))' "$f")"
  check "$name is valid UTF-8" valid "$(iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 && echo valid || echo invalid)"
done
for picture in "$root"/docs/images/*.png; do
  name="$(basename "$picture")"
  check "images/$name is the README's picture" same \
    "$(cmp -s "$picture" "$pkg/images/$name" && echo same || echo different)"
done
check "the guide names every picture of the package, and no other" \
  "$(cd "$pkg/images" && ls *.png | sed 's/^/images\\/' | sort | tr '\n' ' ')" \
  "$(grep -ao 'images\\[A-Za-z0-9_.-]*\.png' "$guide" | sort -u | tr '\n' ' ')"
check "the guide and the list of changes name the package's version" "2" \
  "$(grep -l -F "$version" "$guide" "$pkg/更新履歴.txt" | wc -l)"
# Searching a word in Notepad finds it only within one line: a paragraph (a
# line that starts at the margin, not a heading or its underline) is never
# followed by another such line, and an indented line never continues on a
# line indented further.
check "the guide has one paragraph a line" "" "$(python3 - "$guide" <<'PY'
import re, sys
lines = open(sys.argv[1], encoding="utf-8-sig", newline="").read().split("\r\n")
def indent(line):
    return len(line) - len(line.lstrip(" "))
underline = re.compile(r"^[-=]+$")
for n, (line, after) in enumerate(zip(lines, lines[1:]), 1):
    if not line.strip() or not after.strip() or underline.match(after) or underline.match(line):
        continue
    margin = indent(line) == 0 and indent(after) == 0
    continued = indent(line) > 0 and indent(after) > indent(line)
    if margin or continued:
        print("line %d: %s" % (n, line[:30]))
PY
)"
guide_name="$(printf '使い方.txt' | iconv -f UTF-8 -t CP932)"
check "KSR.exe's About link opens the guide beside it" "1 0" \
  "$(grep -c -a -F "$guide_name" "$pkg/KSR.exe") $(grep -c -a -F 'kestrune.example' "$pkg/KSR.exe")"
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
