#pragma once
// The files the settings benchmarks work on, the same for the native and the
// Windows runs: an Appcfg.ini of 3,000 lines whose keys of interest lie near
// its end (so a lookup scans nearly all of it), and schemes of 500 (or any
// other number of) entries.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace ksr::bench {

inline constexpr int kAppcfgLines = 3000;
inline constexpr int kSchemeEntries = 500;

// The section and key read and written in the one-key benchmarks.
inline constexpr const char* kProbeSection = "TICKERBAR";
inline constexpr const char* kProbeKey = "DOCKING";

inline std::string AppcfgText() {
    std::string text;
    int lines = 0;
    auto line = [&](const std::string& l) {
        text += l;
        text += "\r\n";
        ++lines;
    };
    char buffer[160];
    for (int section = 0; lines < kAppcfgLines - 8; ++section) {
        std::snprintf(buffer, sizeof buffer, "[WINDOW%03d]", section);
        line(buffer);
        for (int key = 0; key < 40 && lines < kAppcfgLines - 8; ++key) {
            std::snprintf(buffer, sizeof buffer,
                          "Item%02d=%d,%d,%d,%d,-12,0,0,0,400,0,0,0,128,3,2,1,50,Tahoma", key,
                          section * 7 + key, key * 13, 640 + key, 480 - key);
            line(buffer);
        }
        line("");
    }
    line("[GLOBAL]");
    line("IsMDI=1");
    line("COLOR=Color\\Default.CLR");
    line("[TOOLBAR]");
    line("DOCKING=1");
    line("[TICKERBAR]");
    line("Speed=3");
    line("DOCKING=1");
    return text;
}

inline std::string SchemeText(int entries = kSchemeEntries) {
    std::string text = "[INFO]\r\nName=Default\r\n\r\n[COLORS]\r\n";
    char buffer[64];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(buffer, sizeof buffer, "COLOR%03d=%d,%d,%d\r\n", i, i % 256, (i * 3) % 256,
                      (i * 7) % 256);
        text += buffer;
    }
    return text;
}

// New values for every entry of the scheme; `round` changes them so every
// write changes the file.
inline std::vector<std::pair<std::string, std::string>> SchemeValues(int round,
                                                                     int entries = kSchemeEntries) {
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(static_cast<std::size_t>(entries));
    char key[16];
    char value[32];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(key, sizeof key, "COLOR%03d", i);
        std::snprintf(value, sizeof value, "%d,%d,%d", (i + round) % 256, (i * 5 + round) % 256,
                      (i * 11) % 256);
        values.emplace_back(key, value);
    }
    return values;
}

} // namespace ksr::bench
