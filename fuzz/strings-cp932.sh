#!/usr/bin/env bash
# The string table for the fuzz build. GCC stores the table's literals as
# code page 932 bytes (-fexec-charset); clang can store UTF-8 only. So the
# source is turned into code page 932 by the same iconv conversion GCC uses,
# and every byte outside ASCII becomes an octal escape: a double-byte
# character as two escapes, since its second byte may be '\' (0x5C). An octal
# escape takes three digits at most, so a digit after it stays a digit.
#
#   fuzz/strings-cp932.sh SOURCE OUTPUT
set -euo pipefail
out="$2"
iconv -f UTF-8 -t CP932 "$1" |
  LC_ALL=C perl -pe 's/([\x81-\x9f\xe0-\xfc][\x40-\x7e\x80-\xfc]|[\x80-\xff])/join "", map { sprintf "\\%03o", ord } split \/\/, $1/ge' \
    >"$out.tmp"
mv -f "$out.tmp" "$out"
