// The commands over colours themselves and over how a scheme's colours read,
// through the same code as the colour group of KSR.exe: colour codes, the
// simulated colour visions, the near-match find and the pairs of the
// description files.
#include "colors/ColorFile.h"
#include "colors/ColourCode.h"
#include "colors/ColourDifference.h"
#include "colors/ColourPairs.h"
#include "colors/Readability.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "Ksrctl.h"

#include <cstdio>
#include <limits>
#include <optional>

namespace ksr::ctl {
namespace {

// Turns a colour that ParseColourCode cannot read into a UsageError, so a mistyped colour counts
// as a wrong command line (exit 2) and not as failed work (exit 1). Callers can use the result
// without a check of their own.
TColor ColourArgument(const std::string& text) {
    const std::optional<TColor> colour = ParseColourCode(text);
    if (!colour) {
        throw UsageError(FormatCtlStr(kCtlBadColour, {text}));
    }
    return *colour;
}

// A decimal number as people type it: digits, then a point and digits. The
// C library's readings would also take signs, exponents, "inf" and the
// locale's decimal comma.
std::optional<double> DecimalNumber(const std::string& text) {
    // Without a point, find gives npos and substr(0, npos) is the whole text. With several, only
    // the first splits: "1.2.3" leaves "2.3" as the fraction, which the digit test then refuses
    // because of its point.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digitsOnly = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    // A point needs digits on both sides, so ".5" and "5." are refused while "6" and "2.5" pass.
    // An empty text fails on the whole part.
    if (!digitsOnly(whole) || (point != std::string::npos && !digitsOnly(fraction))) {
        return std::nullopt;
    }
    double value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
    }
    // Each fraction digit weighs a tenth of the one before. For "2.5" the loop above leaves 2,
    // scale becomes 0.1, and 5 * 0.1 brings the value to 2.5.
    double scale = 1;
    for (const char c : fraction) {
        scale /= 10;
        value += (c - '0') * scale;
    }
    return value;
}

// The options of scheme near: the largest difference listed and how many
// entries at most (none: all).
struct NearLimits {
    double Delta = kDefaultNearDelta;
    // The largest size_t stands for "no limit": no list can be longer, so SchemeNear needs no
    // separate case for a missing --max.
    std::size_t Max = std::numeric_limits<std::size_t>::max();
};

NearLimits NearLimitsOf(const Context& ctx) {
    NearLimits limits;
    if (const auto delta = ctx.NearOptions.find("--delta"); delta != ctx.NearOptions.end()) {
        const std::optional<double> value = DecimalNumber(delta->second);
        if (!value) {
            throw UsageError(FormatCtlStr(kCtlBadDelta, {delta->second}));
        }
        limits.Delta = *value;
    }
    if (const auto max = ctx.NearOptions.find("--max"); max != ctx.NearOptions.end()) {
        const std::string& text = max->second;
        // Nine digits at most keeps std::stoul in range even where unsigned long has 32 bits
        // (999,999,999 fits). A longer text could make it throw std::out_of_range, which would not
        // be reported as a usage error.
        const bool digits = !text.empty() && text.size() <= 9 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        // The digit test must come first: std::stoul throws on a text without digits. Zero is
        // refused as well, in forms such as "000" too.
        if (!digits || std::stoul(text) == 0) {
            throw UsageError(FormatCtlStr(kCtlBadMax, {text}));
        }
        limits.Max = std::stoul(text);
    }
    return limits;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Poor leaves the switch for the last return, so the function gives a word on every path.
const char* VerdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Good:
        return "good";
    case Verdict::Weak:
        return "weak";
    case Verdict::Poor:
        break;
    }
    return "poor";
}

// Prints the one colour in three notations, a line each. Pure red comes out as #FF0000, then
// 255,0,0, then 0x000000FF, because the value keeps red in its lowest byte.
int ColourCode(const Context& ctx) {
    const TColor colour = ColourArgument(ctx.Args[0]);
    // The text takes 11 bytes: "0x", eight hex digits and the closing NUL.
    char value[16];
    std::snprintf(value, sizeof value, "0x%08X", static_cast<unsigned>(colour));
    ctx.Line(FormatColourCode(colour, CodeFormat::Hex));
    ctx.Line(FormatColourCode(colour, CodeFormat::Decimal));
    ctx.Line(value);
    return kExitOk;
}

// Uses Vision::Normal as the mark of an unknown word, since simulating normal vision is not
// offered. The comparison is exact, so "Protan" is refused. The word is checked before the colour
// is parsed, so when both are wrong the message is about the word.
int ColourSimulate(const Context& ctx) {
    const std::string& kind = ctx.Args[0];
    const Vision vision = kind == "protan"   ? Vision::Protan
                          : kind == "deutan" ? Vision::Deutan
                          : kind == "tritan" ? Vision::Tritan
                                             : Vision::Normal;
    if (vision == Vision::Normal) {
        throw UsageError(FormatCtlStr(kCtlBadVision, {kind}));
    }
    ctx.Line(ColourText(SimulateVision(ColourArgument(ctx.Args[1]), vision)));
    return kExitOk;
}

int SchemeNear(const Context& ctx) {
    // The colour is the last word; a FILE may stand between.
    const TColor colour = ColourArgument(ctx.Args.back());
    // The colour and the options are checked before the scheme is read, so a wrong command line is
    // reported as such even when the folder or file is wrong too.
    const NearLimits limits = NearLimitsOf(ctx);
    // Two arguments are TOOLFOLDER COLOUR and three are TOOLFOLDER FILE COLOUR. Without FILE,
    // ReadScheme is left to take the active scheme.
    const std::optional<std::string> file =
        ctx.Args.size() > 2 ? std::optional<std::string>(ctx.Args[1]) : std::nullopt;
    const SchemeOnDisk scheme = ReadScheme(ctx, ctx.Args[0], file);
    std::vector<NearEntry> found = FindNearEntries(scheme.Entries, colour, limits.Delta);
    // Cuts from the end, so what stays is the front of the list in the order FindNearEntries gave
    // it, nearest first.
    if (found.size() > limits.Max) {
        found.resize(limits.Max);
    }
    for (const NearEntry& near : found) {
        // Index counts within the very vector handed to FindNearEntries, so scheme.Entries must
        // not be reordered or filtered between the search and this loop.
        const SchemeEntry& entry = scheme.Entries[near.Index];
        ctx.Line(entry.Key + "\t" + ColourText(entry.Colour) + "\t" + Fixed(near.Difference, 2));
    }
    return kExitOk;
}

// Judges each pair listed in the description file against the scheme's colours. Unreadable lines
// and pairs that cannot be judged only cause warnings, and the exit code stays 0 even when
// verdicts are poor.
int SchemeContrast(const Context& ctx) {
    const std::optional<std::string> file =
        ctx.Args.size() > 1 ? std::optional<std::string>(ctx.Args[1]) : std::nullopt;
    const SchemeOnDisk scheme = ReadScheme(ctx, ctx.Args[0], file);
    // The pairs live in the description file, so without it there is nothing to judge. When
    // ksrctl's folder is unknown the path is empty, and the message names the file by the
    // edition's module instead.
    if (!scheme.Described) {
        throw Failure(FormatCtlStr(kCtlNoDescriptions, {scheme.DescriptionPath.empty()
                                                            ? "CLRINFO." + scheme.Tool.ToolModule
                                                            : scheme.DescriptionPath}));
    }
    const ColourPairs pairs = ReadColourPairs(scheme.Descriptions);
    if (!pairs.BadLines.empty()) {
        std::string lines;
        for (const std::string& line : pairs.BadLines) {
            lines += (lines.empty() ? "" : ", ") + line;
        }
        ctx.Warn(
            FormatCtlStr(kCtlPairLinesSkipped, {scheme.DescriptionPath, kPairsSection, lines}));
    }
    for (const ColourPair& pair : pairs.Pairs) {
        const std::optional<JudgedPair> judged = JudgePair(pair, scheme.Entries);
        // No result means that an entry of the pair is absent from the scheme or not editable.
        // Only this pair is dropped.
        if (!judged) {
            ctx.Warn(FormatCtlStr(kCtlPairNotJudged, {pair.Name, pair.First, pair.Second}));
            continue;
        }
        std::string measure;
        if (pair.Kind == PairKind::Text) {
            measure = "text\t" + RatioText(judged->Ratio);
        } else {
            measure = "apart\t";
            // The differences share one tab-separated field, joined by commas, so the verdict
            // stays in the fifth column for both kinds of pair.
            for (std::size_t i = 0; i < judged->Differences.size(); ++i) {
                measure += (i == 0 ? "" : ",") + DifferenceText(judged->Differences[i]);
            }
        }
        ctx.Line(pair.Name + "\t" + pair.First + "\t" + pair.Second + "\t" + measure + "\t" +
                 VerdictWord(judged->Result));
    }
    return kExitOk;
}

} // namespace

std::vector<Command> ColourCommands() {
    Command near{"scheme",
                 "near",
                 "scheme near TOOLFOLDER [FILE] COLOUR [--delta D] [--max N]",
                 2,
                 3,
                 false,
                 false,
                 kCtlHelpSchemeNear,
                 SchemeNear};
    // Set by name because the flag is the last member of Command: giving it in the braces would
    // mean spelling out each defaulted flag before it.
    near.TakesNearOptions = true;
    return {
        near,
        {"scheme", "contrast", "scheme contrast TOOLFOLDER [FILE]", 1, 2, false, false,
         kCtlHelpSchemeContrast, SchemeContrast},
        {"colour", "code", "colour code COLOUR", 1, 1, false, false, kCtlHelpColourCode,
         ColourCode},
        {"colour", "simulate", "colour simulate protan|deutan|tritan COLOUR", 2, 2, false, false,
         kCtlHelpColourSimulate, ColourSimulate},
    };
}

} // namespace ksr::ctl
