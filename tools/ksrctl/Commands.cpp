#include "Commands.h"

#include "base/Colour.h"
#include "base/Fields.h"
#include "base/IniText.h"
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/ParseCLRColor.h"
#include "Ksrctl.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace ksr::ctl {
namespace {

std::string TrimBlanks(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(" \t") - begin + 1));
}

// Names as the profile functions take them: spaces around them do not count.
std::string TrimSpaces(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// "R,G,B" with each part an integer 0..255 (blanks around a part allowed).
std::optional<TColor> ParseRgb(const std::string& text) {
    const std::vector<std::string> parts = SplitAt(text, ",");
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int value[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string part = TrimBlanks(parts[static_cast<std::size_t>(i)]);
        if (part.empty()) {
            return std::nullopt;
        }
        for (const char c : part) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value[i] = value[i] * 10 + (c - '0');
            if (value[i] > 255) {
                return std::nullopt;
            }
        }
    }
    return Rgb(value[0], value[1], value[2]);
}

// The engine's own checks on an empty text tell which name or value it would
// refuse, before any file is touched.
void CheckWritable(const std::string& section, const std::string& key, const std::string& value) {
    const auto refused = [](const std::string& s, const std::string& k, const std::string& v) {
        try {
            IniText().Set(s, k, v);
            return false;
        } catch (const IniSyntaxError&) {
            return true;
        }
    };
    if (refused(section, "K", "")) {
        throw UsageError("セクション名に使えない文字があります: [" + section + "]");
    }
    if (refused("S", key, "")) {
        throw UsageError("キー名として使えません: \"" + key + "\"");
    }
    if (refused("S", "K", value)) {
        throw UsageError("値に改行や NUL は使えません");
    }
}

// ---- files ---------------------------------------------------------------

std::string Reason(FileError error) {
    switch (error) {
    case FileError::NotFound:
        return " (ファイルがありません)";
    case FileError::PathNotFound:
        return " (フォルダーがありません)";
    case FileError::AccessDenied:
        return " (読み取り専用か、書き込みが許されていません)";
    case FileError::SharingViolation:
        return " (ほかのプロセスが使用中です)";
    case FileError::None:
    case FileError::Other:
        break;
    }
    return "";
}

enum class FileState { Readable, Missing, Unreadable };

FileState StateOf(FilePort& files, const std::string& path) {
    const FileRead read = files.ReadWholeFile(path);
    if (read.Ok()) {
        return FileState::Readable;
    }
    if (read.Error == FileError::NotFound || read.Error == FileError::PathNotFound) {
        return FileState::Missing;
    }
    return FileState::Unreadable;
}

// A file that a read command needs: missing or unreadable is a failure.
void RequireReadableFile(FilePort& files, const std::string& path) {
    switch (StateOf(files, path)) {
    case FileState::Readable:
        return;
    case FileState::Missing:
        throw Failure("ファイルがありません: " + path);
    case FileState::Unreadable:
        throw Failure("ファイルを読めません: " + path);
    }
}

// Whether a lookup of the name finds something: the listed names are the
// found ones, compared as the engine compares them.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    const std::string wanted = TrimSpaces(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameText(n, wanted); });
}

// The program takes as a colour entry every key of [COLORS] that begins with
// "COLOR" in any case; it never writes another.
bool IsColourEntryKey(const std::string& key) {
    const std::string name = TrimSpaces(key);
    return name.size() >= 5 && SameText(std::string_view(name).substr(0, 5), "COLOR");
}

// The program carries on without a backup when the snapshot cannot be made;
// so does the tool, but it says so. A file that did not exist has nothing to
// back up, and mode 0 wants none.
void WarnWithoutSnapshot(const Context& ctx, const IniFile& file, bool existed) {
    if (existed && !file.SnapshotReady() && file.BackupMode() != 0) {
        ctx.Warn("バックアップファイルを作成できません: " + file.FileName());
    }
}

[[noreturn]] void RefuseWrite(const IniWriteError& error) {
    throw Failure(error.what() + Reason(error.Error()));
}

// ---- commands --------------------------------------------------------------

// The value as the program reads it (ProfileFile cuts it at 2,047 bytes), or
// with --full the whole of it, by the same rules otherwise.
std::string ReadValue(const Context& ctx, const ProfileFile& profile, const std::string& section,
                      const std::string& key, const std::string& defaultValue) {
    if (!ctx.Full) {
        return profile.ReadString(section, key, defaultValue);
    }
    const FileRead read = ctx.Files.ReadWholeFile(profile.FileName());
    const std::optional<std::string> value =
        read.Ok() ? IniText(read.Bytes).Value(section, key) : std::nullopt;
    if (value) {
        return *value;
    }
    // The profile functions drop the default's trailing spaces.
    const std::size_t end = defaultValue.find_last_not_of(' ');
    return defaultValue.substr(0, end == std::string::npos ? 0 : end + 1);
}

int IniGet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    const std::string& key = ctx.Args[2];
    const bool hasDefault = ctx.Args.size() > 3;
    const std::string defaultValue = hasDefault ? ctx.Args[3] : "";
    const ProfileFile profile(ctx.Files, file);
    switch (StateOf(ctx.Files, file)) {
    case FileState::Readable:
        break;
    case FileState::Missing:
        // A profile read of a missing file gives the default.
        if (!hasDefault) {
            throw Failure("ファイルがありません: " + file);
        }
        ctx.Line(ReadValue(ctx, profile, section, key, defaultValue));
        return kExitOk;
    case FileState::Unreadable:
        throw Failure("ファイルを読めません: " + file);
    }
    if (!hasDefault && !Contains(profile.ReadSection(section), key)) {
        throw Failure("キーがありません: [" + section + "] " + key);
    }
    ctx.Line(ReadValue(ctx, profile, section, key, defaultValue));
    return kExitOk;
}

int IniSet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    const std::string& key = ctx.Args[2];
    const std::string& value = ctx.Args[3];
    CheckWritable(section, key, value);
    const bool existed = ctx.Files.FileExists(file);
    IniFile ini(ctx.Files, file, ctx.BackupMode, ctx.CareFor(file));
    WarnWithoutSnapshot(ctx, ini, existed);
    WarnUnrecorded(ctx, ini);
    try {
        ini.WriteString(section, key, value);
    } catch (const IniWriteError& error) {
        RefuseWrite(error);
    }
    WarnRelease(ctx, ini);
    return kExitOk;
}

int IniKeys(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    RequireReadableFile(ctx.Files, file);
    const ProfileFile profile(ctx.Files, file);
    if (!Contains(profile.ReadSections(), section)) {
        throw Failure("セクションがありません: [" + section + "]");
    }
    for (const std::string& key : profile.ReadSection(section)) {
        ctx.Line(key);
    }
    return kExitOk;
}

int IniSections(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    RequireReadableFile(ctx.Files, file);
    for (const std::string& section : ProfileFile(ctx.Files, file).ReadSections()) {
        ctx.Line(section);
    }
    return kExitOk;
}

int ClrList(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    RequireReadableFile(ctx.Files, file);
    // A plain reader: listing must not leave a snapshot behind, even briefly.
    const ProfileFile scheme(ctx.Files, file);
    if (!Contains(scheme.ReadSections(), kColorsSection)) {
        throw Failure(std::string("セクションがありません: [") + kColorsSection + "]");
    }
    for (const std::string& entry : scheme.ReadSectionValues(kColorsSection)) {
        const std::size_t eq = entry.find('=');
        const std::string key = entry.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
        const TColor colour = IsColourEntryKey(key) ? ParseCLRColor(SplitFields(value)) : kNoColour;
        ctx.Line(key + "\t" + value + "\t" + (colour == kNoColour ? "-1" : ColourText(colour)));
    }
    return kExitOk;
}

// The tool only ever writes plain red, green and blue, so no system colour is
// ever looked up.
class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

int ClrSet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& key = ctx.Args[1];
    const std::optional<TColor> colour = ParseRgb(ctx.Args[2]);
    if (!colour) {
        throw UsageError("色は R,G,B の形で、それぞれ 0 から 255 の整数で指定してください: " +
                         ctx.Args[2]);
    }
    RequireReadableFile(ctx.Files, file);
    if (!Contains(ProfileFile(ctx.Files, file).ReadSection(kColorsSection), key)) {
        throw Failure(std::string("[") + kColorsSection + "] にキーがありません: " + key +
                      " (配色ファイルに新しいキーは作りません)");
    }
    if (!IsColourEntryKey(key)) {
        throw Failure("色の項目ではありません (COLOR で始まるキーだけに書き込みます): " + key);
    }
    NoSystemColours system;
    ColorFile scheme(ctx.Files, system, file, ctx.BackupMode, ctx.CareFor(file));
    WarnWithoutSnapshot(ctx, scheme, true);
    WarnUnrecorded(ctx, scheme);
    try {
        scheme.WriteColor(key, *colour);
    } catch (const IniWriteError& error) {
        RefuseWrite(error);
    }
    WarnRelease(ctx, scheme);
    return kExitOk;
}

} // namespace

void WriteRefused(const IniWriteError& error) {
    RefuseWrite(error);
}

void RequireReadable(FilePort& files, const std::string& path) {
    RequireReadableFile(files, path);
}

void WarnUnrecorded(const Context& ctx, const IniFile& file) {
    if (ctx.Journal && !file.SnapshotFile().empty() && !file.JournalRecorded() &&
        !InstallationHolding(ctx.Files, file.FileName()).empty()) {
        ctx.Warn("作業の記録 " + ctx.Journal->Path() +
                 " に書き込めません (途中で止まると元に戻せません): " + file.FileName());
    }
}

void WarnRelease(const Context& ctx, IniFile& file) {
    const std::string notice = ReleaseNotice(file.Release());
    if (!notice.empty()) {
        ctx.Warn(notice);
    }
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> table = [] {
        std::vector<Command> commands = {
            {"ini", "get", "ini get FILE SECTION KEY [DEFAULT] [--full]", 3, 4, false, true,
             "FILE の [SECTION] にある KEY の値を、Windows のプロファイル関数と同じ規則で読んで\n"
             "表示します (名前の大文字と小文字は区別せず、同じ名前は最初のものが有効で、\n"
             "前後の空白と値を囲む引用符は除かれます)。\n"
             "キーかファイルがないとき、DEFAULT を指定していれば DEFAULT を表示して終了コード 0\n"
             "で終わります (DEFAULT の末尾の空白は除かれます)。DEFAULT を省略していればエラー\n"
             "(終了コード 1) です。\n"
             "値は KSR が読むのと同じく 2047 バイトで切れます (2 バイト文字の途中では切りません。\n"
             "DEFAULT も同じです)。--full を付けると、値全体を切らずに表示します。\n",
             IniGet},
            {"ini", "set", "ini set FILE SECTION KEY VALUE [--backup-mode N]", 4, 4, true, false,
             "FILE の [SECTION] の KEY に VALUE を書き込みます。変わるのはそのキーの行だけで、\n"
             "ほかのバイトはそのまま残ります。キーがなければセクションの最後のキーの後に、\n"
             "セクションがなければファイルの最後に加えます。ファイルがなければ作ります。\n"
             "書き込む前のファイルは、KSR と同じく FILE と同じフォルダーにバックアップとして\n"
             "残ります:\n"
             "  --backup-mode 2 (既定)  FILE.yyyymmdd_hhnnss_zzz (書き込むたびに増えます)\n"
             "  --backup-mode 1         FILE.KSRBACKUP (前のものを置き換えます)\n"
             "  --backup-mode 0         残しません\n"
             "N はこの 3 つのどれかです。VALUE に改行は使えません。\n"
             "読み取り専用のファイルやないフォルダーへの書き込みはエラー (終了コード 1) です。\n",
             IniSet},
            {"ini", "keys", "ini keys FILE SECTION", 2, 2, false, false,
             "FILE の [SECTION] のキーを、ファイルの並び順に 1 行に 1 つずつ表示します。\n"
             "同じ名前のキーもすべて表示します。同じ名前のセクションが複数あれば最初のものです。\n"
             "セクションがなければエラー (終了コード 1) です。\n",
             IniKeys},
            {"ini", "sections", "ini sections FILE", 1, 1, false, false,
             "FILE のセクション名を、ファイルの並び順に 1 行に 1 つずつ表示します\n"
             "(同じ名前のものもすべて)。\n",
             IniSections},
        };
        commands.push_back(IniBatchCommand());
        const Command colourCommands[] = {
            {"clr", "list", "clr list FILE", 1, 1, false, false,
             "配色ファイル FILE の [COLORS] の項目を 1 行に 1 つずつ、キー、ファイルにある値、\n"
             "色として読んだ値 (R,G,B) の順にタブで区切って表示します。色として読めない値と、\n"
             "COLOR で始まらないキー (KSR が色として扱わないもの) は -1 です。\n"
             "例: COLOR000<TAB>255, 0, 0<TAB>255,0,0\n",
             ClrList},
            {"clr", "set", "clr set FILE KEY R,G,B [--backup-mode N]", 3, 3, true, false,
             "配色ファイル FILE の [COLORS] の KEY に、色を R,G,B の形で書き込みます\n"
             "(R、G、B は 0 から 255 の整数)。KEY は [COLORS] にすでにある、COLOR で始まる\n"
             "キーでなければなりません (KSR と同じく、配色ファイルに新しいキーは作りません)。\n"
             "バックアップは ini set と同じです。\n",
             ClrSet},
        };
        commands.insert(commands.end(), std::begin(colourCommands), std::end(colourCommands));
        for (const Command& command : SchemeCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : LibraryCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : ColourCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : FontCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : RecoverCommands()) {
            commands.push_back(command);
        }
        for (const Command& command : BackupCommands()) {
            commands.push_back(command);
        }
        return commands;
    }();
    return table;
}

} // namespace ksr::ctl
