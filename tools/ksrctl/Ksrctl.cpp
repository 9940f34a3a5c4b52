#include "Ksrctl.h"

#include "base/Codepage.h"
#include "base/Colour.h"
#include "base/Fields.h"
#include "base/IniText.h"
#include "base/Integers.h"
#include "base/Sjis.h"
#include "colors/ColorFile.h"
#include "colors/ParseCLRColor.h"
#include "settings/IniFile.h"
#include "settings/ProfileFile.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

namespace ksr::ctl {
namespace {

// The program's own default for its BackupMode setting: timestamped backups.
constexpr int kDefaultBackupMode = 2;
constexpr const char* kPrefix = "ksrctl: ";

struct Context {
    FilePort& Files;
    Terminal& Term;
    bool Raw;
    int BackupMode;
    std::vector<std::string> Args; // after the command's two words

    void Line(const std::string& text) const { Term.Out(text + "\n", Raw); }
    void Warn(const std::string& text) const { Term.Err(kPrefix + text + "\n"); }
};

struct Command {
    const char* Group;
    const char* Verb;
    const char* Synopsis; // what follows "ksrctl [--raw] "
    std::size_t MinArgs;
    std::size_t MaxArgs;
    bool TakesBackupMode;
    const char* Description;
    int (*Handler)(const Context&);
};

// A wrong command line: the message, then the usage of `command` (or of the
// whole tool), exit 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, const Command* command = nullptr,
                        const char* group = nullptr)
        : std::runtime_error(message), Cmd(command), Group(command ? command->Group : group) {}
    const Command* Cmd;
    const char* Group;
};

// The command could not do its work: the message alone, exit 1.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- arguments ----------------------------------------------------------

std::string CodePointText(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The first character (a surrogate pair counting as one) that does not survive
// the trip through code page 932.
std::optional<char32_t> FirstUnmappable(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            len = 2;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        }
        const std::u16string_view one = text.substr(i, len);
        if (Cp932ToUtf16(Utf16ToCp932(one)) != one) {
            return c;
        }
        i += len;
    }
    return std::nullopt;
}

// Code page 932 text of every argument; one that cannot be held there is
// refused rather than turned into '?', which would name another key or file.
std::vector<std::string> ToCp932(const std::vector<std::u16string>& args) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string text = Utf16ToCp932(args[i]);
        if (Cp932ToUtf16(text) != args[i]) {
            const std::optional<char32_t> bad = FirstUnmappable(args[i]);
            throw UsageError("引数 " + std::to_string(i + 1) + " に Shift-JIS で表せない文字 (" +
                             CodePointText(bad.value_or(0xFFFD)) + ") があります");
        }
        out.push_back(std::move(text));
    }
    return out;
}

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
void RequireReadable(FilePort& files, const std::string& path) {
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

[[noreturn]] void WriteRefused(const IniWriteError& error) {
    throw Failure(error.what() + Reason(error.Error()));
}

// ---- commands --------------------------------------------------------------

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
        ctx.Line(profile.ReadString(section, key, defaultValue));
        return kExitOk;
    case FileState::Unreadable:
        throw Failure("ファイルを読めません: " + file);
    }
    if (!hasDefault && !Contains(profile.ReadSection(section), key)) {
        throw Failure("キーがありません: [" + section + "] " + key);
    }
    ctx.Line(profile.ReadString(section, key, defaultValue));
    return kExitOk;
}

int IniSet(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    const std::string& key = ctx.Args[2];
    const std::string& value = ctx.Args[3];
    CheckWritable(section, key, value);
    const bool existed = ctx.Files.FileExists(file);
    IniFile ini(ctx.Files, file, ctx.BackupMode);
    WarnWithoutSnapshot(ctx, ini, existed);
    try {
        ini.WriteString(section, key, value);
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
    return kExitOk;
}

int IniKeys(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    const std::string& section = ctx.Args[1];
    RequireReadable(ctx.Files, file);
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
    RequireReadable(ctx.Files, file);
    for (const std::string& section : ProfileFile(ctx.Files, file).ReadSections()) {
        ctx.Line(section);
    }
    return kExitOk;
}

int ClrList(const Context& ctx) {
    const std::string& file = ctx.Args[0];
    RequireReadable(ctx.Files, file);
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
    RequireReadable(ctx.Files, file);
    if (!Contains(ProfileFile(ctx.Files, file).ReadSection(kColorsSection), key)) {
        throw Failure(std::string("[") + kColorsSection + "] にキーがありません: " + key +
                      " (配色ファイルに新しいキーは作りません)");
    }
    if (!IsColourEntryKey(key)) {
        throw Failure("色の項目ではありません (COLOR で始まるキーだけに書き込みます): " + key);
    }
    NoSystemColours system;
    ColorFile scheme(ctx.Files, system, file, ctx.BackupMode);
    WarnWithoutSnapshot(ctx, scheme, true);
    try {
        scheme.WriteColor(key, *colour);
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
    return kExitOk;
}

const Command kCommands[] = {
    {"ini", "get", "ini get FILE SECTION KEY [DEFAULT]", 3, 4, false,
     "FILE の [SECTION] にある KEY の値を、Windows のプロファイル関数と同じ規則で読んで\n"
     "表示します (名前の大文字と小文字は区別せず、同じ名前は最初のものが有効で、\n"
     "前後の空白と値を囲む引用符は除かれます)。\n"
     "キーかファイルがないとき、DEFAULT を指定していれば DEFAULT を表示して終了コード 0\n"
     "で終わります (DEFAULT の末尾の空白は除かれます)。DEFAULT を省略していればエラー\n"
     "(終了コード 1) です。\n",
     IniGet},
    {"ini", "set", "ini set FILE SECTION KEY VALUE [--backup-mode N]", 4, 4, true,
     "FILE の [SECTION] の KEY に VALUE を書き込みます。変わるのはそのキーの行だけで、\n"
     "ほかのバイトはそのまま残ります。キーがなければセクションの最後のキーの後に、\n"
     "セクションがなければファイルの最後に加えます。ファイルがなければ作ります。\n"
     "書き込む前のファイルは、KSR と同じく FILE と同じフォルダーにバックアップとして\n"
     "残ります:\n"
     "  --backup-mode 2 (既定)  FILE.yyyymmdd_hhnnss_zzz (書き込むたびに増えます)\n"
     "  --backup-mode 0         残しません\n"
     "  そのほかの値            FILE.KSRBACKUP (前のものを置き換えます)\n"
     "N は下位 8 ビットだけが有効です (KSR の設定と同じ)。VALUE に改行は使えません。\n"
     "読み取り専用のファイルやないフォルダーへの書き込みはエラー (終了コード 1) です。\n",
     IniSet},
    {"ini", "keys", "ini keys FILE SECTION", 2, 2, false,
     "FILE の [SECTION] のキーを、ファイルの並び順に 1 行に 1 つずつ表示します。\n"
     "同じ名前のキーもすべて表示します。同じ名前のセクションが複数あれば最初のものです。\n"
     "セクションがなければエラー (終了コード 1) です。\n",
     IniKeys},
    {"ini", "sections", "ini sections FILE", 1, 1, false,
     "FILE のセクション名を、ファイルの並び順に 1 行に 1 つずつ表示します\n"
     "(同じ名前のものもすべて)。\n",
     IniSections},
    {"clr", "list", "clr list FILE", 1, 1, false,
     "配色ファイル FILE の [COLORS] の項目を 1 行に 1 つずつ、キー、ファイルにある値、\n"
     "色として読んだ値 (R,G,B) の順にタブで区切って表示します。色として読めない値と、\n"
     "COLOR で始まらないキー (KSR が色として扱わないもの) は -1 です。\n"
     "例: COLOR000<TAB>255, 0, 0<TAB>255,0,0\n",
     ClrList},
    {"clr", "set", "clr set FILE KEY R,G,B [--backup-mode N]", 3, 3, true,
     "配色ファイル FILE の [COLORS] の KEY に、色を R,G,B の形で書き込みます\n"
     "(R、G、B は 0 から 255 の整数)。KEY は [COLORS] にすでにある、COLOR で始まる\n"
     "キーでなければなりません (KSR と同じく、配色ファイルに新しいキーは作りません)。\n"
     "バックアップは ini set と同じです。\n",
     ClrSet},
};

// The synopsis of one command, of one group's commands, or of them all.
std::string Usage(const Command* only, const char* group) {
    std::string text = "使い方:\n";
    for (const Command& c : kCommands) {
        if ((only == nullptr || only == &c) &&
            (group == nullptr || std::string_view(group) == c.Group)) {
            text += std::string("  ksrctl [--raw] ") + c.Synopsis + "\n";
        }
    }
    const std::string what = only    ? std::string(only->Group) + " " + only->Verb + " "
                             : group ? std::string(group) + " [コマンド] "
                                     : std::string("[コマンド] ");
    return text + "説明: ksrctl " + what + "--help\n";
}

std::string ToolHelp() {
    return Usage(nullptr, nullptr) +
           "\n"
           "KSR と同じ処理で、設定ファイル (INI) と配色ファイル (.CLR) を読み書きします。\n"
           "書き込みは KSR と同じく、書き込む前のファイルをバックアップとして残します。\n"
           "\n"
           "オプション:\n"
           "  --raw            標準出力にファイルの文字を Shift-JIS (コードページ 932) の\n"
           "                   バイトのまま出します (既定では端末の文字コードに変換します)\n"
           "  --backup-mode N  ini set と clr set のバックアップ: 2 日時付きの名前 (既定)、\n"
           "                   0 なし、そのほかの値は .KSRBACKUP\n"
           "  -h, --help       使い方を表示します (コマンドの後ならそのコマンドの説明)\n"
           "  --               これより後の引数をオプションとして扱いません\n"
           "\n"
           "文字コード:\n"
           "  引数は端末の文字 (Linux では UTF-8、Windows では Unicode) で受け取り、\n"
           "  Shift-JIS に変換します。Shift-JIS で表せない文字を含む引数はエラーです。\n"
           "  表示は端末の文字コードに変換します (Windows でリダイレクトしたときは\n"
           "  コンソールのコード ページ)。エラーの表示は --raw でも変換します。\n"
           "\n"
           "終了コード:\n"
           "  0  成功\n"
           "  1  処理のエラー (ファイルやキーがない、読めない、書き込めない)\n"
           "  2  使い方の誤り (コマンド、引数の数、オプション、値の形)\n";
}

std::string CommandHelp(const Command& c) {
    return std::string("使い方: ksrctl [--raw] ") + c.Synopsis + "\n\n" + c.Description;
}

struct CommandLine {
    bool Raw = false;
    bool Help = false;
    std::optional<std::string> BackupMode;
    std::vector<std::string> Words;
};

// Options may stand anywhere; after "--" nothing is an option. Only "--name"
// and "-h" are options, so a value such as "-1" needs no "--".
CommandLine Parse(const std::vector<std::string>& args) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool isOption = !optionsEnded && ((arg.size() > 2 && arg.compare(0, 2, "--") == 0) ||
                                                arg == "--" || arg == "-h");
        if (!isOption) {
            line.Words.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--raw") {
            line.Raw = true;
        } else if (arg == "--help" || arg == "-h") {
            line.Help = true;
        } else if (arg == "--backup-mode") {
            if (i + 1 == args.size()) {
                throw UsageError("--backup-mode に値がありません");
            }
            line.BackupMode = args[++i];
        } else if (arg.compare(0, 14, "--backup-mode=") == 0) {
            line.BackupMode = arg.substr(14);
        } else {
            throw UsageError("不明なオプションです: " + arg);
        }
    }
    return line;
}

// The group's name as the command table spells it.
const char* FindGroup(const std::string& word) {
    for (const Command& c : kCommands) {
        if (word == c.Group) {
            return c.Group;
        }
    }
    return nullptr;
}

const Command* FindCommand(const char* group, const std::string& verb) {
    for (const Command& c : kCommands) {
        if (std::string_view(group) == c.Group && verb == c.Verb) {
            return &c;
        }
    }
    return nullptr;
}

int Dispatch(const std::vector<std::string>& args, FilePort& files, Terminal& terminal) {
    const CommandLine line = Parse(args);
    const char* group = line.Words.empty() ? nullptr : FindGroup(line.Words[0]);
    const Command* command =
        group != nullptr && line.Words.size() > 1 ? FindCommand(group, line.Words[1]) : nullptr;
    if (line.Help) {
        // Help for the most precise thing named, whatever else is wrong.
        terminal.Out(command ? CommandHelp(*command)
                     : group ? Usage(nullptr, group)
                             : ToolHelp(),
                     false);
        return kExitOk;
    }
    if (line.Words.empty()) {
        throw UsageError("コマンドを指定してください");
    }
    if (group == nullptr) {
        throw UsageError("不明なコマンドです: " + line.Words[0]);
    }
    if (line.Words.size() == 1) {
        throw UsageError(std::string(group) + " のコマンドを指定してください", nullptr, group);
    }
    if (command == nullptr) {
        throw UsageError("不明なコマンドです: " + std::string(group) + " " + line.Words[1], nullptr,
                         group);
    }
    const std::size_t count = line.Words.size() - 2;
    if (count < command->MinArgs) {
        throw UsageError("引数が足りません", command);
    }
    if (count > command->MaxArgs) {
        throw UsageError("引数が多すぎます", command);
    }
    int backupMode = kDefaultBackupMode;
    if (line.BackupMode) {
        if (!command->TakesBackupMode) {
            throw UsageError("--backup-mode は ini set と clr set だけに使えます", command);
        }
        // The syntax the program reads its own integer settings with.
        const std::optional<std::int32_t> mode = StrToIntStrict(*line.BackupMode);
        if (!mode) {
            throw UsageError("--backup-mode の値は整数です: " + *line.BackupMode, command);
        }
        backupMode = *mode;
    }
    Context ctx{files, terminal, line.Raw, backupMode,
                std::vector<std::string>(line.Words.begin() + 2, line.Words.end())};
    try {
        return command->Handler(ctx);
    } catch (const UsageError& error) {
        throw UsageError(error.what(), command);
    }
}

} // namespace

int Run(const std::vector<std::u16string>& args, FilePort& files, Terminal& terminal) {
    int code = kExitOk;
    try {
        code = Dispatch(ToCp932(args), files, terminal);
    } catch (const UsageError& error) {
        terminal.Err(kPrefix + std::string(error.what()) + "\n" + Usage(error.Cmd, error.Group));
        return kExitUsage;
    } catch (const Failure& error) {
        terminal.Err(kPrefix + std::string(error.what()) + "\n");
        code = kExitFailure;
    } catch (const std::exception& error) {
        terminal.Err(kPrefix + std::string(error.what()) + "\n");
        code = kExitFailure;
    }
    if (!terminal.OutOk()) {
        terminal.Err(std::string(kPrefix) + "標準出力に書き込めません\n");
        return kExitFailure;
    }
    return code;
}

} // namespace ksr::ctl
