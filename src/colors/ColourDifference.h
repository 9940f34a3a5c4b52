#pragma once
// How different two colours look: sRGB (IEC 61966-2-1) through CIE XYZ with
// the D65 white (0.95047, 1.0, 1.08883) to CIELAB, and the CIEDE2000
// difference between two CIELAB colours with kL = kC = kH = 1, as Sharma, Wu
// and Dalal (2005) give it. About 1 is the smallest difference a person can
// see side by side.
#include "base/Colour.h"
#include "colors/SchemeEntries.h"

#include <cstddef>
#include <vector>

namespace ksr {

// The distance within which the near-match find lists entries, unless set.
inline constexpr double kDefaultNearDelta = 6.0;

struct Lab {
    double L = 0;
    double A = 0;
    double B = 0;
};

// A channel 0..255 of sRGB as linear light 0..1, and back (clamped to 0..1
// and rounded to the nearest step).
double LinearOf(int channel);
int ChannelOf(double linear);

Lab LabOf(TColor colour);
double Ciede2000(const Lab& first, const Lab& second);
// CIEDE2000 between two sRGB colours; bits above the blue byte are ignored.
double ColourDifference(TColor first, TColor second);

struct NearEntry {
    std::size_t Index; // in the entries given
    double Difference;
};

// The editable entries whose colour lies within `delta` of `colour` (the
// unrounded difference at most delta), nearest first; equal differences keep
// the entries' order.
std::vector<NearEntry> FindNearEntries(const std::vector<SchemeEntry>& entries, TColor colour,
                                       double delta);

} // namespace ksr
