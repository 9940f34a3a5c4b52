// Joining fields and splitting the result gives the fields back (a lone
// empty field joins to "" and so reads back as no fields), and splitting is
// stable: what a split gives, joined and split again, stays the same.
#include "base/Fields.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_fields: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> fields;
    std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 20);
    for (std::size_t i = 0; i < count; ++i) {
        fields.push_back(in.ConsumeRandomLengthString(24));
    }
    std::vector<std::string> back = ksr::SplitFields(ksr::JoinFields(fields));
    if (fields.size() == 1 && fields[0].empty()) {
        Check(back.empty(), "a lone empty field did not read back as no fields");
    } else {
        Check(back == fields, "join then split changed the fields");
    }

    std::string value = in.ConsumeRemainingBytesAsString();
    std::vector<std::string> split = ksr::SplitFields(value);
    Check(ksr::SplitFields(ksr::JoinFields(split)) == split ||
              split == std::vector<std::string>{""},
          "split, join and split again changed the fields");
    return 0;
}
