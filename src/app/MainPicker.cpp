// The main window's handlers of the screen colour picker: the drag from the
// pick button with its keys and wheel, and the hot key.
#include "app/Main.h"

namespace ksr {

// While a box is up the hot key only takes the colour: a look-up would move
// the list under the interrupted work and show a box of its own.
bool TMainForm::WMHotKey(std::uintptr_t id) {
    if (id != kPickHotKeyId) {
        return false;
    }
    if (BoxUp()) {
        Picker.PickIntoClip();
    } else {
        Picker.PickAtCursor();
    }
    return true;
}

void TMainForm::CLRPickButtonMouseDown() {
    if (!ColourCommandRefused(false)) {
        Picker.BeginPick();
    }
}

void TMainForm::CLRPickButtonMouseMove() {
    Picker.UpdateMagnifier();
}

void TMainForm::CLRPickButtonMouseUp() {
    Picker.ReleaseAtCursor(!BoxUp());
}

void TMainForm::CLRPickButtonCaptureLost() {
    Picker.CancelPick();
}

void TMainForm::CLRPickButtonKeyDown(const ui::KeyEvent& key) {
    Picker.KeyDown(key, !BoxUp());
}

void TMainForm::CLRPickButtonMouseWheel(int delta) {
    Picker.Wheel(delta);
}

} // namespace ksr
