#include "ui/FormBinding.h"

#include <stdexcept>
#include <string>

namespace ksr {
namespace {

std::vector<std::string> SplitLines(const char* text) {
    std::vector<std::string> lines;
    std::string_view rest(text);
    if (rest.empty()) {
        return lines;
    }
    for (;;) {
        const auto nl = rest.find('\n');
        lines.emplace_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) {
            return lines;
        }
        rest.remove_prefix(nl + 1);
    }
}

void ApplyCaption(ui::Control& control, const design::ControlDesign& row) {
    if (auto* button = dynamic_cast<ui::Button*>(&control)) {
        button->SetCaption(row.Caption);
    } else if (auto* check = dynamic_cast<ui::CheckBox*>(&control)) {
        check->SetCaption(row.Caption);
    } else if (auto* radio = dynamic_cast<ui::RadioGroup*>(&control)) {
        radio->SetCaption(row.Caption);
        radio->SetItems(SplitLines(row.Items));
    } else if (auto* group = dynamic_cast<ui::GroupBox*>(&control)) {
        group->SetCaption(row.Caption);
    } else if (auto* sheet = dynamic_cast<ui::TabSheet*>(&control)) {
        sheet->SetCaption(row.Caption);
    } else if (auto* panel = dynamic_cast<ui::Panel*>(&control)) {
        panel->SetCaption(row.Caption);
    } else if (auto* label = dynamic_cast<ui::Label*>(&control)) {
        label->SetCaption(row.Caption);
    } else if (auto* edit = dynamic_cast<ui::Edit*>(&control)) {
        edit->SetText(row.Caption);
    } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
        combo->SetItems(SplitLines(row.Items));
    }
}

} // namespace

void ApplyDesign(ui::Form& form, const design::FormDesign& design, const DesignMembers& members) {
    if (members.size() != design.Count) {
        throw std::logic_error(std::string(design.Name) + ": members and design differ");
    }
    form.SetName(design.Name);
    form.SetCaption(design.Caption);
    form.SetClientSize(design.ClientWidth, design.ClientHeight);
    auto find = [&](std::string_view name) -> ui::Control* {
        if (name.empty()) {
            return &form;
        }
        for (const auto& [memberName, control] : members) {
            if (memberName == name) {
                return control;
            }
        }
        throw std::logic_error(std::string(design.Name) + ": no member " + std::string(name));
    };
    for (std::size_t i = 0; i < design.Count; ++i) {
        const design::ControlDesign& row = design.Controls[i];
        ui::Control& control = *find(row.Name);
        control.SetName(row.Name);
        control.SetParent(find(row.Parent));
        // A tab sheet's place belongs to its page control.
        if (!dynamic_cast<ui::TabSheet*>(&control)) {
            control.SetBounds(row.Left, row.Top, row.Width, row.Height);
        }
        ApplyCaption(control, row);
        control.SetHint(row.Hint);
        control.SetEnabled(row.Enabled);
    }
    for (std::size_t i = 0; i < design.NameCount; ++i) {
        find(design.Names[i].Control)->SetAccessibleName(design.Names[i].Name);
    }
}

} // namespace ksr
