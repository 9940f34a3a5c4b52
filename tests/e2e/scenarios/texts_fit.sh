# Texts show whole: the exit dialog's caption beside its close box (the
# dialog widened for it, its buttons of the designed size in the middle),
# the About box's link in Japanese and clear of the OK button. (The
# recovery dialog's rows and notes: crash_recovery; the selection dialog's
# caption: two_running_choose.)
scenario_begin texts_fit
tools_make NetStockHighSpeed
tool_start NetStockHighSpeed
ksr_install
ksr_start
drv wait-main wait-status '*'

drv about open fits about ProductURL overlap about ProductURL OKButton
check "About: the link in Japanese, whole" "FITS about ProductURL 1" \
  "$(line 'FITS about ProductURL' | cut -d' ' -f1-4)"
check "About: the link's text" "Kestrune の案内" "$(line 'FITS about ProductURL' | cut -d' ' -f7-)"
check "About: the link clear of the OK button" "OVERLAP about ProductURL OKButton 0" "$(line OVERLAP)"
shot texts_fit-about
drv about close

drv post-click Exit exit-dialog - fits exit caption place exit Save place exit CancelBtn
check "exit: the caption whole" "FITS exit caption 1" "$(line 'FITS exit caption' | cut -d' ' -f1-4)"
for button in Save CancelBtn; do
  read -r _ _ _ x _ width height _ client _ <<<"$(line "PLACE exit $button")"
  check "exit: $button keeps its size" "134x25" "${width}x${height}"
  margin=$((client - x - width - x))
  check "exit: $button in the middle" "yes" "$([ "${margin#-}" -le 1 ] && echo yes || echo "no (${x} left, $((client - x - width)) right)")"
done
shot texts_fit-exit
drv exit-dialog recover
ksr_ended
