#include "base/IniText.h"

#include "base/Codepage.h"
#include "base/IniLines.h"
#include "base/Sjis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace ksr {

namespace {

using namespace ini_lines;

// No key has the name looked up.
constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

bool IsListedKey(const Line& line) {
    return line.kind == LineKind::Key && line.nameEnd > line.nameBegin;
}

// The keys of one write by their folded names, for the lookup of each line
// of the section. A sorted table, not a hash map: one allocation instead of
// one per key. Names are compared byte by byte here: std::string's
// comparison calls the C runtime's memcmp, and under Wine each of those
// calls costs more than comparing a key's few bytes.
class FoldedIndex {
public:
    explicit FoldedIndex(std::size_t count) { entries_.reserve(count); }

    void Add(std::string folded, std::size_t key) { entries_.emplace_back(std::move(folded), key); }

    // Sorts the names; false when one was given twice.
    bool Seal() {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& x, const Entry& y) { return Less(x.first, y.first); });
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (!Less(entries_[i - 1].first, entries_[i].first)) {
                return false;
            }
        }
        return true;
    }

    // After a Seal that found a name given twice: the keys of each name in
    // the order given, the names in the order of their first key.
    std::vector<std::vector<std::size_t>> KeysByName() const {
        std::vector<std::vector<std::size_t>> names;
        for (std::size_t i = 0; i < entries_.size();) {
            std::vector<std::size_t> keys;
            std::size_t j = i;
            for (; j < entries_.size() && !Less(entries_[i].first, entries_[j].first); ++j) {
                keys.push_back(entries_[j].second);
            }
            std::sort(keys.begin(), keys.end());
            names.push_back(std::move(keys));
            i = j;
        }
        std::sort(names.begin(), names.end(),
                  [](const auto& x, const auto& y) { return x.front() < y.front(); });
        return names;
    }

    // The key of that folded name, or kNoKey.
    std::size_t Find(std::string_view folded) const {
        const auto at = std::lower_bound(
            entries_.begin(), entries_.end(), folded,
            [](const Entry& entry, std::string_view name) { return Less(entry.first, name); });
        return at != entries_.end() && !Less(folded, at->first) ? at->second : kNoKey;
    }

private:
    using Entry = std::pair<std::string, std::size_t>;

    static bool Less(std::string_view a, std::string_view b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) {
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
            }
        }
        return a.size() < b.size();
    }

    std::vector<Entry> entries_;
};

// The keys of one write by a hash of their names as this file compares
// them, for the lookup of each line of the section: no folded copy of a
// name is made, neither of a key's nor of a line's, and no sorting. Keys
// are most often written in the order the file holds them (a scheme saved
// whole), so the key after the one found last is tried first.
template <class Enc> class NameTable {
public:
    // False when a name is given twice.
    bool Build(const std::vector<std::pair<std::string_view, std::string_view>>& keys) {
        names_.reserve(keys.size());
        for (const auto& key : keys) {
            names_.push_back(Enc::MakeName(key.first));
        }
        std::size_t size = 16;
        shift_ = 60;
        while (size < 2 * names_.size()) {
            size *= 2;
            --shift_;
        }
        mask_ = size - 1;
        slots_.assign(size, Slot{0, kNoKey});
        for (std::size_t k = 0; k < names_.size(); ++k) {
            const std::uint64_t hash = Enc::Hash(names_[k]);
            std::size_t at = SlotOf(hash);
            for (; slots_[at].key != kNoKey; at = (at + 1) & mask_) {
                if (slots_[at].hash == hash && Enc::Same(names_[slots_[at].key], names_[k])) {
                    return false;
                }
            }
            slots_[at] = Slot{hash, k};
        }
        return true;
    }

    // The key of the line's name, or kNoKey.
    std::size_t Find(std::string_view b, const ini_lines::Line& line) const {
        if (next_ < names_.size() && Enc::Matches(b, line.nameBegin, line.nameEnd, names_[next_])) {
            return next_++;
        }
        const std::uint64_t hash = Enc::Hash(b, line.nameBegin, line.nameEnd);
        for (std::size_t at = SlotOf(hash); slots_[at].key != kNoKey; at = (at + 1) & mask_) {
            const std::size_t k = slots_[at].key;
            if (slots_[at].hash == hash &&
                Enc::Matches(b, line.nameBegin, line.nameEnd, names_[k])) {
                next_ = k + 1;
                return k;
            }
        }
        return kNoKey;
    }

private:
    struct Slot {
        std::uint64_t hash;
        std::size_t key;
    };

    // The top bits of the hash times an odd constant, which every bit of
    // the hash reaches: FNV hashes of names that differ only at their end
    // (COLOR001, COLOR002...) share their low bits too often for a mask.
    std::size_t SlotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> shift_);
    }

    std::vector<typename Enc::Name> names_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 60; // 64 less the bits of a slot's index
    mutable std::size_t next_ = 0;
};

template <class Enc> struct Engine {
    std::string_view b;
    std::size_t begin;
    std::size_t end;

    // Positions `lines` on the first line after the header of the first
    // section named `section`; false when there is none.
    bool SeekSection(Lines<Enc>& lines, const typename Enc::Name& section, Line* header) const {
        Line line;
        while (lines.NextHeader(line)) {
            if (Enc::Matches(b, line.nameBegin, line.nameEnd, section)) {
                if (header) {
                    *header = line;
                }
                return true;
            }
        }
        return false;
    }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const {
        Lines<Enc> lines(b, begin, end);
        if (!SeekSection(lines, Enc::MakeName(section), nullptr)) {
            return std::nullopt;
        }
        typename Enc::Name keyName = Enc::MakeName(key);
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            if (IsListedKey(line) && Enc::Matches(b, line.nameBegin, line.nameEnd, keyName)) {
                return ValueOf<Enc>(b, line);
            }
        }
        return std::nullopt;
    }

    std::vector<std::string> Keys(std::string_view section) const {
        std::vector<std::string> keys;
        Lines<Enc> lines(b, begin, end);
        if (!SeekSection(lines, Enc::MakeName(section), nullptr)) {
            return keys;
        }
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            if (IsListedKey(line)) {
                keys.push_back(Enc::Extract(b, line.nameBegin, line.nameEnd));
            }
        }
        return keys;
    }

    std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const {
        std::vector<std::pair<std::string, std::string>> values;
        Lines<Enc> lines(b, begin, end);
        if (!SeekSection(lines, Enc::MakeName(section), nullptr)) {
            return values;
        }
        // A key listed again reads as its first occurrence, as a lookup does.
        std::unordered_map<std::string, std::size_t> first;
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            if (!IsListedKey(line)) {
                continue;
            }
            const auto [at, added] =
                first.emplace(Enc::Fold(b, line.nameBegin, line.nameEnd), values.size());
            values.emplace_back(Enc::Extract(b, line.nameBegin, line.nameEnd),
                                added ? ValueOf<Enc>(b, line) : values[at->second].second);
        }
        return values;
    }

    std::vector<std::string> Sections() const {
        std::vector<std::string> sections;
        Lines<Enc> lines(b, begin, end);
        Line line;
        while (lines.NextHeader(line)) {
            sections.push_back(Enc::Extract(b, line.nameBegin, line.nameEnd));
        }
        return sections;
    }

    bool HasSection(std::string_view section) const {
        Lines<Enc> lines(b, begin, end);
        return SeekSection(lines, Enc::MakeName(section), nullptr);
    }

    // Where and what to change for one write; applied by the caller.
    struct Edit {
        std::size_t at = 0;
        std::size_t erase = 0;
        std::string insert;
        // Put in before `insert`: a value of the caller's as the file takes
        // it, not copied (a scheme's save replaces a thousand).
        std::string_view given;
    };

    using KeyValues = std::vector<std::pair<std::string_view, std::string_view>>;
    // Every value of each key, in the order written.
    using ValuesInTurn = std::vector<std::vector<std::string_view>>;

    // The edits of several writes into one section, planned in one pass over
    // the file: the same bytes as writing the keys one after another.
    std::vector<Edit> PlanSetMany(std::string_view section, const KeyValues& keys) const {
        NameTable<Enc> table;
        if (!table.Build(keys)) {
            FoldedIndex index(keys.size());
            for (std::size_t k = 0; k < keys.size(); ++k) {
                index.Add(Enc::Fold(Enc::MakeName(keys[k].first)), k);
            }
            index.Seal();
            return PlanRepeated(section, keys, index);
        }
        return Plan<false>(
            section, keys, [&](const Line& line) { return table.Find(b, line); }, nullptr);
    }

    // A name given again, as this file compares names (a scheme can hold
    // COLOR001 and color001): every later write of it finds the line its
    // first write found or added. So each name is planned once, in the place
    // of its first write, spelt as that one, with what all its values
    // written in turn leave after the '='. Cold, so that the common write
    // (a scheme's save) is compiled as if this were not there: inlined, it
    // would weigh on that write for a case it rarely meets.
    [[gnu::cold]] std::vector<Edit> PlanRepeated(std::string_view section, const KeyValues& keys,
                                                 const FoldedIndex& index) const {
        KeyValues once;
        ValuesInTurn values;
        for (const std::vector<std::size_t>& writes : index.KeysByName()) {
            once.push_back(keys[writes.front()]);
            values.emplace_back();
            for (const std::size_t k : writes) {
                values.back().push_back(keys[k].second);
            }
        }
        FoldedIndex onceIndex(once.size());
        for (std::size_t k = 0; k < once.size(); ++k) {
            onceIndex.Add(Enc::Fold(Enc::MakeName(once[k].first)), k);
        }
        onceIndex.Seal();
        return Plan<true>(
            section, once,
            [&](const Line& line) {
                return onceIndex.Find(Enc::Fold(b, line.nameBegin, line.nameEnd));
            },
            &values);
    }

    // The plan of a write whose names all differ; `find` gives the key of a
    // key line's name (kNoKey: none); `kInTurn`: `values` holds every value
    // of each key, written in turn.
    template <bool kInTurn, class Find>
    std::vector<Edit> Plan(std::string_view section, const KeyValues& keys, const Find& find,
                           const ValuesInTurn* values) const {
        const std::string crlf = Enc::Encode("\r\n");
        // A new key's line: its name, '=' and its value (or values).
        auto appendLine = [&](std::string& text, std::size_t k) {
            text += Enc::Encode(keys[k].first);
            text += Enc::Encode("=");
            if constexpr (kInTurn) {
                text += Rewritten({}, (*values)[k]);
            } else {
                text += Enc::Encode(keys[k].second);
            }
            text += crlf;
        };
        std::vector<Edit> edits;
        edits.reserve(keys.size() + 1);
        Lines<Enc> lines(b, begin, end);
        Line header;
        if (!SeekSection(lines, Enc::MakeName(section), &header)) {
            Edit edit{end, 0, std::string(), {}};
            if (end > begin && !IsLineEnd(Enc::At(b, end - Enc::kUnit))) {
                edit.insert = crlf;
            }
            edit.insert += Enc::Encode("[");
            edit.insert += Enc::Encode(section);
            edit.insert += Enc::Encode("]");
            edit.insert += crlf;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                appendLine(edit.insert, k);
            }
            edits.push_back(std::move(edit));
            return edits;
        }
        // Bytes, not bits: a vector<bool>'s indexing was left out of line
        // here, at a cost to every key.
        std::vector<char> found(keys.size(), 0);
        std::size_t missing = keys.size();
        Line last = header;
        bool lastReplaced = false;
        while (!lines.AtEnd()) {
            Line line = lines.Full();
            if (line.kind == LineKind::Header) {
                break;
            }
            bool replaced = false;
            if (missing > 0 && IsListedKey(line)) {
                const std::size_t k = find(line);
                if (k != kNoKey) {
                    if (!found[k]) {
                        if constexpr (kInTurn) {
                            edits.push_back(RewriteOf(line, (*values)[k], crlf));
                        } else {
                            Edit edit{line.valueBegin,
                                      line.valueEnd - line.valueBegin,
                                      std::string(),
                                      {}};
                            if constexpr (Enc::kUnit == 1) {
                                edit.given = keys[k].second; // code page 932 as it is
                            } else {
                                edit.insert = Enc::Encode(keys[k].second);
                            }
                            if (!line.HasLineEnd()) {
                                edit.erase = line.end - line.valueBegin;
                                edit.insert.append(
                                    b.substr(line.valueEnd, line.end - line.valueEnd));
                                edit.insert += crlf;
                            }
                            edits.push_back(std::move(edit));
                        }
                        found[k] = 1;
                        --missing;
                        replaced = true;
                    }
                }
            }
            // A new key goes after the last key line; a line without '='
            // is no key line, whatever its text.
            if (line.kind == LineKind::Key) {
                last = line;
                lastReplaced = replaced;
            }
        }
        if (missing > 0) {
            Edit edit{last.next, 0, std::string(), {}};
            // A replaced last line has already got its line end.
            if (!last.HasLineEnd() && !lastReplaced) {
                edit.insert = crlf;
            }
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (!found[k]) {
                    appendLine(edit.insert, k);
                }
            }
            edits.push_back(std::move(edit));
        }
        return edits;
    }

    // The text after a key line's '=' once each value has been written over
    // it in turn. A write replaces the value as a lookup trims it, so blanks
    // written around one value stay around the next; in a text of blanks
    // only, the value goes right after the '='.
    static std::string Rewritten(std::string text, const std::vector<std::string_view>& values) {
        for (const std::string_view value : values) {
            std::size_t valueEnd = text.size();
            while (valueEnd > 0 && IsBlank(Enc::At(text, valueEnd - Enc::kUnit))) {
                valueEnd -= Enc::kUnit;
            }
            std::size_t valueBegin = 0;
            while (valueBegin < valueEnd && IsBlank(Enc::At(text, valueBegin))) {
                valueBegin += Enc::kUnit;
            }
            text.replace(valueBegin, valueEnd - valueBegin, Enc::Encode(value));
        }
        return text;
    }

    // The edit of a key line for several values written in turn: the whole
    // text after the '=' is rewritten (and a line at the end of the file
    // without a line end gets one, as a single write gives it).
    Edit RewriteOf(const Line& line, const std::vector<std::string_view>& values,
                   const std::string& crlf) const {
        // The name ends at a NUL or blanks, never past the first '='.
        std::size_t equals = line.nameEnd;
        while (Enc::At(b, equals) != '=') {
            equals += Enc::kUnit;
        }
        const std::size_t after = equals + Enc::kUnit;
        Edit edit{after,
                  line.end - after,
                  Rewritten(std::string(b.substr(after, line.end - after)), values),
                  {}};
        if (!line.HasLineEnd()) {
            edit.insert += crlf;
        }
        return edit;
    }
};

template <class Enc> Engine<Enc> MakeEngine(const std::string& bytes) {
    std::size_t begin = Enc::kUnit == 2 ? 2 : 0;
    std::size_t end = begin + ((bytes.size() - begin) / Enc::kUnit) * Enc::kUnit;
    return Engine<Enc>{bytes, begin, end};
}

// A name that starts or ends with a blank other than a space is trimmed when
// read and so could never be found again under the name written.
void CheckEdges(std::string_view name) {
    if (!name.empty() && (IsBlank(static_cast<unsigned char>(name.front())) ||
                          IsBlank(static_cast<unsigned char>(name.back())))) {
        throw IniSyntaxError("INI name starts or ends with a blank");
    }
}

void CheckSection(std::string_view section) {
    CheckEdges(section);
    for (std::size_t i = 0; i < section.size();) {
        std::size_t len = CharLength(section, i);
        char c = section[i];
        if (len == 1 && (c == ']' || c == '\r' || c == '\n' || c == '\0')) {
            throw IniSyntaxError("INI section name holds ']', a line end or NUL");
        }
        // A lone lead byte at the end would take the closing ']' as its second byte.
        if (len == 1 && i + 1 == section.size() && IsLeadByte(static_cast<unsigned char>(c))) {
            throw IniSyntaxError("INI section name ends with half a character");
        }
        i += len;
    }
}

// Whether the text holds a line end or NUL, or `also`. A loop of our own:
// find_first_of calls the C runtime's memchr once per byte of the text, and
// under Wine each call costs more than the byte's check.
bool HoldsLineBreakOr(std::string_view text, char also) {
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0' || c == also) {
            return true;
        }
    }
    return false;
}

void CheckKey(std::string_view key) {
    if (key.empty()) {
        throw IniSyntaxError("INI key name is empty");
    }
    if (HoldsLineBreakOr(key, '=')) {
        throw IniSyntaxError("INI key name holds '=', a line end or NUL");
    }
    std::size_t first = 0;
    while (first < key.size() && IsBlank(static_cast<unsigned char>(key[first]))) {
        ++first;
    }
    if (first == key.size() || key[first] == ';' || key[first] == '[') {
        throw IniSyntaxError("INI key name would read as a comment, a header or a blank line");
    }
    CheckEdges(key);
}

void CheckValue(std::string_view value) {
    if (HoldsLineBreakOr(value, '\r')) {
        throw IniSyntaxError("INI value holds a line end or NUL");
    }
}

} // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
    utf16_ = bytes_.size() >= 2 && static_cast<unsigned char>(bytes_[0]) == 0xFF &&
             static_cast<unsigned char>(bytes_[1]) == 0xFE;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    section = UpToNul(TrimSpaces(section));
    key = UpToNul(TrimSpaces(key));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).Value(section, key)
                  : MakeEngine<Cp932File>(bytes_).Value(section, key);
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
    section = UpToNul(TrimSpaces(section));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).Keys(section)
                  : MakeEngine<Cp932File>(bytes_).Keys(section);
}

std::vector<std::pair<std::string, std::string>>
IniText::SectionValues(std::string_view section) const {
    section = UpToNul(TrimSpaces(section));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).SectionValues(section)
                  : MakeEngine<Cp932File>(bytes_).SectionValues(section);
}

std::vector<std::string> IniText::Sections() const {
    return utf16_ ? MakeEngine<Utf16File>(bytes_).Sections()
                  : MakeEngine<Cp932File>(bytes_).Sections();
}

bool IniText::HasSection(std::string_view section) const {
    section = UpToNul(TrimSpaces(section));
    return utf16_ ? MakeEngine<Utf16File>(bytes_).HasSection(section)
                  : MakeEngine<Cp932File>(bytes_).HasSection(section);
}

namespace {

// Up to this many edits are made in place, each moving the rest of the file;
// more are made in one pass into a new copy. A copy needs a second buffer
// of the whole file; a few moves within the one buffer cost less, so the
// common write of a few keys is made in place.
constexpr std::size_t kEditsInPlace = 64;

// Applies planned edits as if each replaced its bytes one after another from
// the back of the file, edits at one offset in reverse of planning order (so
// the earlier one ends up first in the file). Many edits go in one pass: a
// write of a thousand keys then moves the file's bytes once, not once per
// key.
template <class Edit> void ApplyEdits(std::string& bytes, std::vector<Edit> edits) {
    // Planned in file order but for a new key, which may come last.
    const auto byOffset = [](const Edit& x, const Edit& y) { return x.at < y.at; };
    if (!std::is_sorted(edits.begin(), edits.end(), byOffset)) {
        std::stable_sort(edits.begin(), edits.end(), byOffset);
    }
    // In one pass, only what does not overlap: of the edits at one offset,
    // only the last planned may remove bytes (the others would remove what a
    // later one inserted), and no removal may reach the next edit.
    bool onePass = edits.size() > kEditsInPlace;
    std::size_t reached = 0;
    std::size_t inserted = 0;
    for (std::size_t i = 0; i < edits.size() && onePass; ++i) {
        const bool lastAtItsOffset = i + 1 == edits.size() || edits[i + 1].at != edits[i].at;
        onePass = edits[i].at >= reached && edits[i].at + edits[i].erase <= bytes.size() &&
                  (lastAtItsOffset || edits[i].erase == 0);
        if (lastAtItsOffset) {
            reached = edits[i].at + edits[i].erase;
        }
        inserted += edits[i].given.size() + edits[i].insert.size();
    }
    if (!onePass) {
        // Every given value copied before the bytes change (one may be a
        // view of them); then from the back: the reverse of file order puts
        // edits at one offset in reverse of planning order.
        for (Edit& edit : edits) {
            edit.insert.insert(0, edit.given);
        }
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
            bytes.replace(edit->at, edit->erase, edit->insert);
        }
        return;
    }
    std::string result;
    result.reserve(bytes.size() + inserted);
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        result.append(bytes, from, edit.at - std::min(from, edit.at));
        result += edit.given;
        result += edit.insert;
        from = std::max(from, edit.at + edit.erase);
    }
    result.append(bytes, from, std::string::npos);
    bytes.swap(result);
}

} // namespace

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    SetViews(section, {{key, value}});
}

void IniText::Set(std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& keyValues) {
    SetViews(section, {keyValues.begin(), keyValues.end()});
}

void IniText::SetViews(
    std::string_view section,
    const std::vector<std::pair<std::string_view, std::string_view>>& keyValues) {
    section = TrimSpaces(section);
    CheckSection(section);
    for (const auto& [key, value] : keyValues) {
        CheckKey(TrimSpaces(key));
        CheckValue(value);
    }
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    keys.reserve(keyValues.size());
    for (const auto& [key, value] : keyValues) {
        keys.emplace_back(TrimSpaces(key), value);
    }
    auto apply = [&](const auto& engine) { ApplyEdits(bytes_, engine.PlanSetMany(section, keys)); };
    if (utf16_) {
        apply(MakeEngine<Utf16File>(bytes_));
    } else {
        apply(MakeEngine<Cp932File>(bytes_));
    }
}

} // namespace ksr
