#!/usr/bin/env bash
# Configures one CMake preset in its own folder (build/<preset>, as
# CMakePresets.json places them) or in BUILD_DIR:
#
#   scripts/configure.sh PRESET [BUILD_DIR]
#
# A build folder made for another checkout (this one moved, or copied with
# its build folders) is refused by CMake, because its cache names the other
# source and build folders. Such a folder is removed and made afresh, with one
# line on standard error saying so. Other output is CMake's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:?usage: scripts/configure.sh PRESET [BUILD_DIR]}"
cd "$root"
dir="${2:-build/$preset}"

# The folder a cache entry names, or nothing.
cache_entry() { # cache name
  sed -n "s/^$2:INTERNAL=//p" "$1" | head -n 1
}

cache="$dir/CMakeCache.txt"
if [ -f "$cache" ]; then
  home="$(cache_entry "$cache" CMAKE_HOME_DIRECTORY)"
  made_in="$(cache_entry "$cache" CMAKE_CACHEFILE_DIR)"
  # -ef compares the folders themselves, so a path through a symbolic link
  # still counts as the same folder.
  if [ -z "$home" ] || [ -z "$made_in" ] || ! [ "$home" -ef "$root" ] || ! [ "$made_in" -ef "$dir" ]; then
    echo "configure: $dir was made for ${home:-another checkout}; starting it afresh" >&2
    rm -rf "$dir"
  fi
fi

if [ $# -ge 2 ]; then
  cmake --preset "$preset" -B "$dir"
else
  cmake --preset "$preset"
fi
