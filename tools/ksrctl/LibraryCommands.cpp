// The scheme library from the command line, through the same code as the
// window's page: schemes copied, renamed, deleted (kept as a backup),
// imported and exported, the differences between two schemes, and patches.
#include "base/Sjis.h"
#include "live/ToolLayout.h"
#include "colors/ColorFile.h"
#include "colors/SchemeLibrary.h"
#include "colors/SchemeNames.h"
#include "Commands.h"
#include "Ksrctl.h"
#include "resources/Strings.h"

#include <algorithm>

namespace ksr::ctl {
namespace {


std::string ColorFolder(const ToolIdentity& tool) {
    return tool.ToolFolder + kColorFolder;
}

// A scheme of the catalogue by its file name, as the catalogue spells it.
std::string SchemeNamed(const Context& ctx, const ToolIdentity& tool, const std::string& name) {
    for (const std::string& scheme : SchemeCatalogue(ctx.Files, tool)) {
        if (SameText(scheme, ExtractFileName(name))) {
            return scheme;
        }
    }
    throw Failure("配色ファイルがありません: " + ColorFolder(tool) + ExtractFileName(name));
}

std::string ActiveSchemeName(const Context& ctx, const ToolIdentity& tool) {
    return ExtractFileName(
        ActiveSchemeFile(tool, ProfileFile(ctx.Files, tool.ToolFolder + kAppcfgIni)));
}

void RefuseActive(const Context& ctx, const ToolIdentity& tool, const std::string& name) {
    if (SameText(name, ActiveSchemeName(ctx, tool))) {
        throw Failure("いまトレーディングツールが使っている配色なので、変更できません "
                      "(先に scheme use でほかの配色にしてください): " +
                      name);
    }
}

// The new scheme's file name, checked as the window checks it; a name that
// exists is taken only with --replace.
std::string NewName(const Context& ctx, const ToolIdentity& tool, const std::string& name) {
    const NameCheck check = CheckSchemeName(ctx.Files, tool, name);
    if (check.Problem == NameProblem::Exists && ctx.Replace) {
        return check.Existing;
    }
    if (check.Problem != NameProblem::None) {
        throw Failure(NameProblemText(check.Problem) + " " + name +
                      (check.Problem == NameProblem::Exists ? " (置き換えるには --replace)" : ""));
    }
    return check.FileName;
}

std::string BytesOf(const Context& ctx, const std::string& path) {
    FileRead read = ctx.Files.ReadWholeFile(path);
    if (!read.Ok()) {
        throw Failure("ファイルを読めません: " + path);
    }
    return std::move(read.Bytes);
}

// A scheme of the catalogue by name, or any .CLR file by its path.
std::string SchemeOrFile(const Context& ctx, const ToolIdentity& tool, const std::string& given) {
    if (LastDelimiter(given, "\\/:") == std::string::npos) {
        return BytesOf(ctx, ColorFolder(tool) + SchemeNamed(ctx, tool, given));
    }
    return BytesOf(ctx, given);
}

int Done(const Context& ctx, SchemeLibrary& library, const LibraryOutcome& outcome) {
    if (!outcome.Done) {
        throw Failure(outcome.Message);
    }
    library.Keep();
    ctx.Line(outcome.Path);
    return kExitOk;
}

SchemeLibrary LibraryFor(const Context& ctx, const ToolIdentity& tool) {
    return SchemeLibrary(ctx.Files, tool, ctx.CareFor(ColorFolder(tool) + "x"), ctx.BackupMode);
}

int SchemeCopy(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string from = SchemeNamed(ctx, tool, ctx.Args[1]);
    const std::string to = NewName(ctx, tool, ctx.Args[2]);
    SchemeLibrary library = LibraryFor(ctx, tool);
    try {
        return Done(ctx, library,
                    library.Create(to, BytesOf(ctx, ColorFolder(tool) + from), ctx.Replace));
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
}

int SchemeRename(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string from = SchemeNamed(ctx, tool, ctx.Args[1]);
    RefuseActive(ctx, tool, from);
    const std::string to = NewName(ctx, tool, ctx.Args[2]);
    SchemeLibrary library = LibraryFor(ctx, tool);
    if (!SameText(from, to) && ctx.Files.FileExists(ColorFolder(tool) + to)) {
        // --replace: what the new name held is kept as a backup first.
        RefuseActive(ctx, tool, to);
        const LibraryOutcome kept = library.Delete(to);
        if (!kept.Done) {
            throw Failure(kept.Message);
        }
        ctx.Warn("置き換えた配色はバックアップとして残しました: " + kept.Path);
    }
    return Done(ctx, library, library.Rename(from, to));
}

int SchemeDelete(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = SchemeNamed(ctx, tool, ctx.Args[1]);
    RefuseActive(ctx, tool, name);
    SchemeLibrary library = LibraryFor(ctx, tool);
    return Done(ctx, library, library.Delete(name));
}

int SchemeImport(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string& path = ctx.Args[1];
    SchemeLibrary library = LibraryFor(ctx, tool);
    try {
        if (ctx.Args.size() > 2) {
            const std::string name = NewName(ctx, tool, ctx.Args[2]);
            const std::string bytes = BytesOf(ctx, path);
            if (!LooksLikeScheme(bytes)) {
                throw Failure(FormatStr(kStrImportNotAScheme, path));
            }
            return Done(ctx, library, library.Create(name, bytes, ctx.Replace));
        }
        return Done(ctx, library, library.Import(path, ""));
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
}

int SchemeExport(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = SchemeNamed(ctx, tool, ctx.Args[1]);
    const std::string& path = ctx.Args[2];
    if (ctx.Files.FileExists(path) && !ctx.Replace) {
        throw Failure("ファイルがあります (置き換えるには --replace): " + path);
    }
    const FileError error = ctx.Files.WriteWholeFile(path, BytesOf(ctx, ColorFolder(tool) + name));
    if (error != FileError::None) {
        throw Failure("書き込めません: " + path);
    }
    ctx.Line(path);
    return kExitOk;
}

int SchemeDiff(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string a = SchemeOrFile(ctx, tool, ctx.Args[1]);
    const std::string b = SchemeOrFile(ctx, tool, ctx.Args[2]);
    if (ctx.PatchOut) {
        const std::string patch = PatchFrom(a, b);
        for (const std::string& line : SplitAt(patch, "\n")) {
            if (!line.empty()) {
                ctx.Line(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
            }
        }
        return kExitOk;
    }
    for (const SchemeDifference& difference : DiffSchemes(a, b)) {
        ctx.Line(difference.Key + "\t" + difference.A + "\t" + difference.B);
    }
    return kExitOk;
}

int SchemeApply(const Context& ctx) {
    const ToolIdentity tool = ToolAt(ctx, ctx.Args[0]);
    const std::string name = SchemeNamed(ctx, tool, ctx.Args[1]);
    const Patch patch = ParsePatch(BytesOf(ctx, ctx.Args[2]));
    if (patch.BadLine != 0) {
        throw Failure(
            ctx.Args[2] + " の " + std::to_string(patch.BadLine) +
            " 行目は色の行 (KEY=R,G,B) ではありません。何も書き込んでいません: " + patch.BadText);
    }
    const std::string path = ColorFolder(tool) + name;
    const std::vector<SchemeColour> colours = ColoursOf(BytesOf(ctx, path));
    std::vector<std::pair<std::string, TColor>> writes;
    for (const PatchLine& line : patch.Lines) {
        const auto has = std::find_if(colours.begin(), colours.end(), [&](const SchemeColour& c) {
            return SameText(c.Key, line.Key);
        });
        if (has == colours.end()) {
            ctx.Warn(std::to_string(line.Line) + " 行目の " + line.Key +
                     " はこの配色にないため、飛ばしました (新しい項目は作りません)");
            continue;
        }
        writes.emplace_back(has->Key, line.Colour);
    }
    class NoSystemColours : public SystemColourPort {
    public:
        TColor SysColor(int) override { return 0; }
    } system;
    ColorFile scheme(ctx.Files, system, path, ctx.BackupMode, ctx.CareFor(path));
    WarnUnrecorded(ctx, scheme);
    try {
        if (!writes.empty()) {
            scheme.WriteColors(writes);
        }
    } catch (const IniWriteError& error) {
        WriteRefused(error);
    }
    WarnRelease(ctx, scheme);
    ctx.Line(std::to_string(writes.size()) + "\t" + path);
    return kExitOk;
}

Command WithReplace(Command command) {
    command.TakesReplace = true;
    return command;
}

Command Journalled(Command command) {
    command.Journals = true;
    return command;
}

} // namespace

std::vector<Command> LibraryCommands() {
    Command diff{"scheme",
                 "diff",
                 "scheme diff TOOLFOLDER A B [--patch]",
                 3,
                 3,
                 false,
                 false,
                 "配色 A と B (Color フォルダーの配色の名前か、.CLR ファイルのパス) で色が違う\n"
                 "項目を、B の順 (B にないものは後に A の順) に 1 行に 1 つずつ、キー、A の色、\n"
                 "B の色 (R,G,B、ない項目は -、色でない値は書かれたとおり) をタブで区切って\n"
                 "表示します。同じなら何も表示しません。--patch では代わりに、A を B にする\n"
                 "パッチ (KEY=R,G,B の行) を表示します。\n",
                 SchemeDiff};
    diff.TakesPatch = true;
    return {
        WithReplace({"scheme", "copy",
                     "scheme copy TOOLFOLDER FROM NEW [--replace] [--backup-mode N]", 3, 3, true,
                     false,
                     "配色 FROM を、NEW という名前の新しい配色として Color フォルダーに写します\n"
                     "(.CLR がなければ付けます)。NEW は KSR の画面と同じ規則で確かめ、同じ名前\n"
                     "(大文字と小文字は区別しません) があれば --replace のときだけ置き換えます\n"
                     "(置き換えたものはバックアップとして残ります)。\n",
                     SchemeCopy}),
        Journalled(WithReplace(
            {"scheme", "rename", "scheme rename TOOLFOLDER OLD NEW [--replace]", 3, 3, false, false,
             "配色 OLD の名前を NEW にします。いまトレーディングツールが使っている配色は\n"
             "変更できません。NEW があれば --replace のときだけ、NEW を日時付きの\n"
             "バックアップにしてから名前を変えます。\n",
             SchemeRename})),
        Journalled({"scheme", "delete", "scheme delete TOOLFOLDER NAME", 2, 2, false, false,
                    "配色 NAME を削除します。ファイルは消さず、日時付きのバックアップ\n"
                    "(NAME.yyyymmdd_hhnnss_zzz) にするので、backups list で見られ、戻せます。\n"
                    "いまトレーディングツールが使っている配色は削除できません。\n",
                    SchemeDelete}),
        Journalled(WithReplace(
            {"scheme", "import", "scheme import TOOLFOLDER PATH [NAME] [--replace]", 2, 3, false,
             false,
             "ファイル PATH が配色ファイル ([COLORS] に色の項目が 1 つ以上ある) であれば、\n"
             "Color フォルダーに NAME (省略するとそのファイル名、あれば空いている\n"
             "「名前 (2).CLR」など) で写します。配色でなければ何も作りません。\n",
             SchemeImport})),
        WithReplace(
            {"scheme", "export", "scheme export TOOLFOLDER NAME PATH [--replace]", 3, 3, false,
             false,
             "配色 NAME を PATH に書き出します。PATH があれば --replace のときだけ置き換え\n"
             "ます。\n",
             SchemeExport}),
        diff,
        {"scheme", "apply", "scheme apply TOOLFOLDER NAME PATCH [--backup-mode N]", 3, 3, true,
         false,
         "パッチ PATCH (KEY=R,G,B の行。空行と ; で始まる注釈は飛ばします。UTF-8 か\n"
         "Shift-JIS、改行は CR LF か LF) の色を、配色 NAME に 1 回の書き込みで書きます。\n"
         "書き込む前の配色はバックアップとして残ります。NAME にない項目は知らせて飛ばし\n"
         "(新しい項目は作りません)、色の行でない行があれば、その行番号を知らせて何も\n"
         "書き込みません。\n",
         SchemeApply},
    };
}

} // namespace ksr::ctl
