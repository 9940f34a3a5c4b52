#pragma once
// Side-by-side timing for the Windows-side benchmarks: every case runs once
// per round, round after round, so a load that comes and goes on the machine
// falls on all of them alike; each case reports the median of its rounds,
// and a ratio is taken of two medians of the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace ksr::bench {

inline double NowMicros() {
    static const double perMicro = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1e6;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / perMicro;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TimedCase {
    std::string Name;
    // The timed work of round `round`.
    std::function<void(int round)> Op;
    // Untimed work after it (putting a file back, closing what was opened).
    std::function<void(int round)> After;
    std::vector<double> Micros;

    double MedianMicros() const { return Median(Micros); }
};

class Interleaved {
public:
    void Add(std::string name, std::function<void(int)> op, std::function<void(int)> after = {}) {
        cases_.push_back(TimedCase{std::move(name), std::move(op), std::move(after), {}});
    }

    // `warmUp` untimed rounds (files into the caches), then `rounds` timed.
    void Run(int rounds, int warmUp = 2) {
        for (int round = -warmUp; round < rounds; ++round) {
            for (TimedCase& c : cases_) {
                const double start = NowMicros();
                c.Op(round);
                const double micros = NowMicros() - start;
                if (c.After) {
                    c.After(round);
                }
                if (round >= 0) {
                    c.Micros.push_back(micros);
                }
            }
        }
    }

    void Report() const {
        for (const TimedCase& c : cases_) {
            std::printf("%-52s %11.1f us median  (%zu rounds)\n", c.Name.c_str(), c.MedianMicros(),
                        c.Micros.size());
        }
        std::fflush(stdout);
    }

    double MedianOf(const std::string& name) const {
        for (const TimedCase& c : cases_) {
            if (c.Name == name) {
                return c.MedianMicros();
            }
        }
        return 0;
    }

    // "what / floor: ratio" for two cases of this run.
    void Ratio(const std::string& what, const std::string& floor) const {
        const double below = MedianOf(floor);
        std::printf("  %-44s / %-36s %7.2f\n", what.c_str(), floor.c_str(),
                    below > 0 ? MedianOf(what) / below : 0.0);
        std::fflush(stdout);
    }

private:
    std::vector<TimedCase> cases_;
};

} // namespace ksr::bench
