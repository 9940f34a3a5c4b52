#pragma once
// Comma-separated values as colour entries and font records store them.
#include <string>
#include <string_view>
#include <vector>

namespace ksr {

// Every comma ends a field; blanks belong to their field; a field that starts
// with '"' runs to its closing quote ("" inside stands for one quote, the
// quotes are removed, text after the closing quote up to the next comma is kept
// as part of the field). An empty value has no fields; a trailing comma gives
// a final empty field.
std::vector<std::string> SplitFields(std::string_view value);

// Fields joined with single commas. A field holding ',' or '"' is written in
// double quotes with inner quotes doubled; every other field unchanged. So
// SplitFields gives the fields back, except a lone empty field, which joins
// to "" and so reads back as no fields.
std::string JoinFields(const std::vector<std::string>& fields);

} // namespace ksr
