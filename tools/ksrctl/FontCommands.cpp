// The commands over a trading tool's font records, through the same record
// rules as the font group of KSR.exe: FF0 shown as face, style and size, and
// the six records written from a face, a style and a size in one write.
#include "base/Integers.h"
#include "Commands.h"
#include "CtlStrings.h"
#include "fonts/FontRecord.h"
#include "Ksrctl.h"
#include "live/ToolLayout.h"
#include "resources/Strings.h"
#include "settings/IniFile.h"

#include <algorithm>

namespace ksr::ctl {
namespace {

// KSR's notice, on one line for a terminal.
std::string Missing(const std::string& face) {
    std::string text = FormatStr(kStrFontMissing, face);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The installed faces as the font group lists them.
std::vector<std::string> FontList(const Context& ctx) {
    return FontListOf(ctx.Fonts.Fonts->ScreenFaceNames(), *ctx.Fonts.Fonts);
}

int FontShow(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const ProfileFile appcfg(ctx.Files, tool.ToolFolder + kAppcfgIni);
    // A value no record can hold tells a missing key from an empty one.
    const std::string missing = "\x01";
    std::vector<std::string> records;
    for (int n = 0; n < kFontRecordCount; ++n) {
        records.push_back(appcfg.ReadString(kFontSection, FontKey(n), missing));
    }
    const FontRecordReading reading =
        ReadFontRecord(records[0] == missing ? DefaultFontRecord() : records[0], ctx.Fonts.Ppi);
    const bool readable = reading.Fault == FontRecordFault::None;
    ctx.Line(std::string("face\t") + (readable ? reading.Shown.Face : "-"));
    ctx.Line("style\t" + (readable
                              ? std::string(reading.Shown.Bold ? kBoldStyleName : kRegularStyleName)
                              : std::string("-")));
    ctx.Line(std::string("size\t") + (readable ? std::to_string(reading.Shown.Size) : "-"));
    for (int n = 0; n < kFontRecordCount; ++n) {
        ctx.Line(FontKey(n) + "\t" + (records[n] == missing ? CtlStr(kCtlNoRecord) : records[n]));
    }
    if (!readable) {
        throw Failure(FormatCtlStr(kCtlRecordUnreadable, {kBaseFontKey}));
    }
    if (ctx.Fonts.Fonts) {
        const std::vector<std::string> list = FontList(ctx);
        if (std::find(list.begin(), list.end(), reading.Shown.Face) == list.end()) {
            ctx.Warn(Missing(reading.Shown.Face));
        }
    }
    return kExitOk;
}

// --size: a whole number the size buttons can hold.
std::int32_t SizeOption(const std::string& text) {
    const bool digits =
        !text.empty() && text.size() <= 2 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::int32_t size = digits ? std::stoi(text) : 0;
    if (size < kMinFontSize || size > kMaxFontSize) {
        throw UsageError(FormatCtlStr(kCtlBadSize, {text}));
    }
    return size;
}

int FontSet(const Context& ctx) {
    const auto option = [&](const char* name) -> const std::string* {
        auto found = ctx.FontOptions.find(name);
        return found != ctx.FontOptions.end() ? &found->second : nullptr;
    };
    const std::string* face = option("--face");
    const std::string* style = option("--style");
    const std::string* size = option("--size");
    if (!face && !style && !size) {
        throw UsageError(CtlStr(kCtlNoFontOption));
    }
    const std::string standard = kRegularStyleName;
    const std::string bold = kBoldStyleName;
    if (style && *style != standard && *style != bold) {
        throw UsageError(FormatCtlStr(kCtlBadStyle, {standard, bold, *style}));
    }
    const std::int32_t newSize = size ? SizeOption(*size) : 0;
    if (!ctx.Fonts.Fonts) {
        throw Failure(CtlStr(kCtlFontsOnWindows));
    }
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    IniFile appcfg(ctx.Files, tool.ToolFolder + kAppcfgIni, ctx.BackupMode,
                   ctx.CareFor(tool.ToolFolder + kAppcfgIni));
    const std::string base = appcfg.ReadString(kFontSection, kBaseFontKey, DefaultFontRecord());

    // What is not given stays as FF0 shows it, as in the font group; an
    // unreadable FF0 keeps the style and size it still holds.
    const FontRecordReading shown = ReadFontRecord(base, ctx.Fonts.Ppi);
    if (shown.Fault != FontRecordFault::None && !face) {
        throw Failure(FormatCtlStr(kCtlFaceNeeded, {kBaseFontKey}));
    }
    FontChoice choice = shown.Shown;
    if (face) {
        choice.Face = *face;
    }
    if (style) {
        choice.Bold = *style == bold;
    }
    if (size) {
        choice.Size = newSize;
    }

    // Only a face of the list, spelt as listed: KSR finds FF0's face in its
    // list byte for byte.
    const std::vector<std::string> list = FontList(ctx);
    if (choice.Face == kDefaultFaceEntry ||
        std::find(list.begin(), list.end(), choice.Face) == list.end()) {
        std::string text = Missing(choice.Face);
        const auto other = std::find_if(list.begin(), list.end(), [&](const std::string& name) {
            return name != kDefaultFaceEntry && SameFaceName(name, choice.Face);
        });
        if (other != list.end()) {
            text += FormatCtlStr(kCtlDidYouMean, {*other});
        }
        throw Failure(text);
    }
    const std::optional<LogicalFont> source =
        RecordSource(ctx.Fonts.Fonts->FamilyFonts(choice.Face));
    if (!source) {
        throw Failure(Missing(choice.Face));
    }
    try {
        appcfg.WriteStrings(kFontSection, BuildFontRecords(base, *source, choice, ctx.Fonts.Ppi));
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
    WarnRelease(ctx, appcfg);
    return kExitOk;
}

} // namespace

std::vector<Command> FontCommands() {
    return {
        {"font", "show", "font show TOOLFOLDER", 1, 1, false, false, kCtlHelpFontShow, FontShow},
        {"font", "set",
         std::string("font set TOOLFOLDER [--face F] [--style ") + kRegularStyleName + "|" +
             kBoldStyleName + "] [--size N] [--backup-mode N]",
         1, 1, true, false, kCtlHelpFontSet, FontSet, true},
    };
}

} // namespace ksr::ctl
