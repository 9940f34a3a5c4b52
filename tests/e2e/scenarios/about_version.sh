# The About box shows the version of the running executable every time it
# opens; an executable without a version resource shows "Version -".
scenario_begin about_version
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed

while read -r build expected; do
  exe="$KSR_BUILT"
  [ "$build" = noversion ] && exe="$KSR_NOVERSION"
  ksr_install "$exe" "ksr-$build"
  ksr_start
  drv wait-main wait-status '*' about close about open
  check "$build: twice in a row" "VERSION $expected
VERSION $expected" "$(grep '^VERSION' <<<"$OUT")"
  shot "about_version-$build"
  drv about close post-click Exit exit-dialog recover
  ksr_ended
done <<'CASES'
version Version 0.7.4.13
noversion Version -
CASES
