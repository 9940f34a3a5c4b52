// The main window's handlers of the readability page: each event into the
// page's object.
#include "app/Main.h"

namespace ksr {

// Showing the pair's entry moves the colour group's selection: not while
// one of the program's boxes is up, as for the group's own commands.
void TMainForm::PairListClick() {
    if (!ColourCommandRefused(false)) {
        Readability.PairSelected();
    }
}

// Only how the colours are drawn changes: taken at any time.
void TMainForm::VisionChoiceClick() {
    Readability.VisionClicked();
}

} // namespace ksr
