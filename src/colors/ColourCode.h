#pragma once
// Colours as text, the way traders pass them round in chats and forums:
// "#1E90FF", "30,144,255", "RGB(30, 144, 255)". Colours are 0x00BBGGRR.
#include "base/Colour.h"

#include <optional>
#include <string>
#include <string_view>

namespace ksr {

// The forms a colour is copied in, numbered as the CodeFormat setting names
// them.
enum class CodeFormat : int {
    Hex = 0,      // #RRGGBB, upper-case digits
    Decimal = 1,  // R,G,B
    Function = 2, // RGB(R, G, B)
};

// The form a CodeFormat setting names; a number outside 0..2 gives the
// default, #RRGGBB.
CodeFormat CodeFormatOf(int setting);

// The colour's code; bits above the blue byte are ignored.
std::string FormatColourCode(TColor colour, CodeFormat format);

// The colour a text stands for, or nullopt when it is none. Accepted, in any
// case: "#RGB" (each digit doubled), "#RRGGBB", "R,G,B" and "RGB(R,G,B)", with
// blanks (space, tab, CR, LF) before, after and between the parts, but never
// inside a number or a name. Each R, G and B is decimal digits only (leading
// zeros allowed) of value 0..255. Refused, so that nothing is half read: a
// sign, an empty part, more or fewer parts, anything after the code, any
// character outside ASCII (full-width digits too), and "0x..." numbers, whose
// byte order (0x00BBGGRR or 0xRRGGBB) no one can tell from the text.
std::optional<TColor> ParseColourCode(std::string_view text);

} // namespace ksr
