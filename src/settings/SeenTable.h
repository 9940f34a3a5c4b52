#pragma once
// What an IniFile saw of each key: hashes of key names to hashes of values,
// in one flat table (open addressing). A save of a large scheme notes a
// thousand keys; a map of nodes would cost each of them a walk through
// memory and, for a new key, an allocation.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ksr {

class SeenTable {
public:
    void Set(std::uint64_t key, std::uint64_t value) {
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        Slot& slot = slots_[IndexOf(key)];
        if (!slot.Used) {
            slot = Slot{key, 0, true};
            ++count_;
        }
        slot.Value = value;
    }

    // The value seen for the key, or null.
    const std::uint64_t* Find(std::uint64_t key) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const Slot& slot = slots_[IndexOf(key)];
        return slot.Used ? &slot.Value : nullptr;
    }

private:
    struct Slot {
        std::uint64_t Key = 0;
        std::uint64_t Value = 0;
        bool Used = false;
    };

    // The key's slot, or the free one where it goes.
    std::size_t IndexOf(std::uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        // The keys are hashes already; the high bits are folded in all the same.
        std::size_t at = static_cast<std::size_t>(key ^ (key >> 32)) & mask;
        while (slots_[at].Used && slots_[at].Key != key) {
            at = (at + 1) & mask;
        }
        return at;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.Used) {
                Set(slot.Key, slot.Value);
            }
        }
    }

    std::vector<Slot> slots_; // a power of two long, at most half used
    std::size_t count_ = 0;
};

} // namespace ksr
