#include "colors/ParseCLRColor.h"

#include "base/Integers.h"

#include <optional>

namespace ksr {
namespace {

// The number a field stands for, or nullopt when the entry is not a colour.
std::optional<std::int32_t> FieldNumber(const std::string& field) {
    if (const std::optional<std::int32_t> strict = StrToIntStrict(field)) {
        return strict;
    }
    const std::optional<std::int32_t> lenient = StrToIntLenient(field);
    // A run of digits that wraps round to all bits set is read as "no colour"
    // as well, the same answer the reading gives for a failure.
    if (!lenient || *lenient == -1) {
        return std::nullopt;
    }
    return lenient;
}

} // namespace

TColor ParseCLRColor(const std::vector<std::string>& fields) {
    if (fields.size() < 3) {
        return kNoColour;
    }
    std::int32_t channel[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<std::int32_t> number = FieldNumber(fields[static_cast<std::size_t>(i)]);
        if (!number) {
            return kNoColour;
        }
        channel[i] = *number;
    }
    return Rgb(channel[0], channel[1], channel[2]);
}

} // namespace ksr
