// The behaviours every file port shares: the same temporary names, copies,
// moves, deletions, refusals of read-only files and missing folders, whole
// writes in one step (also through links), refusals of what cannot be held in
// memory, the update lock and listings in the file system's order. Each test
// works in a fresh folder of the harness.
#include "FilePortContract.h"

#include "FilePortNames.h"

#include <ctime>
#include <gmock/gmock.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

TEST_P(FilePortContract, FileExistsCountsFilesOnly) {
    h->Write("a.ini", "x");
    h->MakeFolder("sub");
    EXPECT_TRUE(files.FileExists(h->Path("a.ini")));
    EXPECT_FALSE(files.FileExists(h->Path("sub")));
    EXPECT_FALSE(files.FileExists(h->Path("missing.ini")));
    EXPECT_TRUE(files.DirectoryExists(h->Path("sub")));
    EXPECT_FALSE(files.DirectoryExists(h->Path("a.ini")));
    EXPECT_FALSE(files.DirectoryExists(h->Path("missing")));
}

// A name is reserved by creating its file, so the second call must choose another one.
TEST_P(FilePortContract, TempFileIsReservedEmptyInTheFolderWithGetTempFileNameForm) {
    const auto first = files.CreateTempFile(h->Dir(), "KSR");
    const auto second = files.CreateTempFile(h->Dir(), "KSR");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const std::string& path : {*first, *second}) {
        // Skips the folder and one delimiter. Putting the name back through h->Path then shows
        // that the port joined the two as the harness does.
        const std::string name = path.substr(h->Dir().size() + 1);
        EXPECT_EQ(path, h->Path(name));
        EXPECT_TRUE(IsTempName(name, "KSR", h->TempDigitsInAnyCase())) << name;
        EXPECT_TRUE(h->Exists(name)) << name;
        EXPECT_EQ(h->Read(name), "") << name;
    }
    EXPECT_EQ(h->Listing().size(), 2u);
}

// "ABCDEF" must come out as "ABC", as GetTempFileName does. The folder is passed with its closing
// backslash, which has to be kept as it is and not doubled.
TEST_P(FilePortContract, TempFileKeepsThreeCharactersOfThePrefixAndTheCallersDelimiter) {
    const auto name = files.CreateTempFile(h->Dir() + "\\", "ABCDEF");
    ASSERT_TRUE(name);
    ASSERT_EQ(name->substr(0, h->Dir().size() + 1), h->Dir() + "\\");
    EXPECT_TRUE(IsTempName(name->substr(h->Dir().size() + 1), "ABC", h->TempDigitsInAnyCase()))
        << *name;
    EXPECT_EQ(h->Listing().size(), 1u);
}

TEST_P(FilePortContract, TempFileFailsForAMissingFolderOrAFile) {
    EXPECT_FALSE(files.CreateTempFile(h->Path("missing"), "KSR"));
    h->Write("file", "");
    EXPECT_FALSE(files.CreateTempFile(h->Path("file"), "KSR"));
    EXPECT_THAT(h->Listing(), ElementsAre("file"));
}

// The old target is the longer one, 20 bytes against 9, so a copy that failed to cut it off would
// leave a tail.
TEST_P(FilePortContract, CopyOverwritesAndCarriesTheAttributes) {
    h->Write("from", "new bytes");
    h->Write("to", "old and longer bytes");
    ASSERT_TRUE(files.CopyFile(h->Path("from"), h->Path("to")));
    EXPECT_EQ(h->Read("to"), "new bytes");
    EXPECT_EQ(h->Read("from"), "new bytes");
    EXPECT_FALSE(h->IsMarked("to"));

    // The copy made before this was checked to be unmarked, so the mark on the new file can only
    // have come over from the source.
    h->Mark("from");
    ASSERT_TRUE(files.CopyFile(h->Path("from"), h->Path("marked")));
    EXPECT_TRUE(h->IsMarked("marked"));

    // A read-only source gives a read-only target, which must still get its bytes: a port that set
    // the attribute before writing could shut itself out.
    h->SetReadOnly("from");
    ASSERT_TRUE(files.CopyFile(h->Path("from"), h->Path("copy")));
    EXPECT_TRUE(h->IsReadOnly("copy"));
    EXPECT_EQ(h->Read("copy"), "new bytes");
}

// A refusal has to come before the target is touched: "to" keeps its old bytes, and a missing
// source leaves no empty "other" behind.
TEST_P(FilePortContract, CopyRefusesAReadOnlyTargetAndAMissingSource) {
    h->Write("from", "new");
    h->Write("to", "old");
    h->SetReadOnly("to");
    EXPECT_FALSE(files.CopyFile(h->Path("from"), h->Path("to")));
    EXPECT_EQ(h->Read("to"), "old");
    EXPECT_FALSE(files.CopyFile(h->Path("missing"), h->Path("other")));
    EXPECT_FALSE(h->Exists("other"));
}

TEST_P(FilePortContract, MoveReplacesButNotAReadOnlyTarget) {
    h->Write("from", "new");
    h->Write("to", "old");
    ASSERT_TRUE(files.MoveFileReplace(h->Path("from"), h->Path("to")));
    EXPECT_EQ(h->Read("to"), "new");
    EXPECT_FALSE(h->Exists("from"));

    // "to" now holds "new" from the first move. A refused move must leave both files, or the only
    // copy of "newer" would be lost.
    h->Write("from", "newer");
    h->SetReadOnly("to");
    EXPECT_FALSE(files.MoveFileReplace(h->Path("from"), h->Path("to")));
    EXPECT_EQ(h->Read("to"), "new");
    EXPECT_TRUE(h->Exists("from"));
}

TEST_P(FilePortContract, DeleteRefusesReadOnlyFilesAndFolders) {
    h->Write("a", "");
    h->Write("ro", "");
    h->SetReadOnly("ro");
    h->MakeFolder("sub");
    EXPECT_TRUE(files.DeleteFile(h->Path("a")));
    EXPECT_FALSE(h->Exists("a"));
    EXPECT_FALSE(files.DeleteFile(h->Path("a")));
    EXPECT_FALSE(files.DeleteFile(h->Path("ro")));
    EXPECT_FALSE(files.DeleteFile(h->Path("sub")));
    EXPECT_TRUE(h->Exists("ro"));
    EXPECT_TRUE(h->Exists("sub"));
}

// Only the read-only attribute goes: what else the file had (on POSIX the
// group's and others' bits) is as before.
TEST_P(FilePortContract, ClearReadOnlyTakesOnlyThatAttributeOff) {
    h->Write("ro", "");
    h->Mark("ro");
    h->SetReadOnly("ro");
    EXPECT_TRUE(files.ClearReadOnly(h->Path("ro")));
    EXPECT_FALSE(h->IsReadOnly("ro"));
    EXPECT_TRUE(h->IsMarked("ro"));
    // Clearing a file that is not read-only counts as success, so callers need not ask first; only
    // the missing file at the end is a failure. The deletion between the two shows that the
    // attribute is off for the port too, which refuses to delete read-only files.
    EXPECT_TRUE(files.ClearReadOnly(h->Path("ro")));
    EXPECT_TRUE(files.DeleteFile(h->Path("ro")));
    EXPECT_FALSE(files.ClearReadOnly(h->Path("ro")));
}

TEST_P(FilePortContract, ReadTellsAMissingFileFromAMissingFolder) {
    // The length is given because the text holds a NUL: without it the string would end after "A".
    // All 5 bytes must come back, so neither the NUL nor the CR LF may be treated specially.
    h->Write("a.ini", std::string("A\0B\r\n", 5));
    h->MakeFolder("sub");
    const FileRead ok = files.ReadWholeFile(h->Path("a.ini"));
    EXPECT_EQ(ok.Error, FileError::None);
    EXPECT_EQ(ok.Bytes, std::string("A\0B\r\n", 5));
    EXPECT_EQ(files.ReadWholeFile(h->Path("b.ini")).Error, FileError::NotFound);
    // Here the folder is what is missing, which is reported apart from a missing file in a folder
    // that exists. Reading a folder as if it were a file gives AccessDenied, as on Windows.
    EXPECT_EQ(files.ReadWholeFile(h->Path("none/b.ini")).Error, FileError::PathNotFound);
    EXPECT_EQ(files.ReadWholeFile(h->Path("sub")).Error, FileError::AccessDenied);
}

// Both writes: of another's file (WriteWholeFile) and of one of our own.
struct WriteKind {
    const char* Name;
    FileError (FilePort::*Write)(const std::string&, std::string_view);
};
// Name also serves as a file name in the next test, whose final listing spells out both, so
// another entry here needs its name there too.
const WriteKind kWrites[] = {{"WriteWholeFile", &FilePort::WriteWholeFile},
                             {"WriteOwnFile", &FilePort::WriteOwnFile}};

TEST_P(FilePortContract, WriteCreatesAndReplacesLeavingNothingElseBehind) {
    for (const WriteKind& w : kWrites) {
        const std::string name = std::string(w.Name) + ".ini";
        ASSERT_EQ((files.*w.Write)(h->Path(name), "first"), FileError::None) << w.Name;
        EXPECT_EQ(h->Read(name), "first") << w.Name;
        // Shorter than what it replaces, 3 bytes over 5, so a write in place without cutting would
        // read "2ndst".
        ASSERT_EQ((files.*w.Write)(h->Path(name), "2nd"), FileError::None) << w.Name;
        EXPECT_EQ(h->Read(name), "2nd") << w.Name;
    }
    EXPECT_THAT(h->Listing(), UnorderedElementsAre("WriteWholeFile.ini", "WriteOwnFile.ini"));
}

// Replacing the file by a new one would lose the attributes unless the port carries them over.
// This is asked of WriteWholeFile alone, the write for files that are another's.
TEST_P(FilePortContract, WriteKeepsTheAttributesOfTheFileItReplaces) {
    h->Write("a.ini", "old");
    h->Mark("a.ini");
    ASSERT_EQ(files.WriteWholeFile(h->Path("a.ini"), "new"), FileError::None);
    EXPECT_EQ(h->Read("a.ini"), "new");
    EXPECT_TRUE(h->IsMarked("a.ini"));
}

// Each refusal must leave the folder as it was, so the second kind of write starts from the same
// state as the first. The listing also shows that the missing folder "none" is not made and that
// no temporary file stays.
TEST_P(FilePortContract, WriteRefusesReadOnlyFilesFoldersAndMissingFolders) {
    h->Write("ro.ini", "old");
    h->SetReadOnly("ro.ini");
    h->MakeFolder("sub");
    for (const WriteKind& w : kWrites) {
        EXPECT_EQ((files.*w.Write)(h->Path("ro.ini"), "new"), FileError::AccessDenied) << w.Name;
        EXPECT_EQ(h->Read("ro.ini"), "old") << w.Name;
        EXPECT_EQ((files.*w.Write)(h->Path("sub"), "new"), FileError::AccessDenied) << w.Name;
        EXPECT_EQ((files.*w.Write)(h->Path("none/a.ini"), "new"), FileError::PathNotFound)
            << w.Name;
        EXPECT_THAT(h->Listing(), UnorderedElementsAre("ro.ini", "sub")) << w.Name;
        EXPECT_TRUE(h->IsReadOnly("ro.ini")) << w.Name;
    }
}

// An update reads the file and writes what the edit makes of it, in one
// step: the edit sees the file as a read does, and gives nothing back to
// leave it alone; a refused write or an edit that throws leaves the file as
// it was, and nothing beside it.
TEST_P(FilePortContract, UpdateWritesWhatTheEditMakesOfTheFileAsARead) {
    struct Case {
        const char* Name;
        const char* Before; // null: no file
        bool ReadOnly;
        std::optional<std::string> Made;
        FileError Expected;
        const char* After; // null: no file
    };
    // The read-only row expects the edit to run and see "old" all the same; the refusal belongs to
    // the write after it. The row left alone succeeds although nothing is written.
    const Case cases[] = {
        {"changed", "old", false, std::string("new"), FileError::None, "new"},
        {"made where missing", nullptr, false, std::string("new"), FileError::None, "new"},
        {"left alone", "old", false, std::nullopt, FileError::None, "old"},
        {"read-only", "old", true, std::string("new"), FileError::AccessDenied, "old"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.Name) + ".ini";
        if (c.Before) {
            h->Write(name, c.Before);
        }
        if (c.ReadOnly) {
            h->SetReadOnly(name);
        }
        // Copied out of the edit so that it can be checked after the call. A missing file reaches
        // the edit as NotFound with no bytes, and is not an error of UpdateFile itself.
        FileRead seen;
        const FileError error = files.UpdateFile(h->Path(name), [&](FileRead& read) {
            seen = read;
            return c.Made;
        });
        EXPECT_EQ(error, c.Expected) << c.Name;
        EXPECT_EQ(seen.Error, c.Before ? FileError::None : FileError::NotFound) << c.Name;
        EXPECT_EQ(seen.Bytes, c.Before ? c.Before : "") << c.Name;
        EXPECT_EQ(h->Exists(name), c.After != nullptr) << c.Name;
        if (c.After) {
            EXPECT_EQ(h->Read(name), c.After) << c.Name;
        }
        EXPECT_EQ(h->IsReadOnly(name), c.ReadOnly) << c.Name;
    }
    h->Write("thrown.ini", "old");
    // The exception has to pass through UpdateFile to the caller, with any temporary file removed
    // on the way: the listing below would show one.
    EXPECT_THROW(files.UpdateFile(h->Path("thrown.ini"),
                                  [](FileRead&) -> std::optional<std::string> {
                                      throw std::runtime_error("edit failed");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(h->Read("thrown.ini"), "old");
    EXPECT_THAT(h->Listing(),
                UnorderedElementsAre("changed.ini", "made where missing.ini", "left alone.ini",
                                     "read-only.ini", "thrown.ini"));
}

// Flushed or not, an append lands at the end of an existing file only.
TEST_P(FilePortContract, AppendAddsAtTheEndOfAnExistingFileOnly) {
    h->Write("j.txt", "a\r\n");
    // Flushed and cached appends take turns, so a cached one must already count when the next
    // append looks for the end of the file.
    ASSERT_EQ(files.AppendToFile(h->Path("j.txt"), "b\r\n"), FileError::None);
    ASSERT_EQ(files.AppendToFileCached(h->Path("j.txt"), "c\r\n"), FileError::None);
    ASSERT_EQ(files.AppendToFile(h->Path("j.txt"), "d\r\n"), FileError::None);
    EXPECT_EQ(h->Read("j.txt"), "a\r\nb\r\nc\r\nd\r\n");
    h->Write("ro.txt", "old");
    h->SetReadOnly("ro.txt");
    for (const auto append : {&FilePort::AppendToFile, &FilePort::AppendToFileCached}) {
        // Which error a read-only file gives is left open; a missing one must be NotFound and is
        // not made.
        EXPECT_EQ((files.*append)(h->Path("none.txt"), "x"), FileError::NotFound);
        EXPECT_NE((files.*append)(h->Path("ro.txt"), "x"), FileError::None);
    }
    EXPECT_EQ(h->Read("ro.txt"), "old");
    EXPECT_THAT(h->Listing(), UnorderedElementsAre("j.txt", "ro.txt"));
}

// Writing through a link must change the file it names and leave the link a
// link: replacing the link itself would cut the user's file off (Wine's
// ReplaceFile on a link did exactly that).
TEST_P(FilePortContract, WriteThroughALinkChangesTheFileItNamesAndKeepsTheLink) {
    // Target is written as the link holds it, relative to the link's own folder. An absolute one
    // is joined to the case's folder below.
    struct Link {
        std::string Name, Target;
        bool Absolute;
    };
    struct Case {
        const char* Name;
        std::string Target; // the file that must change, in the case's folder
        std::vector<Link> Links;
    };
    const Case cases[] = {
        {"relative, same folder", "real.ini", {{"Appcfg.ini", "real.ini", false}}},
        {"into another folder", "other/real.ini", {{"Appcfg.ini", "other/real.ini", false}}},
        {"chain of two",
         "other/real.ini",
         {{"Appcfg.ini", "mid.ini", false}, {"mid.ini", "other/real.ini", false}}},
        {"absolute", "other/real.ini", {{"Appcfg.ini", "/other/real.ini", true}}},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string folder = "case" + std::to_string(number++);
        h->MakeFolder(folder);
        h->MakeFolder(folder + "/other");
        h->Write(folder + "/" + c.Target, "[S]\r\nK=old\r\n");
        h->Mark(folder + "/" + c.Target);
        bool made = true;
        for (const Link& link : c.Links) {
            // In the absolute case, the fourth, the folder is "case3" and the target becomes
            // "case3/other/real.ini".
            const std::string target = link.Absolute ? folder + link.Target : link.Target;
            // In the chain, Appcfg.ini is linked to mid.ini before mid.ini is there, so MakeLink
            // has to accept a target that does not exist yet. After a first failure the rest are
            // not tried.
            made = made && h->MakeLink(folder + "/" + link.Name, target, link.Absolute);
        }
        if (!made) {
            GTEST_SKIP() << "this system makes no symbolic links for the test";
        }
        const std::string written = folder + "/Appcfg.ini";
        ASSERT_EQ(files.WriteWholeFile(h->Path(written), "[S]\r\nK=new\r\n"), FileError::None)
            << c.Name;
        EXPECT_EQ(h->Read(folder + "/" + c.Target), "[S]\r\nK=new\r\n") << c.Name;
        EXPECT_TRUE(h->IsMarked(folder + "/" + c.Target)) << c.Name;
        EXPECT_TRUE(h->IsLink(written)) << c.Name;
        EXPECT_EQ(h->Read(written), "[S]\r\nK=new\r\n") << c.Name;
        // An update reads and writes through the link as well.
        ASSERT_EQ(files.UpdateFile(h->Path(written),
                                   [](FileRead& read) {
                                       // The edit must be given the bytes of the file behind the
                                       // link, as just written, for K=new to be followed by L=2.
                                       return std::optional<std::string>(read.Bytes + "L=2\r\n");
                                   }),
                  FileError::None)
            << c.Name;
        EXPECT_EQ(h->Read(folder + "/" + c.Target), "[S]\r\nK=new\r\nL=2\r\n") << c.Name;
        EXPECT_TRUE(h->IsMarked(folder + "/" + c.Target)) << c.Name;
        EXPECT_TRUE(h->IsLink(written)) << c.Name;
        // No temporary file left in either folder.
        std::set<std::string> inFolder = {"other"};
        for (const Link& link : c.Links) {
            inFolder.insert(link.Name);
        }
        const bool sameFolder = c.Target.find('/') == std::string::npos;
        if (sameFolder) {
            inFolder.insert(c.Target);
        }
        EXPECT_THAT(h->Listing(folder), UnorderedElementsAreArray(inFolder)) << c.Name;
        EXPECT_THAT(h->Listing(folder + "/other"),
                    ElementsAreArray(sameFolder ? std::vector<std::string>{}
                                                : std::vector<std::string>{"real.ini"}))
            << c.Name;
    }
}

TEST_P(FilePortContract, WriteThroughADanglingLinkCreatesItsTarget) {
    if (!h->FollowsDanglingLinks()) {
        GTEST_SKIP() << "this port replaces a link whose target is missing by a file";
    }
    if (!h->MakeLink("Appcfg.ini", "real.ini")) {
        GTEST_SKIP() << "this system makes no symbolic links for the test";
    }
    ASSERT_EQ(files.WriteWholeFile(h->Path("Appcfg.ini"), "new"), FileError::None);
    EXPECT_TRUE(h->IsLink("Appcfg.ini"));
    EXPECT_EQ(h->Read("real.ini"), "new");
    EXPECT_THAT(h->Listing(), UnorderedElementsAre("Appcfg.ini", "real.ini"));
}

// "a" leads to "b" and back again. A port that follows links itself needs a limit on its steps,
// and has to give up with an error without replacing either link by a file.
TEST_P(FilePortContract, LinksThatGoRoundAreAnErrorNotAHang) {
    if (!h->MakeLink("a", "b") || !h->MakeLink("b", "a")) {
        GTEST_SKIP() << "this system makes no symbolic links for the test";
    }
    EXPECT_EQ(files.WriteWholeFile(h->Path("a"), "x"), FileError::Other);
    EXPECT_TRUE(h->IsLink("a"));
    EXPECT_TRUE(h->IsLink("b"));
    // Wine does not list links it cannot follow; nothing else may be there.
    for (const std::string& name : h->Listing()) {
        EXPECT_TRUE(name == "a" || name == "b") << name;
    }
}

// What cannot be held in memory is refused before a byte of it is read, by
// reads, probes and copies alike, and a copy makes no target.
TEST_P(FilePortContract, ReadsAndCopiesRefuseHugeFilesAndSpecialFiles) {
    struct Case {
        const char* Name;
        bool Made;
        ReadRefusal Refusal;
    };
    h->MakeFolder("big");
    // One byte over the limit, the smallest size that must be refused; the next test covers the
    // limit itself.
    h->MakeSized("big/Appcfg.ini", kMaxFileBytes + 1);
    h->MakeFolder("zero");
    h->MakeFolder("pipe");
    // The link and the pipe are made while the table is built, and Made is false where the harness
    // cannot make them. Reading /dev/zero would never come to an end, and opening a pipe nobody
    // writes to can block, so the kind of file has to be checked first.
    const Case cases[] = {
        {"big", true, ReadRefusal::TooLarge},
        {"zero", h->MakeLink("zero/Appcfg.ini", "/dev/zero"), ReadRefusal::NotAFile},
        {"pipe", h->MakePipe("pipe/Appcfg.ini"), ReadRefusal::NotAFile},
    };
    for (const Case& c : cases) {
        if (!c.Made) {
            continue; // not on this system
        }
        const std::string path = h->Path(std::string(c.Name) + "/Appcfg.ini");
        for (const FileRead& read : {files.ReadWholeFile(path), files.ProbeRead(path)}) {
            EXPECT_EQ(read.Error, FileError::Other) << c.Name;
            EXPECT_EQ(read.Refusal, c.Refusal) << c.Name;
            EXPECT_EQ(read.Bytes, "") << c.Name;
        }
        EXPECT_FALSE(files.CopyFile(path, h->Path(std::string(c.Name) + "/copy"))) << c.Name;
        EXPECT_THAT(h->Listing(c.Name), ElementsAre("Appcfg.ini")) << c.Name;
    }
}

TEST_P(FilePortContract, AFileAtTheLimitIsStillRead) {
    h->MakeSized("a.ini", kMaxFileBytes);
    const FileRead read = files.ReadWholeFile(h->Path("a.ini"));
    EXPECT_EQ(read.Error, FileError::None);
    EXPECT_EQ(read.Bytes.size(), kMaxFileBytes);
    EXPECT_TRUE(files.ProbeRead(h->Path("a.ini")).Ok());
    EXPECT_EQ(files.ProbeRead(h->Path("b.ini")).Error, FileError::NotFound);
}

// One holder at a time per file, whatever name reaches it; other files are
// not held up. The other holder works in a thread of its own, since a Win32
// mutex belongs to the thread that holds it.
TEST_P(FilePortContract, TheUpdateLockKeepsOutAnotherHolderOfTheSameFileOnly) {
    h->Write("real.ini", "");
    std::vector<std::string> sameFile = h->SameFilePaths("real.ini");
    // Further spellings of the same file join those the harness knows: one with a "./" step and,
    // where the system makes it, the link. A lock keyed to the path as written would let them
    // through.
    sameFile.push_back(h->Path("./real.ini"));
    const bool linked = h->MakeLink("link.ini", "real.ini");
    if (linked) {
        sameFile.push_back(h->Path("link.ini"));
    }
    const std::unique_ptr<FilePort> other = h->OtherFiles();
    // The lock lasts as long as this object, so the refusals below are only due while it lives.
    std::unique_ptr<FileLock> held = files.LockForUpdate(h->Path("real.ini"), 0);
    ASSERT_TRUE(held);
    std::thread([&] {
        EXPECT_FALSE(other->LockForUpdate(h->Path("real.ini"), 30));
        for (const std::string& path : sameFile) {
            EXPECT_FALSE(other->LockForUpdate(path, 0)) << path;
        }
        // A lock on a different name goes through, even with no such file; the final listing shows
        // that none was made for it.
        EXPECT_TRUE(other->LockForUpdate(h->Path("missing.ini"), 0));
    }).join();
    held.reset();
    std::thread([&] {
        // The release must free the file under its other names too, so the link is used where
        // there is one.
        EXPECT_TRUE(other->LockForUpdate(h->Path(linked ? "link.ini" : "real.ini"), 0));
    }).join();
    // Nothing is put beside the file.
    EXPECT_EQ(h->Listing().size(), linked ? 2u : 1u);
}

// 表 is 95 5C and ソ is 83 5C in code page 932: the second byte is no
// delimiter, while every '\' between the names is one.
TEST_P(FilePortContract, ShiftJisNamesWithA5CSecondByteWorkThroughout) {
    // A port that cut at every 5C byte would split 表示 in the middle of its first character.
    // Folder, file names, mask and temporary file are all put through this.
    const std::string folder = h->Dir() + "\\表示";
    h->MakeFolder("表示");
    ASSERT_EQ(files.WriteWholeFile(folder + "\\ソフト.ini", "x"), FileError::None);
    EXPECT_EQ(h->Read("表示/ソフト.ini"), "x");
    EXPECT_TRUE(files.FileExists(folder + "\\ソフト.ini"));
    EXPECT_TRUE(files.DirectoryExists(folder));
    EXPECT_THAT(files.FindFiles(folder + "\\*.ini"), ElementsAre("ソフト.ini"));
    const auto temp = files.CreateTempFile(folder, "KSR");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->substr(0, folder.size() + 1), folder + "\\");
    EXPECT_TRUE(files.FileExists(*temp));
    EXPECT_TRUE(files.CopyFile(folder + "\\ソフト.ini", folder + "\\表.bak"));
    EXPECT_TRUE(files.MoveFileReplace(folder + "\\表.bak", folder + "\\ソ.bak"));
    EXPECT_EQ(files.ReadWholeFile(folder + "\\ソ.bak").Bytes, "x");
    EXPECT_TRUE(files.DeleteFile(folder + "\\ソ.bak"));
    EXPECT_TRUE(files.DeleteFile(*temp));
    // "*" gives "." and ".." as well, as Windows does, and shows at the same time that the
    // temporary file and both .bak names are gone.
    EXPECT_THAT(files.FindFiles(folder + "\\*"), UnorderedElementsAre(".", "..", "ソフト.ini"));
}

TEST_P(FilePortContract, FindFilesListsEveryKindOfEntryThatMatchesWithoutRegardToCase) {
    h->Write("only.CLR", "");
    EXPECT_THAT(files.FindFiles(h->Path("*.CLR")), ElementsAre("only.CLR"));
    for (const char* name : {"b.clr", "notes.txt"}) {
        h->Write(name, "");
    }
    // A folder whose name fits is listed like a file, so a caller that wants files only has to
    // check for itself.
    h->MakeFolder("X.CLR");
    EXPECT_THAT(files.FindFiles(h->Path("*.CLR")),
                UnorderedElementsAre("only.CLR", "b.clr", "X.CLR"));
    EXPECT_THAT(files.FindFiles(h->Dir() + "\\*.clr"),
                UnorderedElementsAre("only.CLR", "b.clr", "X.CLR"));
    EXPECT_THAT(files.FindFiles(h->Path("none/*.CLR")), ElementsAre());
    EXPECT_THAT(files.FindFiles(h->Path("*.ini")), ElementsAre());
}

TEST_P(FilePortContract, FindFilesKeepsTheFileSystemsOrder) {
    for (int i = 0; i < 40; ++i) {
        // 7919 leaves 62 on division by 97, so the names run s0, s62, s27, s89 and so on. 97 is
        // prime, so the 40 numbers are all different, and they are made out of sorted order.
        h->Write("s" + std::to_string(i * 7919 % 97) + ".CLR", "");
    }
    // A port that sorted its result would fail wherever the file system does not list in that
    // order.
    EXPECT_EQ(files.FindFiles(h->Path("*.CLR")), h->Listing());
}

TEST_P(FilePortContract, NowIsTheLocalCalendarDateWithOneBasedMonths) {
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = files.Now();
    // tm counts years from 1900 and months from 0, so January, 0 there, must be 1 in Month.
    const std::tm local = *std::localtime(&before);
    EXPECT_EQ(now.Year, local.tm_year + 1900);
    EXPECT_EQ(now.Month, local.tm_mon + 1);
    EXPECT_EQ(now.Day, local.tm_mday);
    EXPECT_GE(now.Millisecond, 0);
    EXPECT_LE(now.Millisecond, 999);
}

} // namespace
} // namespace ksr::test
