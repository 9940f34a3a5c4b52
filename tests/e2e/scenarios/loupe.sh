# The loupe while picking, at 96 dpi: during a drag from the pick button it
# shows the pixels round the pointer of a pattern the driver paints, each
# 8 by 8, beside the pointer and never over what it shows, flipped left at
# the screen's right edge; the arrows move the pointer (Shift: ten pixels),
# Enter picks where it is and the release then picks nothing, Esc ends the
# drag with nothing picked and opens no exit dialog.
scenario_begin loupe
# shellcheck source=../loupe-checks.sh
source "$E2E_ROOT/tests/e2e/loupe-checks.sh"
loupe_checks 96
