#pragma once
// Colour values: 0x00BBGGRR (red in the lowest byte). A value with the top
// byte 0x80 is a symbolic system colour (index in the lowest byte); -1 is
// never a colour and marks an entry that cannot be edited.
#include <cstdint>

namespace ksr {

using TColor = std::int32_t;

inline constexpr TColor kNoColour = -1;
inline constexpr std::uint32_t kSystemColourFlag = 0x80000000u;

constexpr bool IsSystemColour(TColor c) {
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) == kSystemColourFlag;
}
constexpr int SystemColourIndex(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr TColor SystemColour(int index) {
    return static_cast<TColor>(kSystemColourFlag | static_cast<std::uint32_t>(index & 0xFF));
}
constexpr int RedOf(TColor c) {
    return c & 0xFF;
}
constexpr int GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

} // namespace ksr
