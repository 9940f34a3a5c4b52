#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need, when
# they are missing. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang clang-format libclang-rt-14-dev valgrind
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # The 32-bit stand-in trading tool, and a Wine that starts it.
  g++-mingw-w64-i686-posix wine32:i386
  wine wine64 fonts-wine fonts-ipafont
  xvfb xdotool imagemagick x11-utils
  python3 unzip
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# wine32 comes from the i386 side of the same package source.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
