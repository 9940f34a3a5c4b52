// The main window's handlers of the scheme library's page: each event into
// the page's object. Its buttons, like the colour group's commands, are not
// taken while one of the program's boxes is up.
#include "app/Main.h"

namespace ksr {

void TMainForm::SchemesEdited() {
    Library.FollowEdits();
    Readability.FollowEdits();
}

void TMainForm::SchemeListClick() {
    Library.SchemeSelected();
}

void TMainForm::ChangeListClick() {
    Library.ChangeSelected();
}

void TMainForm::SaveAsButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.SaveAsClicked();
    }
}

void TMainForm::RenameButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.RenameClicked();
    }
}

void TMainForm::DeleteButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.DeleteClicked();
    }
}

void TMainForm::ImportButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.ImportClicked();
    }
}

void TMainForm::ExportButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.ExportClicked();
    }
}

void TMainForm::RevertChangeButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.RevertClicked();
    }
}

void TMainForm::WritePatchButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.WritePatchClicked();
    }
}

void TMainForm::ApplyPatchButtonClick() {
    if (!ColourCommandRefused(false)) {
        Library.ApplyPatchClicked();
    }
}

} // namespace ksr
