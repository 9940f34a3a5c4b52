# Shift held at start goes straight to the folder browser, also while a
# trading tool runs; choosing a product folder identifies the installation in
# its Module folder; cancelling ends the program without a notice.
scenario_begin shift_start_browser
tools_make NetStockHighSpeed VadazAdazeDovuvo
nsh_title="$(tool_title NetStockHighSpeed)"
product="$W\\tools\\NetStockHighSpeed"

# Starts the program with Shift held and leaves the folder browser open.
start_with_shift() {
  ksr_install
  keys_down shift
  ksr_start
  drv --timeout 20000 browse - - main-visible
  keys_up
  check "$1: no main window while browsing" "MAIN visible=0" "$(line MAIN)"
}

leave() {
  drv post-click Exit exit-dialog recover
  ksr_ended
}

start_with_shift "nothing running"
drv browse "$product" ok wait-main wait-status '*'
check "nothing running: the chosen installation" "STATUS     $nsh_title 起動してません。" "$(line STATUS)"
leave

tool_start VadazAdazeDovuvo
start_with_shift "a tool running"
shot shift_start_browser
drv browse "$product" ok wait-main wait-status '*'
check "a tool running: the chosen installation, not the running one" \
  "STATUS     $nsh_title 起動してません。" "$(line STATUS)"
leave

start_with_shift "cancelled"
drv browse - cancel
# A notice would keep the program waiting for its OK.
ksr_ended 10
