#pragma once
// What an IniFile saw of each key: hashes of key names to hashes of values.
// A save of a large scheme notes a thousand keys, and an open as many: a map
// of nodes would cost each of them a walk through memory and, for a new key,
// an allocation. The entries lie in the order they were first noted, which
// is the order the next save notes them in again, and the index that finds
// them is small: a save walks the entries in step with its keys, trying
// the one after the last first, instead of jumping about a large table.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ksr {

class SeenTable {
public:
    void Set(std::uint64_t key, std::uint64_t value) {
        // Most often the entry after the one set last.
        if (next_ < entries_.size() && entries_[next_].Key == key) {
            entries_[next_++].Value = value;
            return;
        }
        if ((entries_.size() + 1) * 2 > index_.size()) {
            Grow();
        }
        std::uint32_t& slot = index_[SlotOf(key)];
        if (slot == 0) {
            entries_.push_back(Entry{key, value});
            slot = static_cast<std::uint32_t>(entries_.size());
        } else {
            entries_[slot - 1].Value = value;
        }
        next_ = slot;
    }

    // The value seen for the key, or null.
    const std::uint64_t* Find(std::uint64_t key) const {
        if (index_.empty()) {
            return nullptr;
        }
        const std::uint32_t slot = index_[SlotOf(key)];
        return slot != 0 ? &entries_[slot - 1].Value : nullptr;
    }

private:
    struct Entry {
        std::uint64_t Key;
        std::uint64_t Value;
    };

    // The key's slot in the index, or the free one where it goes. The keys
    // are FNV hashes of names that differ in their last bytes (COLOR001,
    // COLOR002...): the slot comes from the top bits of the key times an
    // odd constant, which every bit of the key reaches.
    std::size_t SlotOf(std::uint64_t key) const {
        const std::size_t mask = index_.size() - 1;
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift_);
        while (index_[at] != 0 && entries_[index_[at] - 1].Key != key) {
            at = (at + 1) & mask;
        }
        return at;
    }

    void Grow() {
        index_.assign(index_.empty() ? 64 : index_.size() * 2, 0);
        shift_ = 64;
        for (std::size_t size = index_.size(); size > 1; size /= 2) {
            --shift_;
        }
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            index_[SlotOf(entries_[e].Key)] = static_cast<std::uint32_t>(e + 1);
        }
    }

    std::vector<Entry> entries_;       // in the order first noted
    std::vector<std::uint32_t> index_; // entry + 1, or 0; a power of two long, at most half used
    int shift_ = 64;                   // 64 less the bits of a slot's number
    std::size_t next_ = 0;             // the entry after the one set last
};

} // namespace ksr
