// The commands over a trading tool's font records, through the same record
// rules as the font group of KSR.exe: FF0 shown as face, style and size, and
// the six records written from a face, a style and a size in one write.
#include "base/Integers.h"
#include "live/ToolLayout.h"
#include "Commands.h"
#include "fonts/FontRecord.h"
#include "Ksrctl.h"
#include "resources/Strings.h"
#include "settings/IniFile.h"

#include <algorithm>

namespace ksr::ctl {
namespace {

constexpr const char* kStandard = "標準";
constexpr const char* kBold = "太字";
constexpr int kMinSize = 1;
constexpr int kMaxSize = 99;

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
    ctx.Line(std::string("style\t") + (readable ? (reading.Shown.Bold ? kBold : kStandard) : "-"));
    ctx.Line(std::string("size\t") + (readable ? std::to_string(reading.Shown.Size) : "-"));
    for (int n = 0; n < kFontRecordCount; ++n) {
        ctx.Line(FontKey(n) + "\t" + (records[n] == missing ? "(なし)" : records[n]));
    }
    if (!readable) {
        throw Failure(std::string(kBaseFontKey) +
                      " を読み込めません (14 個の項目と、数値の高さと太さが必要です)");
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
    if (size < kMinSize || size > kMaxSize) {
        throw UsageError("--size は 1 から 99 までの整数です: " + text);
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
        throw UsageError("--face、--style、--size の少なくとも 1 つを指定してください");
    }
    if (style && *style != kStandard && *style != kBold) {
        throw UsageError(std::string("--style は ") + kStandard + " か " + kBold +
                         " です: " + *style);
    }
    const std::int32_t newSize = size ? SizeOption(*size) : 0;
    if (!ctx.Fonts.Fonts) {
        throw Failure("font set はフォントの一覧を Windows から読みます。Windows 用の ksrctl.exe "
                      "で実行してください");
    }
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    IniFile appcfg(ctx.Files, tool.ToolFolder + kAppcfgIni, ctx.BackupMode,
                   ctx.CareFor(tool.ToolFolder + kAppcfgIni));
    const std::string base = appcfg.ReadString(kFontSection, kBaseFontKey, DefaultFontRecord());

    // What is not given stays as FF0 shows it, as in the font group; an
    // unreadable FF0 keeps the style and size it still holds.
    const FontRecordReading shown = ReadFontRecord(base, ctx.Fonts.Ppi);
    if (shown.Fault != FontRecordFault::None && !face) {
        throw Failure(std::string(kBaseFontKey) + " を読み込めないため、--face が必要です");
    }
    FontChoice choice = shown.Shown;
    if (face) {
        choice.Face = *face;
    }
    if (style) {
        choice.Bold = *style == kBold;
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
            text += " (" + *other + " のことですか)";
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
        {"font", "show", "font show TOOLFOLDER", 1, 1, false, false,
         "トレーディングツールのフォント (Appcfg.ini の [FONT] FF0) を、KSR のフォント欄と\n"
         "同じく、フォント名 (face)、スタイル (style: 標準 か 太字)、サイズ (size) で表示し、\n"
         "続けて 6 つのフォント設定 FF0 から FF5 をそのまま表示します (ないものは (なし))。\n"
         "FF0 がなければ既定の設定で表示します。サイズは画面の dpi で計算します (Windows\n"
         "以外では 96 dpi)。Windows では、FF0 のフォントがなければそのことも表示します。\n"
         "FF0 を読み込めないとき (項目が 14 個より少ない、高さか太さが数値でない) はエラー\n"
         "(終了コード 1) です。\n",
         FontShow},
        {"font", "set",
         "font set TOOLFOLDER [--face F] [--style 標準|太字] [--size N] [--backup-mode N]", 1, 1,
         true, false,
         "フォント名 F、スタイル (標準 か 太字)、サイズ N (1 から 99) から、KSR と同じく 6 つの\n"
         "フォント設定 FF0 から FF5 を作り、1 回の書き込みで Appcfg.ini に書きます (FF0 と FF1\n"
         "はサイズ N、FF2 と FF3 は N+1、FF4 と FF5 は N-1、奇数番は太字)。指定しなかったものは\n"
         "いまの FF0 のままです。F はフォント一覧にある名前 (大文字と小文字も同じ) でなければ\n"
         "なりません。フォント一覧は Windows から読むので、Windows 用の ksrctl.exe だけで\n"
         "使えます。Appcfg.ini のバックアップは ini set と同じです。動いているトレーディング\n"
         "ツールには知らせません (KSR.exe から変えると知らせます)。\n",
         FontSet, true},
    };
}

} // namespace ksr::ctl
