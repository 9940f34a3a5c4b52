// 点滅 alone: the steps a blink writes and tells the tool of, the file byte
// for byte as before at its end, what it refuses, the journal's record of
// it, and an end that comes early.
#include "ColourWorkFixture.h"
#include "FaultyFiles.h"
#include "settings/JournalLines.h"

#include <gmock/gmock.h>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kScheme = "C:\\T\\Color\\Default.CLR";
// Blanks round the values, as a scheme saved by hand may have them: the
// blink writes the value back as it was, not as the program writes one.
const std::string kSpaced =
    Lines({"; saved by hand", "[COLORS]", "COLOR000=0,0,0", "COLOR001 =  255, 128,0 ",
           "COLOR002=128,128,128", "COLOR003=1,2,3"});

class BlinkTest : public ColourWorkTest {
public:
    // For the cases that arrange what a blink meets.
    using SchemeTest::Files;
    using SchemeTest::Windows;
    void Select(int row) {
        List.UserSelect(row);
        Editor.ListClicked();
        Work->UpdateBlinkButton();
    }

protected:
    FakeLives Lives;
    std::unique_ptr<RunJournal> Own;

    void SetUp() override {
        ColourWorkTest::SetUp();
        Own = std::make_unique<RunJournal>(Files, "C:\\K\\KSR.journal", Lives.Me, Lives.Place,
                                           "KSR.exe");
        Own->SetToolFolder(kFolder);
        Journal = Own.get();
        Make();
        Schemes({{"Default.CLR", kSpaced}});
        Describe(Lines({"[COLORS]", "COLOR003=-予約"}));
        Run();
        Link.Refresh();
        Load();
    }
    std::string Value(const char* key) const {
        return IniText(Scheme()).Value("COLORS", key).value_or("-");
    }
    int Reloads() const { return static_cast<int>(Windows.Posts.size()); }
    // The blinks the journal records, of every run.
    std::vector<BlinkRecord> Recorded() {
        std::vector<BlinkRecord> blinks;
        const std::optional<JournalText> journal = ReadJournal(Files, "C:\\K\\KSR.journal");
        for (const RunRecord& run : journal->Runs) {
            blinks.insert(blinks.end(), run.Blinks.begin(), run.Blinks.end());
        }
        return blinks;
    }
};

TEST_F(BlinkTest, ThreeTimesAwayAndBackAStepEach300MsEndingByteForByteAsBefore) {
    Select(1);
    ASSERT_TRUE(Blink.Enabled());
    const std::string before = Scheme();
    Blink.UserClick();
    Work->BlinkClicked();
    ASSERT_TRUE(Work->Blinking());
    EXPECT_FALSE(Blink.Enabled());
    // Recorded, on disk, before the first write: the value as the file has
    // it and the file's content then.
    const std::optional<JournalText> journal = ReadJournal(Files, "C:\\K\\KSR.journal");
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->Runs.size(), 1u);
    ASSERT_EQ(journal->Runs[0].Blinks.size(), 1u);
    const BlinkRecord& record = journal->Runs[0].Blinks[0];
    EXPECT_EQ(record.Path, kScheme);
    EXPECT_EQ(record.Key, "COLOR001");
    EXPECT_EQ(record.Value, "255, 128,0");
    EXPECT_EQ(record.Before, HashOf(before));
    std::vector<std::string> values{Value("COLOR001")};
    std::vector<unsigned> pauses;
    while (!Later.empty()) {
        pauses.push_back(Later.front().first);
        Tick();
        values.push_back(Value("COLOR001"));
    }
    const std::string away = "0,127,255";
    EXPECT_THAT(values, ElementsAre(away, "255, 128,0", away, "255, 128,0", away, "255, 128,0"));
    EXPECT_THAT(pauses, ElementsAre(300, 300, 300, 300, 300));
    EXPECT_EQ(Reloads(), 6);
    EXPECT_EQ(Scheme(), before);
    EXPECT_FALSE(Work->Blinking());
    EXPECT_TRUE(Blink.Enabled());
    // The record went with the blink.
    EXPECT_THAT(Recorded(), IsEmpty());
    EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    // The rows never changed.
    EXPECT_EQ(Rows()[1], " COLOR001");
    EXPECT_FALSE(Undo.Enabled());
}

TEST_F(BlinkTest, TheFarColourIsTheInverseOrBlackOrWhiteWhereThatIsTooNear) {
    EXPECT_EQ(EntryBlink::FarColour(Rgb(255, 128, 0)), Rgb(0, 127, 255));
    EXPECT_EQ(EntryBlink::FarColour(Rgb(0, 0, 0)), Rgb(255, 255, 255));
    EXPECT_EQ(EntryBlink::FarColour(Rgb(30, 144, 255)), Rgb(225, 111, 0));
    // The greys in the middle have an inverse much like themselves.
    for (const int level : {110, 120, 128, 135, 145}) {
        const TColor grey = Rgb(level, level, level);
        const TColor far = EntryBlink::FarColour(grey);
        EXPECT_TRUE(far == Rgb(0, 0, 0) || far == Rgb(255, 255, 255)) << level;
        EXPECT_GT(ColourDifference(far, grey), 25.0) << level;
    }
}

TEST_F(BlinkTest, ABlinkEndedEarlyPutsTheValueBackAndItsLaterStepsDoNothing) {
    Select(2);
    const std::string before = Scheme();
    Work->BlinkClicked();
    ASSERT_NE(Value("COLOR002"), "128,128,128");
    Work->FinishBlink();
    EXPECT_EQ(Scheme(), before);
    EXPECT_FALSE(Work->Blinking());
    EXPECT_EQ(Reloads(), 2);
    while (Tick()) {
    }
    EXPECT_EQ(Scheme(), before);
    EXPECT_EQ(Reloads(), 2);
    // Ended after a step back: nothing more to write.
    Work->BlinkClicked();
    Tick();
    const int written = Files.Writes;
    Work->FinishBlink();
    EXPECT_EQ(Files.Writes, written);
    EXPECT_EQ(Scheme(), before);
    EXPECT_THAT(Recorded(), IsEmpty());
}

struct Refusal {
    const char* Why;
    std::function<void(BlinkTest&)> Arrange;
    std::string Notice;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.Why;
}

class BlinkRefusal : public BlinkTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BlinkRefusal, IsSaidAndNothingIsWritten) {
    Select(1);
    GetParam().Arrange(*this);
    const std::string before = Scheme();
    const int writes = Files.Writes;
    Work->BlinkClicked();
    EXPECT_THAT(Dialogs.Texts(), ElementsAre(GetParam().Notice));
    EXPECT_FALSE(Work->Blinking());
    EXPECT_EQ(Scheme(), before);
    EXPECT_TRUE(Later.empty());
    EXPECT_EQ(Files.Writes, writes);
}

INSTANTIATE_TEST_SUITE_P(
    Blink, BlinkRefusal,
    ::testing::Values(Refusal{"ToolStopped", [](BlinkTest& test) { test.Windows.StopTool(); },
                              LoadStr(kStrBlinkNotRunning)},
                      Refusal{"EntryCannotBeEdited", [](BlinkTest& test) { test.Select(3); },
                              LoadStr(kStrBlinkCannotEdit)},
                      Refusal{"ValueWrittenBackWouldChange",
                              [](BlinkTest& test) {
                                  test.Files.Put(kScheme, Lines({"[COLORS]", "COLOR000=0,0,0",
                                                                 "COLOR001=\"1,2,3\""}));
                              },
                              FormatStr(kStrBlinkValueChanges, "COLOR001")},
                      Refusal{"KeyGone",
                              [](BlinkTest& test) {
                                  test.Files.Put(kScheme, Lines({"[COLORS]", "COLOR000=0,0,0"}));
                              },
                              FormatStr(kStrBlinkEntryGone, "COLOR001")},
                      Refusal{"JournalNotWritable",
                              [](BlinkTest& test) { test.Files.FailLock = true; },
                              FormatStr(kStrBlinkNotJournaled, "C:\\K\\KSR.journal")}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.Why); });

// The button: enabled for an editable entry while the tool runs and no
// blink is under way.
TEST_F(BlinkTest, TheButtonFollowsTheEntryAndTheTool) {
    Select(1);
    EXPECT_TRUE(Blink.Enabled());
    Select(3);
    EXPECT_FALSE(Blink.Enabled());
    Select(0);
    EXPECT_TRUE(Blink.Enabled());
    Windows.StopTool();
    Link.Refresh();
    Work->UpdateBlinkButton();
    EXPECT_FALSE(Blink.Enabled());
}

// A write refused half way: the refusal is shown; after a write away the
// file still holds the entry's own value, after a write back the far one,
// whose record stays for the next start.
class BlinkRefusedStep : public BlinkTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlinkRefusedStep, EndsTheBlinkAndTheRecordStaysWhereTheValueIsNotBack) {
    const int stepsBefore = GetParam();
    Select(1);
    Work->BlinkClicked();
    for (int i = 0; i < stepsBefore; ++i) {
        Tick();
    }
    const std::string held = Scheme();
    Files.Files[kScheme].ReadOnly = true;
    EXPECT_THROW(Tick(), IniWriteError);
    EXPECT_FALSE(Work->Blinking());
    EXPECT_EQ(Scheme(), held);
    // Step 1 writes back, step 2 away.
    const bool holdsOwn = stepsBefore == 1;
    EXPECT_EQ(Value("COLOR001") == "255, 128,0", holdsOwn);
    EXPECT_EQ(Recorded().size(), holdsOwn ? 0u : 1u);
    if (holdsOwn) {
        EXPECT_THAT(Dialogs.Texts(), IsEmpty());
    } else {
        EXPECT_THAT(Dialogs.Texts(),
                    ElementsAre(FormatStr(kStrBlinkNotPutBack, "COLOR001", kScheme)));
    }
    EXPECT_TRUE(Later.empty());
}

INSTANTIATE_TEST_SUITE_P(Blink, BlinkRefusedStep, ::testing::Values(0, 1));

} // namespace
} // namespace ksr::test
