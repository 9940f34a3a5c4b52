#pragma once
// The logical inch of a screen at 100 % scaling. Designs are laid out in it
// and scaled by the screen's own; where there is no screen to ask (the
// native build), it stands for the screen's.

namespace ksr {

inline constexpr int kDesignDpi = 96;

} // namespace ksr
