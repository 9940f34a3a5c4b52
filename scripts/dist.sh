#!/usr/bin/env bash
# Makes the release package Kestrune-<version>.zip: one folder Kestrune\ with
# KSR.exe, ksrctl.exe, the descriptions CLRINFO.<edition>, the guide
# 使い方.txt with its pictures in images\, the list of changes 更新履歴.txt,
# the program's licence LICENSE.txt and, in licenses\, the licence texts of
# the runtime that both executables carry. The version is the one of
# project() in CMakeLists.txt.
#
#   [KSR_INFO_URL=ADDRESS] scripts/dist.sh [--build-dir DIR] [--out DIR] [--no-build]
#
# --build-dir  the Windows build folder (default build/windows); it is
#              configured with the windows preset when it has no build yet
# --out        where the zip goes (default build/dist)
# --no-build   package what DIR already holds
#
# KSR_INFO_URL is the address that the About box's link opens, built into
# KSR.exe. The project has no page of its own yet: without it (the default)
# the link opens the guide 使い方.txt beside KSR.exe. The script says on
# standard error which one the package's link opens.
#
# Two runs on one commit give the same bytes, wherever the build folder lies:
# the executables hold no build path and no link time (CMakeLists.txt), and
# the zip has its entries in one fixed order, each with the commit's time
# (SOURCE_DATE_EPOCH overrides it) and attributes that do not depend on the
# machine. Names are UTF-8 with the zip's UTF-8 flag, so Explorer on a
# Japanese Windows shows 使い方.txt as it is; a name outside ASCII also
# carries the Unicode path extra field (0x7075), for unzippers that read that
# instead of the flag. Prints the zip's path.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build_dir="build/windows"
out_dir="build/dist"
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build_dir="${2:?--build-dir needs a folder}"; shift 2 ;;
    --out) out_dir="${2:?--out needs a folder}"; shift 2 ;;
    --no-build) build=0; shift ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done

version="$(sed -n 's/^project(Kestrune VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "dist: no version in CMakeLists.txt" >&2; exit 1; }

info_url="${KSR_INFO_URL:-}"
if [ "$build" = 1 ]; then
  jobs=$(nproc 2>/dev/null || echo 2)
  bash scripts/configure.sh windows "$build_dir" >/dev/null
  # Always given, so that an address set for an earlier package of this
  # build folder does not stay in this one.
  cmake -DKSR_INFO_URL="$info_url" "$build_dir" >/dev/null
  cmake --build "$build_dir" -j "$jobs" --target KSR ksrctl >&2
else
  info_url="$(sed -n 's/^KSR_INFO_URL:STRING=//p' "$build_dir/CMakeCache.txt" 2>/dev/null)"
fi
if [ -n "$info_url" ]; then
  echo "dist: the About box's link opens $info_url" >&2
else
  echo "dist: the About box's link opens the guide 使い方.txt (KSR_INFO_URL is not set)" >&2
fi

# What the executables link statically, and the Debian package whose
# copyright file covers it.
mingw_package=mingw-w64-x86-64-dev      # CRT and winpthreads
gcc_package=g++-mingw-w64-x86-64-posix  # libstdc++ and libgcc
editions=(Zavaz-Ozi NetStockHighSpeed VadazAdazeDovuvo didivuziVezozur)
pictures=(docs/images/*.png)
sources=("$build_dir/KSR.exe" "$build_dir/tools/ksrctl/ksrctl.exe" docs/使い方.txt
  docs/更新履歴.txt LICENSE "${pictures[@]}"
  "/usr/share/doc/$mingw_package/copyright" "/usr/share/doc/$gcc_package/copyright"
  /usr/share/common-licenses/GPL-3)
for edition in "${editions[@]}"; do sources+=("$build_dir/CLRINFO.$edition"); done
for f in "${sources[@]}"; do
  [ -f "$f" ] || { echo "dist: $f is missing" >&2; exit 1; }
done

stage="$(mktemp -d "${TMPDIR:-/tmp}/ksr-dist.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
pkg="$stage/Kestrune"
mkdir -p "$pkg/licenses" "$pkg/images"
# The executables without symbols and debug sections (what the runtime
# libraries bring); strip would stamp the time into the header, so it is told
# the same time the linker writes, none.
for exe in "$build_dir/KSR.exe" "$build_dir/tools/ksrctl/ksrctl.exe"; do
  SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-strip --strip-all -o "$pkg/$(basename "$exe")" "$exe"
done
# The guide and the list of changes are kept in docs/ as Notepad reads them
# (UTF-8 with a byte-order mark, CRLF); the guide names the pictures.
cp docs/使い方.txt docs/更新履歴.txt "$pkg/"
cp "${pictures[@]}" "$pkg/images/"
for edition in "${editions[@]}"; do cp "$build_dir/CLRINFO.$edition" "$pkg/"; done

# A licence text for Notepad: a short note of what it covers, then the text
# unchanged, as UTF-8 with a byte-order mark and CRLF line ends.
licence() { # file source note...
  local file="$1" source="$2"
  shift 2
  {
    printf '\xef\xbb\xbf'
    printf '%s\n' "$@" '' "----------------------------------------------------------------------" ''
    cat "$source"
  } | sed 's/\r$//; s/$/\r/' >"$pkg/$file"
}
package_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "?"; }

licence LICENSE.txt LICENSE \
  "Kestrune (KSR.exe と ksrctl.exe) そのもののライセンスです (MIT ライセンス)。" \
  "組み込まれているランタイムのライセンスは licenses フォルダーにあります。" \
  "" \
  "The licence of Kestrune itself (KSR.exe and ksrctl.exe), the MIT licence." \
  "The licences of the runtime linked into both are in the folder licenses."
licence licenses/mingw-w64.txt "/usr/share/doc/$mingw_package/copyright" \
  "KSR.exe と ksrctl.exe に組み込まれている mingw-w64 のランタイム (CRT) と" \
  "winpthreads の著作権表示とライセンスです。以下は Debian のパッケージ" \
  "$mingw_package $(package_version $mingw_package) の copyright ファイルそのままです。" \
  "" \
  "Copyright notices and licences of the mingw-w64 runtime (CRT) and of" \
  "winpthreads, both linked into KSR.exe and ksrctl.exe. What follows is the" \
  "copyright file of the Debian package $mingw_package, unchanged."
licence licenses/gcc-runtime.txt "/usr/share/doc/$gcc_package/copyright" \
  "KSR.exe と ksrctl.exe に組み込まれている GCC のランタイムライブラリー" \
  "(libstdc++ と libgcc) の著作権表示とライセンスです。これらは GCC Runtime" \
  "Library Exception 付きの GPL 第 3 版で配布されています (例外の全文は下にあり、" \
  "GPL 第 3 版の全文は GPL-3.txt です)。以下は Debian のパッケージ" \
  "$gcc_package $(package_version $gcc_package) の copyright ファイルそのままです。" \
  "" \
  "Copyright notices and licences of the GCC runtime libraries (libstdc++ and" \
  "libgcc) linked into KSR.exe and ksrctl.exe, under the GPL version 3 with the" \
  "GCC Runtime Library Exception (its text is below; the GPL is GPL-3.txt)." \
  "What follows is the copyright file of the Debian package $gcc_package, unchanged."
licence licenses/GPL-3.txt /usr/share/common-licenses/GPL-3 \
  "GNU General Public License 第 3 版の全文です (gcc-runtime.txt を参照)。" \
  "The GNU General Public License, version 3, as gcc-runtime.txt refers to it."

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 315532800)"
fi

mkdir -p "$out_dir"
zip="$out_dir/Kestrune-$version.zip"
python3 - "$stage" "$zip" "$SOURCE_DATE_EPOCH" <<'PY'
import os
import struct
import sys
import time
import zipfile
import zlib

stage, target, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
# Zip times are local times in two-second steps from 1980; the UTC time of the
# epoch is what every entry gets.
t = time.gmtime(max(epoch, 315532800))
stamp = (t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec - t.tm_sec % 2)

names = []
for folder, dirs, files in os.walk(stage):
    rel = os.path.relpath(folder, stage)
    prefix = "" if rel == "." else rel + "/"
    names += [prefix + d + "/" for d in dirs] + [prefix + f for f in files]

partial = target + ".partial"
with zipfile.ZipFile(partial, "w") as archive:
    for name in sorted(names):
        info = zipfile.ZipInfo(name, stamp)
        # Fixed modes, not this machine's, in the Unix form: unzip takes a
        # name from a zip made on MS-DOS for code page 437 even with the
        # UTF-8 flag. Windows reads the flag and the folder bit (0x10).
        info.create_system = 3
        # The UTF-8 name again, in the Unicode path extra field (version 1,
        # the CRC of the name as the header holds it, the name), for
        # unzippers that read it and not the UTF-8 flag, which Python sets
        # for such a name.
        if not name.isascii():
            utf8 = name.encode("utf-8")
            field = struct.pack("<BI", 1, zlib.crc32(utf8)) + utf8
            info.extra = struct.pack("<HH", 0x7075, len(field)) + field
        if name.endswith("/"):
            info.external_attr = 0o40755 << 16 | 0x10
            archive.writestr(info, b"")
        else:
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(stage, name), "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
os.replace(partial, target)
PY
echo "$zip"
