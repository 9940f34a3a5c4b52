// The table of what an IniFile saw: whatever the order keys are noted in
// (the order of the first time, the reverse, every other one, again after
// the table has grown), each finds the value noted for it last, and a key
// never noted finds nothing.
#include "settings/SeenTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ksr {
namespace {

TEST(SeenTable, EachKeyFindsItsLastValueInAnyOrderOfNoting) {
    // Keys that share their low bits, as hashes of similar names may.
    std::vector<std::uint64_t> keys;
    for (std::uint64_t i = 0; i < 1000; ++i) {
        keys.push_back(i << 40);
    }
    std::vector<std::uint64_t> reversed(keys.rbegin(), keys.rend());
    std::vector<std::uint64_t> everyOther;
    for (std::size_t i = 0; i < keys.size(); i += 2) {
        everyOther.push_back(keys[i]);
    }
    const std::vector<std::uint64_t> orders[] = {keys, keys, reversed, everyOther, {0, 0, 7}};
    SeenTable table;
    std::map<std::uint64_t, std::uint64_t> expected;
    std::uint64_t value = 1;
    for (const std::vector<std::uint64_t>& order : orders) {
        for (const std::uint64_t key : order) {
            table.Set(key, value);
            expected[key] = value++;
        }
        for (const auto& [key, last] : expected) {
            const std::uint64_t* found = table.Find(key);
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(*found, last) << key;
        }
    }
    EXPECT_EQ(table.Find(1), nullptr);
    EXPECT_EQ(table.Find(~std::uint64_t{0}), nullptr);
    EXPECT_EQ(SeenTable().Find(0), nullptr);
}

} // namespace
} // namespace ksr
