#pragma once
// Binds a form's member controls to the rows of its design.
#include "ui/Design.h"
#include "ui/Widgets.h"

#include <string_view>
#include <utility>
#include <vector>

namespace ksr {

using DesignMembers = std::vector<std::pair<std::string_view, ui::Control*>>;

// Gives the form its caption and client size, and every member its name,
// parent, place, caption or items, hint and enabled state, in the design's
// order (which is the tab order). A design row without a member, or a member
// without a row, is a programming error (std::logic_error).
void ApplyDesign(ui::Form& form, const design::FormDesign& design, const DesignMembers& members);

} // namespace ksr
