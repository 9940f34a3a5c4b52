// One running program per trading tool installation: a second start on an
// installation that a running copy works on hands over to that copy and
// touches nothing, and a switch at exit to such an installation ends as a
// failed switch does.
#include "AppFixture.h"
#include "FaultyFiles.h"
#include "resources/Strings.h"

#include <gmock/gmock.h>

#include <map>

namespace ksr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr WindowHandle kHolderWindow = 0x7A0;

class AppSecondCopyTest : public AppTest {
protected:
    AppSecondCopyTest() {
        // With a journal, as the real program keeps one.
        P.Ports.Lives = &Lives;
        Install(kNshFolder, kNshTitle);
        P.Processes.Running = std::vector<std::string>{std::string(kNshFolder) + "a.exe"};
    }

    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const auto& [path, entry] : P.Files.Files) {
            contents[path] = entry.Bytes;
        }
        return contents;
    }

    FakeLives Lives;
};

// What a second start on a held installation does, by how it finds the
// copy that holds it.
struct HandOverCase {
    const char* Name;
    WindowHandle Window; // the holder's main window; 0: none found
    bool Iconic;
    bool Busy;
    bool Restored;    // the holder's window restored from its icon
    bool BroughtOver; // and made the foreground window
    std::vector<int> Notices;
};

void PrintTo(const HandOverCase& c, std::ostream* os) {
    *os << c.Name;
}

class SecondStart : public AppSecondCopyTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SecondStart, HandsOverAndOpensNothing) {
    const HandOverCase& c = GetParam();
    P.Instances.HeldElsewhere = {kNshFolder};
    P.Instances.Holder = {c.Window, c.Busy};
    P.Windows.Iconic = c.Iconic;
    // The running copy holds the picker's hot key.
    P.HotKeys.Taken = true;
    const auto before = Contents();
    App = std::make_unique<KsrApplication>(P.Ports);
    App->Run();

    EXPECT_FALSE(App->MainForm.EverShown());
    ASSERT_THAT(P.Instances.Claims, ElementsAre(Pair(kNshFolder, App->MainForm.Handle())));
    EXPECT_EQ(P.Instances.Claimed, std::nullopt);
    std::vector<std::string> notices;
    for (int id : c.Notices) {
        notices.push_back(LoadStr(id));
    }
    EXPECT_EQ(P.Dialogs.Texts(), notices);
    using ShowCalls = std::vector<std::pair<WindowHandle, int>>;
    EXPECT_EQ(P.Windows.ShowCalls, (c.Restored ? ShowCalls{{c.Window, kSwRestore}} : ShowCalls{}));
    EXPECT_EQ(P.Windows.Foreground,
              c.BroughtOver ? std::vector<WindowHandle>{c.Window} : std::vector<WindowHandle>{});
    // No file of the tool, no snapshot, no journal, no settings file.
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(P.Files.Writes, 0);
    EXPECT_EQ(P.Files.Appends, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AppTest, SecondStart,
    ::testing::Values(
        HandOverCase{"MinimisedHolderIsRestored", kHolderWindow, true, false, true, true, {}},
        HandOverCase{"HolderIsBroughtForward", kHolderWindow, false, false, false, true, {}},
        HandOverCase{
            "BusyHolderIsLeftAsItIs", kHolderWindow, true, true, false, false, {kStrToolInUseBusy}},
        HandOverCase{
            "HolderWithoutAWindowIsNamed", 0, false, false, false, false, {kStrToolInUse}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(AppSecondCopyTest, TheClaimFollowsTheInstallationWorkedOn) {
    Install(kZavazFolder, kZavazTitle);
    Start();
    ASSERT_TRUE(App->MainForm.Visible());
    EXPECT_EQ(P.Instances.Claimed, kNshFolder);

    AnswerExit(ui::kMrYes);
    P.Keyboard.Held.insert(kVkShift);
    P.Dialogs.Folders.push_back(std::string("D:\\Trade\\Zavaz-Ozi"));
    App->MainForm.Close();
    ASSERT_TRUE(App->MainForm.Visible());
    EXPECT_EQ(P.Instances.Claimed, kZavazFolder);

    P.Keyboard.Held.clear();
    AnswerExit(ui::kMrYes);
    App->MainForm.Close();
    EXPECT_FALSE(App->MainForm.Visible());
    EXPECT_EQ(P.Instances.Claimed, std::nullopt);
}

// Ctrl at exit chooses a running tool that another copy works on: its files
// are not opened, the user is told, and the program ends as after a failed
// switch; the other copy comes forward unless it waits for an answer.
class SwitchAtExit : public AppSecondCopyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SwitchAtExit, ToAHeldInstallationEnds) {
    const bool busy = GetParam();
    const std::string vadazAppcfg = std::string(kVadazFolder) + "System\\Appcfg.ini";
    Install(kVadazFolder, kVadazTitle);
    Start();
    ASSERT_TRUE(App->MainForm.Visible());
    const std::string vadazBefore = P.Files.BytesOf(vadazAppcfg);

    P.Processes.Running = std::vector<std::string>{std::string(kVadazFolder) + "b.exe"};
    P.Instances.HeldElsewhere = {kVadazFolder};
    P.Instances.Holder = {kHolderWindow, busy};
    P.Keyboard.Held.insert(kVkControl);
    AnswerExit(ui::kMrNo);
    App->MainForm.Close();

    EXPECT_FALSE(App->MainForm.Visible());
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_THAT(P.Dialogs.Texts(), ElementsAre(LoadStr(busy ? kStrToolInUseBusy : kStrToolInUse)));
    EXPECT_EQ(P.Windows.Foreground,
              busy ? std::vector<WindowHandle>{} : std::vector<WindowHandle>{kHolderWindow});
    EXPECT_EQ(P.Files.BytesOf(vadazAppcfg), vadazBefore);
    for (const auto& [path, entry] : P.Files.Files) {
        EXPECT_EQ(path.find(std::string(kVadazFolder) + "System\\KSR"), std::string::npos) << path;
    }
    EXPECT_EQ(P.Instances.Claimed, std::nullopt);
    EXPECT_THAT(P.HotKeys.Unregistered, ElementsAre(0));
}

INSTANTIATE_TEST_SUITE_P(AppTest, SwitchAtExit, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Busy" : "Free"; });

} // namespace
} // namespace ksr::test
