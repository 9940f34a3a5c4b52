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
#include "Ksrctl.h"

#include <cstdio>
#include <limits>
#include <optional>

namespace ksr::ctl {
namespace {

TColor ColourArgument(const std::string& text) {
    const std::optional<TColor> colour = ParseColourCode(text);
    if (!colour) {
        throw UsageError("色として読めません: " + text +
                         " (#RGB、#RRGGBB、R,G,B、RGB(R,G,B) のどれかの形で、それぞれ 0 から 255)");
    }
    return *colour;
}

// A decimal number as people type it: digits, then a point and digits. The
// C library's readings would also take signs, exponents, "inf" and the
// locale's decimal comma.
std::optional<double> DecimalNumber(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digitsOnly = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digitsOnly(whole) || (point != std::string::npos && !digitsOnly(fraction))) {
        return std::nullopt;
    }
    double value = 0;
    for (const char c : whole) {
        value = value * 10 + (c - '0');
    }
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
    std::size_t Max = std::numeric_limits<std::size_t>::max();
};

NearLimits NearLimitsOf(const Context& ctx) {
    NearLimits limits;
    if (const auto delta = ctx.NearOptions.find("--delta"); delta != ctx.NearOptions.end()) {
        const std::optional<double> value = DecimalNumber(delta->second);
        if (!value) {
            throw UsageError("--delta は 0 以上の数です (例: 6 や 2.5): " + delta->second);
        }
        limits.Delta = *value;
    }
    if (const auto max = ctx.NearOptions.find("--max"); max != ctx.NearOptions.end()) {
        const std::string& text = max->second;
        const bool digits = !text.empty() && text.size() <= 9 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoul(text) == 0) {
            throw UsageError("--max は 1 以上の整数です: " + text);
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

int ColourCode(const Context& ctx) {
    const TColor colour = ColourArgument(ctx.Args[0]);
    char value[16];
    std::snprintf(value, sizeof value, "0x%08X", static_cast<unsigned>(colour));
    ctx.Line(FormatColourCode(colour, CodeFormat::Hex));
    ctx.Line(FormatColourCode(colour, CodeFormat::Decimal));
    ctx.Line(value);
    return kExitOk;
}

int ColourSimulate(const Context& ctx) {
    const std::string& kind = ctx.Args[0];
    const Vision vision = kind == "protan"   ? Vision::Protan
                          : kind == "deutan" ? Vision::Deutan
                          : kind == "tritan" ? Vision::Tritan
                                             : Vision::Normal;
    if (vision == Vision::Normal) {
        throw UsageError("見え方は protan、deutan、tritan のどれかです: " + kind);
    }
    ctx.Line(ColourText(SimulateVision(ColourArgument(ctx.Args[1]), vision)));
    return kExitOk;
}

int SchemeNear(const Context& ctx) {
    // The colour is the last word; a FILE may stand between.
    const TColor colour = ColourArgument(ctx.Args.back());
    const NearLimits limits = NearLimitsOf(ctx);
    const std::optional<std::string> file =
        ctx.Args.size() > 2 ? std::optional<std::string>(ctx.Args[1]) : std::nullopt;
    const SchemeOnDisk scheme = ReadScheme(ctx, ctx.Args[0], file);
    std::vector<NearEntry> found = FindNearEntries(scheme.Entries, colour, limits.Delta);
    if (found.size() > limits.Max) {
        found.resize(limits.Max);
    }
    for (const NearEntry& near : found) {
        const SchemeEntry& entry = scheme.Entries[near.Index];
        ctx.Line(entry.Key + "\t" + ColourText(entry.Colour) + "\t" + Fixed(near.Difference, 2));
    }
    return kExitOk;
}

int SchemeContrast(const Context& ctx) {
    const std::optional<std::string> file =
        ctx.Args.size() > 1 ? std::optional<std::string>(ctx.Args[1]) : std::nullopt;
    const SchemeOnDisk scheme = ReadScheme(ctx, ctx.Args[0], file);
    if (!scheme.Described) {
        throw Failure("説明ファイルを読めません (組になる項目はそこに書かれています): " +
                      (scheme.DescriptionPath.empty() ? "CLRINFO." + scheme.Tool.ToolModule
                                                      : scheme.DescriptionPath));
    }
    const ColourPairs pairs = ReadColourPairs(scheme.Descriptions);
    if (!pairs.BadLines.empty()) {
        std::string lines;
        for (const std::string& line : pairs.BadLines) {
            lines += (lines.empty() ? "" : ", ") + line;
        }
        ctx.Warn(scheme.DescriptionPath + " の [" + kPairsSection +
                 "] の読めない行を飛ばしました: " + lines);
    }
    for (const ColourPair& pair : pairs.Pairs) {
        const std::optional<JudgedPair> judged = JudgePair(pair, scheme.Entries);
        if (!judged) {
            ctx.Warn(pair.Name + " を判定できません (" + pair.First + " か " + pair.Second +
                     " が配色にないか、変更不可の項目です)");
            continue;
        }
        std::string measure;
        if (pair.Kind == PairKind::Text) {
            measure = "text\t" + Fixed(judged->Ratio, 2);
        } else {
            measure = "apart\t";
            for (std::size_t i = 0; i < judged->Differences.size(); ++i) {
                measure += (i == 0 ? "" : ",") + Fixed(judged->Differences[i], 1);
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
                 "配色ファイル FILE (省略するといま使われている配色) の色の項目のうち、色 COLOUR\n"
                 "との色差 (CIEDE2000) が D (既定 6.0) 以下のものを、近い順に 1 行に 1 つずつ、\n"
                 "キー、色 (R,G,B)、色差 (小数 2 桁) の順にタブで区切って表示します。色差が\n"
                 "同じなら、ファイルの並び順です。--max N で表示する数を N までにします。\n"
                 "近い項目がなければ何も表示しません (終了コード 0)。COLOUR の形は colour code\n"
                 "と同じです。変更不可の項目は探しません。\n",
                 SchemeNear};
    near.TakesNearOptions = true;
    return {
        near,
        {"scheme", "contrast", "scheme contrast TOOLFOLDER [FILE]", 1, 2, false, false,
         "配色ファイル FILE (省略するといま使われている配色) の見やすさを、説明ファイル\n"
         "CLRINFO.<エディション名> の [PAIRS] にある組ごとに、ファイルの並び順に 1 行ずつ\n"
         "タブで区切って表示します:\n"
         "  Pnnn  キー1  キー2  text   コントラスト比       判定\n"
         "  Pnnn  キー1  キー2  apart  色差,1 型,2 型,3 型  判定\n"
         "text の組 (キー1 の文字をキー2 の上で読む) はコントラスト比 (WCAG 2.x、小数 2 桁)\n"
         "で、4.5 以上 good、3 以上 weak、3 未満 poor です。apart の組 (見分ける 2 色) は\n"
         "色差 (CIEDE2000、小数 1 桁) を、通常の見え方と、1 型 (protan)、2 型 (deutan)、\n"
         "3 型 (tritan) の色覚の見え方で示し、いちばん小さい値で、20 以上 good、10 以上\n"
         "weak、10 未満 poor です。判定は丸める前の値で行います。\n"
         "読めない行や、配色にない項目の組は飛ばして、エラー出力に書きます。\n"
         "説明ファイルがなければエラー (終了コード 1) です。\n",
         SchemeContrast},
        {"colour", "code", "colour code COLOUR", 1, 1, false, false,
         "色 COLOUR を、#RRGGBB、R,G,B、色の値 0x00BBGGRR (赤がいちばん下のバイト) の\n"
         "順に 1 行に 1 つずつ表示します。COLOUR は #RGB、#RRGGBB、R,G,B、RGB(R,G,B) の\n"
         "どれかの形で、大文字でも小文字でも、空白があってもかまいません (数の中を除く)。\n"
         "R、G、B は 0 から 255 の 10 進数です。0x の形や全角の数字は使えません。\n",
         ColourCode},
        {"colour", "simulate", "colour simulate protan|deutan|tritan COLOUR", 2, 2, false, false,
         "色 COLOUR が、1 型 (protan)、2 型 (deutan)、3 型 (tritan) の 2 色覚の人にどう\n"
         "見えるかを R,G,B で表示します (Machado、Oliveira、Fernandes 2009 の重さ 1.0 の\n"
         "模型を線形の RGB にかけ、0 から 1 に収めて sRGB に戻し、整数に丸めます)。\n"
         "COLOUR の形は colour code と同じです。\n",
         ColourSimulate},
    };
}

} // namespace ksr::ctl
