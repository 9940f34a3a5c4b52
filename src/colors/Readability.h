#pragma once
// How well the colours of a scheme read: the contrast of text on its
// background (WCAG 2.x), and how far apart two colours stay for people with
// colour-vision deficiencies, simulated as Machado, Oliveira and Fernandes
// (2009) model them at full severity.
#include "base/Colour.h"
#include "colors/ColourPairs.h"
#include "colors/SchemeEntries.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ksr {

enum class Vision { Normal, Protan, Deutan, Tritan };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protan, Vision::Deutan,
                                                   Vision::Tritan};

// The colour as that vision sees it: the model applied to linear RGB,
// clamped to 0..1, back to sRGB and rounded. Normal vision keeps it.
TColor SimulateVision(TColor colour, Vision vision);

// WCAG 2.x: relative luminance 0..1, and the contrast ratio 1..21 of two
// colours in either order, (lighter + 0.05) / (darker + 0.05).
double RelativeLuminance(TColor colour);
double ContrastRatio(TColor first, TColor second);

enum class Verdict { Good, Weak, Poor };

// Text: 4.5 and over good, 3 to 4.5 weak, below 3 poor, on the unrounded
// ratio (as WCAG counts 4.499 as below 4.5).
inline constexpr double kGoodContrast = 4.5;
inline constexpr double kWeakContrast = 3.0;
Verdict TextVerdict(double ratio);

// Colours to tell apart: the CIEDE2000 difference in each vision of
// kVisions, each simulated colour rounded as it would be shown; judged on the
// smallest: 20 and over good, 10 to 20 weak, below 10 poor.
inline constexpr double kGoodApart = 20.0;
inline constexpr double kWeakApart = 10.0;
std::array<double, 4> ApartDifferences(TColor first, TColor second);
Verdict ApartVerdict(const std::array<double, 4>& differences);

// The figures as people read them: the ratio to two decimals, a difference
// to one, rounded; but a figure below an edge of the verdicts is never shown
// at it (4.499 is 4.49, not 4.50), so that it agrees with its verdict.
std::string RatioText(double ratio);
std::string DifferenceText(double difference);

struct JudgedPair {
    TColor First = 0;
    TColor Second = 0;
    double Ratio = 0;                    // text pairs
    std::array<double, 4> Differences{}; // apart pairs, in the order of kVisions
    Verdict Result = Verdict::Poor;
};

// The pair judged on the scheme's entries (the first entry of each key, any
// case), or nullopt when either entry is missing or holds no colour.
std::optional<JudgedPair> JudgePair(const ColourPair& pair,
                                    const std::vector<SchemeEntry>& entries);

} // namespace ksr
