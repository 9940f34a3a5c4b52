// Several keys of one section written in one operation give exactly the bytes
// that writing them one after another gives (the single write is checked on
// its own by fuzz_ini), also where a name comes again, and a refused batch
// changes nothing: it is refused only for what refuses a single write.
#include "base/IniText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool markUtf16 = in.ConsumeBool();
    const std::string section = in.ConsumeRandomLengthString(8);
    std::vector<std::pair<std::string, std::string>> keyValues;
    const int count = in.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < count; ++i) {
        std::string key = in.ConsumeRandomLengthString(8);
        std::string value = in.ConsumeRandomLengthString(12);
        keyValues.emplace_back(std::move(key), std::move(value));
    }
    std::string file = in.ConsumeRemainingBytesAsString();
    if (markUtf16) {
        file = "\xFF\xFE" + file;
    }

    ksr::IniText batch(file);
    bool refused = false;
    try {
        batch.Set(section, keyValues);
    } catch (const ksr::IniSyntaxError&) {
        refused = true;
    }
    ksr::IniText oneByOne(file);
    bool oneRefused = false;
    try {
        for (const auto& [key, value] : keyValues) {
            oneByOne.Set(section, key, value);
        }
    } catch (const ksr::IniSyntaxError&) {
        oneRefused = true;
    }
    if (refused) {
        if (batch.Bytes() != file || !oneRefused) {
            std::fprintf(stderr,
                         "fuzz_ini_batch: a refused batch changed the bytes or was valid\n");
            std::abort();
        }
        return 0;
    }
    if (oneRefused || batch.Bytes() != oneByOne.Bytes()) {
        std::fprintf(stderr, "fuzz_ini_batch: the batch differs from the writes one by one\n");
        std::abort();
    }
    return 0;
}
