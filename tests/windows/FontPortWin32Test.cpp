// The font port on the platform's enumeration (under the project's Wine: the
// IPA fonts standing in for the Japanese faces): the list the font group
// shows, and a record built from a family that names a face the platform
// really gives.
#include "base/Fields.h"
#include "base/JapaneseOrder.h"
#include "FaceNameOrder.h"
#include "fonts/FontRecord.h"
#include "os/win32/GdiHolders.h"
#include "os/win32/WideText.h"
#include "os/win32/Win32Fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

namespace ksr {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kPGothic = "ＭＳ Ｐゴシック";

// The face the platform selects for a logical font made from a record.
std::string FaceSelectedFor(const std::string& record) {
    const std::vector<std::string> fields = SplitFields(record);
    LOGFONTW font{};
    font.lfHeight = std::stol(fields[0]);
    font.lfWeight = std::stol(fields[4]);
    font.lfCharSet = static_cast<BYTE>(std::stoul(fields[8]));
    const std::wstring face = Wide(fields[13]);
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    const GdiObject<HFONT> handle(CreateFontIndirectW(&font));
    const WindowDc screen(nullptr);
    const SelectedObject chosen(screen, handle.get());
    wchar_t selected[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, selected);
    return Narrow(selected, wcslen(selected));
}

TEST(FontPortWin32Test, TheListHoldsTheJapaneseFacesOnceAndDefault) {
    Win32Fonts fonts;
    const std::vector<std::string> reported = fonts.ScreenFaceNames();
    const std::vector<std::string> list = FontListOf(reported, fonts);
    for (const char* face :
         {kPGothic, "ＭＳ ゴシック", "ＭＳ 明朝", "IPAゴシック", "Tahoma", "Default"}) {
        EXPECT_THAT(list, Contains(face));
    }
    // A face comes once for each character set; the list has it once.
    EXPECT_GT(std::count(reported.begin(), reported.end(), kPGothic), 1);
    EXPECT_EQ(1, std::count(list.begin(), list.end(), kPGothic));
    EXPECT_THAT(list, Not(Contains("")));
}

// The list's order is the platform's (the Japanese locale without regard to
// case), and the portable order used where the platform is not at hand
// agrees with it on names of the kinds fonts have.
TEST(FontPortWin32Test, TheListIsSortedAsThePlatformComparesNames) {
    Win32Fonts fonts;
    const std::vector<std::string>& names = FaceNamesInOrder();
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        SCOPED_TRACE(names[i] + " / " + names[i + 1]);
        EXPECT_LT(fonts.CompareFaceNames(names[i], names[i + 1]), 0);
        EXPECT_GT(fonts.CompareFaceNames(names[i + 1], names[i]), 0);
        EXPECT_LT(CompareJapaneseNames(names[i], names[i + 1]), 0);
    }
    EXPECT_EQ(0, fonts.CompareFaceNames("Tahoma", "TAHOMA"));
    EXPECT_EQ(0, CompareJapaneseNames("Tahoma", "TAHOMA"));
    std::vector<std::string> reported(names.rbegin(), names.rend());
    EXPECT_EQ(names, FontListOf(reported, fonts));
}

TEST(FontPortWin32Test, AWrittenRecordNamesAFaceThatExists) {
    Win32Fonts fonts;
    for (const char* face : {kPGothic, "Tahoma"}) {
        SCOPED_TRACE(face);
        const std::optional<LogicalFont> source = RecordSource(fonts.FamilyFonts(face));
        ASSERT_TRUE(source.has_value());
        EXPECT_NE(0, source->Height);
        EXPECT_EQ(0, source->Italic);
        const auto records = BuildFontRecords(DefaultFontRecord(), *source, {face, true, 9}, 96);
        const FontRecordReading reading = ReadFontRecord(records[0].second, 96);
        ASSERT_EQ(FontRecordFault::None, reading.Fault);
        EXPECT_EQ(face, reading.Shown.Face);
        EXPECT_EQ(face, FaceSelectedFor(records[0].second));
    }
}

TEST(FontPortWin32Test, NoFontForAnEmptyALongOrAnUnknownNameNorForDefault) {
    Win32Fonts fonts;
    EXPECT_THAT(fonts.FamilyFonts(""), IsEmpty());
    EXPECT_THAT(fonts.FamilyFonts("Default"), IsEmpty());
    EXPECT_THAT(fonts.FamilyFonts("No Such Face Anywhere"), IsEmpty());
    EXPECT_THAT(fonts.FamilyFonts(std::string(40, 'T')), IsEmpty());
}

} // namespace
} // namespace ksr
