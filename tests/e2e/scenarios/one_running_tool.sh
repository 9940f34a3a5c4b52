# Exactly one running trading tool is taken at start without any dialog and
# named in the status bar.
scenario_begin one_running_tool
tools_make NetStockHighSpeed VadazAdazeDovuvo
tool_start NetStockHighSpeed
ksr_install
ksr_start

drv wait-main wait-status '*' windows
title="$(tool_title NetStockHighSpeed)"
check "status bar names the running tool" "STATUS     $title 起動中。MDI表示。" "$(line STATUS)"
check "no window but the main one" "WINDOW class=KsrForm caption=Kestrune" "$(grep '^WINDOW' <<<"$OUT")"
shot one_running_tool
