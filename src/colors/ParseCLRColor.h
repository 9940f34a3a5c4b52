#pragma once
// The rule by which a colour scheme entry's text becomes a colour. It belongs
// to the file format and depends on nothing else, so the fuzz build can take
// it alone.
#include "base/Colour.h"

#include <string>
#include <vector>

namespace ksr {

// The colour of an entry already split into fields (red, green, blue; later
// fields ignored), or -1 when it is not a colour. Never negative otherwise.
// Each field is read strictly as the platform's integer syntax; a field that
// fails is read leniently as the run of decimal digits after any white space,
// and one without such digits makes the whole entry -1. Only the low 8 bits
// of each number count.
TColor ParseCLRColor(const std::vector<std::string>& fields);

} // namespace ksr
