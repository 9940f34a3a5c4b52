// The main window's handlers of the colour work: each event into the
// colour work's object. Like the colour group's commands, they are not
// taken while one of the program's boxes is up.
#include "app/Main.h"

namespace ksr {

void TMainForm::CopyCodeButtonClick() {
    if (!ColourCommandRefused(false)) {
        Work.CopyCodeClicked();
    }
}

void TMainForm::PasteCodeButtonClick() {
    if (!ColourCommandRefused(false)) {
        Work.PasteCodeClicked();
    }
}

void TMainForm::HistoryStripCellClick(int index) {
    if (!ColourCommandRefused(false)) {
        Work.HistoryClicked(index);
    }
}

void TMainForm::NearButtonClick() {
    if (!ColourCommandRefused(false)) {
        Work.NearClicked();
    }
}

void TMainForm::NearListClick() {
    if (!ColourCommandRefused(false)) {
        Work.NearListClicked();
    }
}

void TMainForm::BlinkButtonClick() {
    if (!ColourCommandRefused(false)) {
        Work.BlinkClicked();
    }
}

void TMainForm::PickedWithoutExactMatch(TColor colour) {
    Work.FindNear(colour);
}

} // namespace ksr
