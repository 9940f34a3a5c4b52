/*
 * Splits a comma-separated value into fields and builds such a value from fields. SplitFields
 * moves a single index through the text, taking a quoted part first and then the plain rest up to
 * the comma. JoinFields quotes just the fields that this scan would otherwise misread. Neither
 * keeps any state between calls.
 */
#include "base/Fields.h"

namespace ksr {

// ',' and '"' are never the second byte of a double-byte character, so the
// scan can go byte by byte.
std::vector<std::string> SplitFields(std::string_view value) {
    std::vector<std::string> fields;
    if (value.empty()) {
        return fields;
    }
    std::size_t i = 0;
    for (;;) {
        std::string field;
        if (i < value.size() && value[i] == '"') {
            ++i;
            while (i < value.size()) {
                if (value[i] == '"') {
                    if (i + 1 < value.size() && value[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(value[i++]);
            }
        }
        // Starts after the quoted part, so commas inside quotes are not seen: "a,b"c,d gives a,bc
        // and d. Without a closing quote i is already at the end, and the field is the last.
        std::size_t comma = value.find(',', i);
        std::size_t end = comma == std::string_view::npos ? value.size() : comma;
        field.append(value.substr(i, end - i));
        fields.push_back(std::move(field));
        if (comma == std::string_view::npos) {
            return fields;
        }
        i = comma + 1;
    }
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t n = 0; n < fields.size(); ++n) {
        if (n > 0) {
            out.push_back(',');
        }
        const std::string& field = fields[n];
        if (field.find_first_of(",\"") == std::string::npos) {
            out += field;
            continue;
        }
        out.push_back('"');
        for (char c : field) {
            // Doubling lets SplitFields tell an inner quote from the closing one: a"b is written
            // as "a""b".
            if (c == '"') {
                out.push_back('"');
            }
            out.push_back(c);
        }
        out.push_back('"');
    }
    return out;
}

} // namespace ksr
