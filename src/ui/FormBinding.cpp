/*
 * Copies a design table onto a form: the form's own properties first, then each row onto the
 * member of the same name, and last the accessible names.
 */
#include "ui/FormBinding.h"

#include <stdexcept>
#include <string>

namespace ksr {

void ApplyDesign(ui::Form& form, const design::FormDesign& design, const DesignMembers& members) {
    // Equal counts, together with the throw in find for an unknown name, rule out a leftover
    // member as long as the row names are unique.
    if (members.size() != design.Count) {
        throw std::logic_error(std::string(design.Name) + ": members and design differ");
    }
    form.SetName(design.Name);
    form.SetCaption(design.Caption);
    form.SetClientSize(design.ClientWidth, design.ClientHeight);
    auto find = [&](std::string_view name) -> ui::Control* {
        // An empty name stands for the form, so a row without a parent name is placed directly on
        // it.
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
        control.TakeDesign(row);
        control.SetHint(row.Hint);
        control.SetEnabled(row.Enabled);
    }
    for (std::size_t i = 0; i < design.NameCount; ++i) {
        find(design.Names[i].Control)->SetAccessibleName(design.Names[i].Name);
    }
}

} // namespace ksr
