/*
 * Judges pairs of scheme entries and writes their figures, all without state. JudgePair finds both
 * entries and takes one of two ways: a text pair goes through luminance to a contrast ratio, any
 * other pair is simulated in each vision and measured by colour difference. The verdicts are drawn
 * from the unrounded numbers, and the figure texts use the same limits so that the two agree.
 */
#include "colors/Readability.h"

#include "base/Sjis.h"
#include "colors/ColourDifference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ksr {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The model's published matrices for severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix kTritanopia = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

const Matrix* MatrixOf(Vision vision) {
    switch (vision) {
    case Vision::Protan:
        return &kProtanopia;
    case Vision::Deutan:
        return &kDeuteranopia;
    case Vision::Tritan:
        return &kTritanopia;
    case Vision::Normal:
        break;
    }
    return nullptr;
}

// The result points into `entries`, so it holds only as long as that vector is left unchanged.
const SchemeEntry* EntryOf(const std::vector<SchemeEntry>& entries, const std::string& key) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const SchemeEntry& e) { return SameText(e.Key, key); });
    return found == entries.end() ? nullptr : &*found;
}

// Rounds as usual, then steps one unit down when rounding alone would carry the value up to an
// edge. With 4.499, two decimals and the edge 4.5, units is 450 and the edge 450 too, so 449 / 100
// is shown. A value at or over the edge keeps its rounding.
std::string FigureText(double value, int decimals, std::initializer_list<double> edges) {
    const double scale = std::pow(10.0, decimals);
    double shown = value;
    for (const double edge : edges) {
        const double units = std::round(value * scale);
        if (value < edge && units >= std::round(edge * scale)) {
            shown = (units - 1) / scale;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, shown);
    return text;
}

} // namespace

// Takes real RGB values: a system colour has to be resolved by the caller first, as its channels
// mean nothing here.
TColor SimulateVision(TColor colour, Vision vision) {
    const Matrix* matrix = MatrixOf(vision);
    if (matrix == nullptr) {
        return Rgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    }
    const double rgb[3] = {LinearOf(RedOf(colour)), LinearOf(GreenOf(colour)),
                           LinearOf(BlueOf(colour))};
    int seen[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::array<double, 3>& row = (*matrix)[i];
        // Each matrix row sums to 1 within rounding, so greys stay grey. Single weights can still
        // lead out of 0..1: pure red gives 1.2555 in the first row of kTritanopia, which is why
        // the result has to be clamped.
        seen[i] = ChannelOf(row[0] * rgb[0] + row[1] * rgb[1] + row[2] * rgb[2]);
    }
    return Rgb(seen[0], seen[1], seen[2]);
}

double RelativeLuminance(TColor colour) {
    // WCAG's threshold 0.03928 and sRGB's 0.04045 pick the same side for
    // every 8-bit value, so the one conversion serves both.
    return 0.2126 * LinearOf(RedOf(colour)) + 0.7152 * LinearOf(GreenOf(colour)) +
           0.0722 * LinearOf(BlueOf(colour));
}

double ContrastRatio(TColor first, TColor second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black. White on black gives 1.05 / 0.05 = 21, two
    // equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Verdict TextVerdict(double ratio) {
    return ratio >= kGoodContrast   ? Verdict::Good
           : ratio >= kWeakContrast ? Verdict::Weak
                                    : Verdict::Poor;
}

std::array<double, 4> ApartDifferences(TColor first, TColor second) {
    std::array<double, 4> differences{};
    for (std::size_t i = 0; i < kVisions.size(); ++i) {
        // Slot i belongs to kVisions[i]; the page picks the vision's name by the same index.
        differences[i] = ColourDifference(SimulateVision(first, kVisions[i]),
                                          SimulateVision(second, kVisions[i]));
    }
    return differences;
}

Verdict ApartVerdict(const std::array<double, 4>& differences) {
    // One vision is enough to fail a pair: 45, 12, 9.96 and 30 make it poor, and DifferenceText
    // shows 9.9 for the third, not 10.0.
    const double smallest = *std::min_element(differences.begin(), differences.end());
    return smallest >= kGoodApart   ? Verdict::Good
           : smallest >= kWeakApart ? Verdict::Weak
                                    : Verdict::Poor;
}

std::string RatioText(double ratio) {
    return FigureText(ratio, 2, {kWeakContrast, kGoodContrast});
}

std::string DifferenceText(double difference) {
    return FigureText(difference, 1, {kWeakApart, kGoodApart});
}

std::optional<JudgedPair> JudgePair(const ColourPair& pair,
                                    const std::vector<SchemeEntry>& entries) {
    const SchemeEntry* first = EntryOf(entries, pair.First);
    const SchemeEntry* second = EntryOf(entries, pair.Second);
    if (first == nullptr || second == nullptr || !first->Editable() || !second->Editable()) {
        return std::nullopt;
    }
    // Only the figures of the pair's own kind are filled in; the others stay zero, so a reader has
    // to look at Kind first.
    JudgedPair judged;
    judged.First = first->Colour;
    judged.Second = second->Colour;
    if (pair.Kind == PairKind::Text) {
        judged.Ratio = ContrastRatio(judged.First, judged.Second);
        judged.Result = TextVerdict(judged.Ratio);
    } else {
        judged.Differences = ApartDifferences(judged.First, judged.Second);
        judged.Result = ApartVerdict(judged.Differences);
    }
    return judged;
}

} // namespace ksr
