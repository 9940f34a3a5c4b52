/*
 * Reads integers and plain decimals from text by hand, and scales integers with rounding. The
 * integer readers walk the text once from the left: the strict one rejects it if anything is left
 * over, the lenient one stops at the first non-digit. Failure is nullopt, except where a plain
 * integer is returned, which is then the caller's default or -1.
 */
#include "base/Integers.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace ksr {

namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    // One test serves both bases: 'a' gives 10, which base 10 turns into -1 and base 16 accepts.
    return v < base ? v : -1;
}

bool StartsWithHexPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

} // namespace

std::optional<std::int32_t> StrToIntStrict(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (StartsWithHexPrefix(text.substr(i))) {
        base = 16;
        i += 2;
    }
    // A text that is empty or only a sign or prefix, such as "-" or "$", has no digits and fails
    // here instead of reading as 0.
    if (i == text.size()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31 for the most negative value.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i], base);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the magnitude at or below 2^31 before the next
        // multiplication, so 64 bits hold it however long the text is.
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    // 2^31 fits only with a minus: "-2147483648" is read, "2147483648" is refused.
    if (!negative && magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> StrToIntLenient(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    if (i == text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    // Unsigned, because its overflow is defined to wrap: "4294967297" gives 1.
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadIntegerText(std::string_view text, std::int32_t defaultValue) {
    std::optional<std::int32_t> value;
    if (StartsWithHexPrefix(text)) {
        value = StrToIntStrict("$" + std::string(text.substr(2)));
    } else {
        value = StrToIntStrict(text);
    }
    return value.value_or(defaultValue);
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) {
        return -1;
    }
    // Widening one factor first makes the whole multiplication 64-bit.
    std::int64_t product = std::int64_t{a} * b;
    bool negative = (product < 0) != (c < 0);
    // |a * b| is at most 2^62, so it fits; |c| at most 2^31.
    std::uint64_t num = product < 0 ? static_cast<std::uint64_t>(-(product + 1)) + 1
                                    : static_cast<std::uint64_t>(product);
    // Widened before taking the absolute value, since that of -2^31 does not fit in 32 bits.
    std::uint64_t den = static_cast<std::uint64_t>(std::llabs(std::int64_t{c}));
    std::uint64_t quotient = num / den;
    // Rounding works on magnitudes and the sign comes back last, so halves move away from zero: 7
    // * 1 / 2 has quotient 3 and remainder 1, giving 4, and -7 gives -4.
    if ((num % den) * 2 >= den) {
        ++quotient;
    }
    // Windows gives -1 when the magnitude does not fit a positive 32-bit value,
    // so even -2^31 is an overflow.
    if (quotient > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return -1;
    }
    auto result = static_cast<std::int32_t>(quotient);
    return negative && product != 0 ? -result : result;
}

std::optional<double> DecimalNumber(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digitsOnly = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Digits are required on both sides of a point, so ".5" and "5." fail; so does "1.2.3", whose
    // fraction still holds a point.
    if (!digitsOnly(whole) || (point != std::string_view::npos && !digitsOnly(fraction))) {
        return std::nullopt;
    }
    double value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
    }
    double scale = 1;
    for (const char c : fraction) {
        scale /= 10;
        value += (c - '0') * scale;
    }
    return value;
}

} // namespace ksr
