#pragma once
// The platform's integer readings, MulDiv, and plain decimal numbers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ksr {

// Strict reading (the class library's StrToInt): leading spaces (only ' '),
// an optional '+' or '-', then decimal digits, or hexadecimal digits after
// '$', 'x', 'X', "0x" or "0X"; nothing may follow and the value must fit in a
// signed 32-bit integer.
std::optional<std::int32_t> StrToIntStrict(std::string_view text);

// Lenient reading used for colour fields: skip white space (space, \t, \n,
// \v, \f, \r); nullopt unless a decimal digit follows; then the run of
// decimal digits computed in wrapping 32-bit arithmetic, the rest ignored.
std::optional<std::int32_t> StrToIntLenient(std::string_view text);

// How a settings value is read as an integer: a leading "0x"/"0X" becomes
// '$', then the strict reading; `defaultValue` when that fails.
std::int32_t ReadIntegerText(std::string_view text, std::int32_t defaultValue);

// a * b / c with a 64-bit intermediate, rounded to nearest with halves away
// from zero; -1 when c is 0 or the result does not fit (as Windows does).
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// A decimal number as people type it: digits, then a point and digits. The
// C library's readings would also take signs, exponents, "inf" and the
// locale's decimal comma.
std::optional<double> DecimalNumber(std::string_view text);

} // namespace ksr
