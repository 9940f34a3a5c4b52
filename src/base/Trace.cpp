#include "base/Trace.h"

#ifdef KSR_TRACE
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace ksr::trace {

void Mark(const char* name) {
    using Clock = std::chrono::steady_clock;
    static std::FILE* out = [] {
        const char* path = std::getenv("KSR_TRACE_FILE");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    if (out == nullptr) {
        return;
    }
    // Taken after the file is open, so that opening it is not counted.
    static const Clock::time_point first = Clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - first);
    // Unbuffered in effect: a run that is killed still leaves its marks.
    std::fprintf(out, "%lld\t%s\n", static_cast<long long>(since.count()), name);
    std::fflush(out);
}

} // namespace ksr::trace
#endif
