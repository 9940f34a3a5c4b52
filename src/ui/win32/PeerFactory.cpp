// Which peer a control gets: the form's own, or the one of its kind.
#include "ui/Widgets.h"
#include "ui/win32/Peers.h"

namespace ksr::ui::win32 {
namespace {

template <typename Model> std::unique_ptr<WinPeer> MakeIf(Control& control, FormWinPeer* form) {
    if (auto* model = dynamic_cast<Model*>(&control)) {
        return MakePeer(*model, form);
    }
    return nullptr;
}

FormWinPeer* FormPeerOf(Control& control) {
    Form* form = control.ParentForm();
    return form ? dynamic_cast<FormWinPeer*>(form->Peer()) : nullptr;
}

} // namespace

std::unique_ptr<ControlPeer> CreatePeerFor(Control& control) {
    if (auto* form = dynamic_cast<ui::Form*>(&control)) {
        return std::make_unique<FormWinPeer>(*form);
    }
    FormWinPeer* form = FormPeerOf(control);
    if (!form || !control.Parent() || !control.Parent()->Peer()) {
        return nullptr;
    }
    // By family, as the files are; derived kinds before their bases (a link
    // label is a label).
    using Maker = std::unique_ptr<WinPeer> (*)(Control&, FormWinPeer*);
    // clang-format off
    static const Maker makers[] = {
        MakeIf<Button>, MakeIf<CheckBox>, MakeIf<BitmapButton>,
        MakeIf<GroupBox>, MakeIf<RadioGroup>, MakeIf<Panel>, MakeIf<PageControl>,
        MakeIf<TabSheet>, MakeIf<StatusBar>,
        MakeIf<LinkLabel>, MakeIf<Label>, MakeIf<Edit>, MakeIf<UpDown>,
        MakeIf<ComboBox>, MakeIf<ColorBox>, MakeIf<ListBox>, MakeIf<ColorListBox>,
        MakeIf<SwatchListBox>,
        MakeIf<Image>,
    };
    // clang-format on
    std::unique_ptr<WinPeer> peer;
    for (Maker make : makers) {
        if ((peer = make(control, form))) {
            break;
        }
    }
    if (!peer) {
        return nullptr;
    }
    form->AddTools(*peer);
    return peer;
}

} // namespace ksr::ui::win32
