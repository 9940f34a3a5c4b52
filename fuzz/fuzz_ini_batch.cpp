// Several keys of one section written in one operation give exactly the bytes
// that writing them one after another gives (the single write is checked on
// its own by fuzz_ini), and a refused batch changes nothing: it is refused
// only for what refuses a single write, or for a key given twice.
#include "base/IniText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Whether two of the keys are one name as this file compares names: a line
// of one of them is found by the other.
bool GivenTwice(const std::string& file,
                const std::vector<std::pair<std::string, std::string>>& keyValues) {
    const bool utf16 = file.size() >= 2 && static_cast<unsigned char>(file[0]) == 0xFF &&
                       static_cast<unsigned char>(file[1]) == 0xFE;
    for (std::size_t i = 0; i < keyValues.size(); ++i) {
        ksr::IniText probe(utf16 ? std::string("\xFF\xFE") : std::string());
        try {
            probe.Set("s", keyValues[i].first, "x");
        } catch (const ksr::IniSyntaxError&) {
            continue;
        }
        for (std::size_t j = i + 1; j < keyValues.size(); ++j) {
            if (probe.Value("s", keyValues[j].first)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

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
        if (batch.Bytes() != file || !(oneRefused || GivenTwice(file, keyValues))) {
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
