#pragma once
// Marks of where the time goes, for a traced build (cmake -DKSR_TRACE=ON):
// each mark appends a line "<microseconds since the first mark>\t<name>" to
// the file the environment variable KSR_TRACE_FILE names. Anywhere else,
// and in the release, a mark is nothing at all.

#ifdef KSR_TRACE
namespace ksr::trace {
void Mark(const char* name);
} // namespace ksr::trace
#define KSR_TRACE_MARK(name) ::ksr::trace::Mark(name)
#else
#define KSR_TRACE_MARK(name) static_cast<void>(0)
#endif
