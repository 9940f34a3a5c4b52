#include "colors/ColourDifference.h"

#include <algorithm>
#include <cmath>

namespace ksr {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Linear sRGB to XYZ: the standard's primaries, each scaled so that full
// white gives the D65 white below exactly (each row sums to its component),
// so that every grey has a* = b* = 0.
constexpr double kRgbToXyz[3][3] = {
    {0.4124564391, 0.3575760776, 0.1804374833},
    {0.2126728514, 0.7151521553, 0.0721749933},
    {0.0193338956, 0.1191920259, 0.9503040785},
};
constexpr double kWhite[3] = {0.95047, 1.0, 1.08883};
// The CIE's exact forms of the CIELAB constants.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double LabF(double t) {
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// The hue angle in degrees, 0 <= h < 360; 0 for a colour without hue.
double HueOf(double a, double b) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double h = std::atan2(b, a) * 180.0 / kPi;
    return h < 0 ? h + 360.0 : h;
}

} // namespace

double LinearOf(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int ChannelOf(double linear) {
    const double l = std::clamp(linear, 0.0, 1.0);
    const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
}

Lab LabOf(TColor colour) {
    const double rgb[3] = {LinearOf(RedOf(colour)), LinearOf(GreenOf(colour)),
                           LinearOf(BlueOf(colour))};
    double f[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double xyz =
            kRgbToXyz[i][0] * rgb[0] + kRgbToXyz[i][1] * rgb[1] + kRgbToXyz[i][2] * rgb[2];
        f[i] = LabF(xyz / kWhite[i]);
    }
    return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

double Ciede2000(const Lab& first, const Lab& second) {
    const double pow25To7 = 6103515625.0; // 25^7
    // a* is stretched near the neutral axis, where CIELAB exaggerates hue.
    const double meanC = (std::hypot(first.A, first.B) + std::hypot(second.A, second.B)) / 2.0;
    const double meanC7 = std::pow(meanC, 7);
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + pow25To7)));
    const double a1 = (1.0 + g) * first.A;
    const double a2 = (1.0 + g) * second.A;
    const double c1 = std::hypot(a1, first.B);
    const double c2 = std::hypot(a2, second.B);
    const double h1 = HueOf(a1, first.B);
    const double h2 = HueOf(a2, second.B);

    const double dL = second.L - first.L;
    const double dC = c2 - c1;
    // Hue differences and means go the short way round the circle; with a
    // colour of no chroma the hue does not count.
    const bool hueless = c1 * c2 == 0;
    double dh = h2 - h1;
    if (hueless) {
        dh = 0;
    } else if (dh > 180.0) {
        dh -= 360.0;
    } else if (dh < -180.0) {
        dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));

    const double meanL = (first.L + second.L) / 2.0;
    const double meanCp = (c1 + c2) / 2.0;
    double meanH = h1 + h2;
    if (!hueless) {
        if (std::abs(h1 - h2) <= 180.0) {
            meanH /= 2.0;
        } else {
            meanH = meanH < 360.0 ? (meanH + 360.0) / 2.0 : (meanH - 360.0) / 2.0;
        }
    }
    const double t =
        1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
        0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    const double meanL50 = (meanL - 50.0) * (meanL - 50.0);
    const double sL = 1.0 + 0.015 * meanL50 / std::sqrt(20.0 + meanL50);
    const double sC = 1.0 + 0.045 * meanCp;
    const double sH = 1.0 + 0.015 * meanCp * t;
    // The blue region's rotation term.
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rC = 2.0 * std::sqrt(meanCp7 / (meanCp7 + pow25To7));
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;

    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double ColourDifference(TColor first, TColor second) {
    return Ciede2000(LabOf(first), LabOf(second));
}

std::vector<NearEntry> FindNearEntries(const std::vector<SchemeEntry>& entries, TColor colour,
                                       double delta) {
    const Lab target = LabOf(colour);
    std::vector<NearEntry> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Editable()) {
            continue;
        }
        const double difference = Ciede2000(target, LabOf(entries[i].Colour));
        if (difference <= delta) {
            found.push_back({i, difference});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const NearEntry& x, const NearEntry& y) {
        return x.Difference < y.Difference;
    });
    return found;
}

} // namespace ksr
