#pragma once
// Fakes of the program's ports for driving the forms headless: a keyboard
// whose keys the test holds, a process list, message boxes that record and
// answer, and a window system holding a simulated trading tool that answers
// its commands as the real one does.
#include "FilePortFake.h"
#include "live/ToolCommands.h"
#include "live/ToolWindowNames.h"
#include "os/AppPorts.h"
#include "ui/Dispatch.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ksr::test {

class FakeKeyboard : public KeyboardPort {
public:
    // Virtual-key codes that count as down. A key stays down until the test erases it; asking does
    // not release it.
    std::set<int> Held;
    bool IsKeyHeld(int virtualKey) override { return Held.count(virtualKey) != 0; }
};

class FakeProcesses : public ProcessPort {
public:
    // Starts as an empty list, meaning that the processes were read and there are none. Set it to
    // nullopt to make the query itself give no list.
    std::optional<std::vector<std::string>> Running = std::vector<std::string>{};
    std::optional<std::vector<std::string>> RunningExecutables() override { return Running; }
};

class FakeHotKeys : public HotKeyPort {
public:
    struct Registration {
        WindowHandle Window;
        int Id;
        unsigned Modifiers;
        unsigned Key;
    };
    // While true, Register fails and leaves no entry in Registered.
    bool Taken = false;
    // A log, not the current state: Unregister does not take entries out, so compare with
    // Unregistered to see which ids are still active.
    std::vector<Registration> Registered;
    std::vector<int> Unregistered;
    bool Register(WindowHandle window, int id, unsigned modifiers, unsigned key) override {
        if (Taken) {
            return false;
        }
        Registered.push_back({window, id, modifiers, key});
        return true;
    }
    // Records the id even when it was never registered, and drops the window.
    void Unregister(WindowHandle, int id) override { Unregistered.push_back(id); }
};

class FakeDialogs : public DialogPort {
public:
    struct Message {
        std::string Text;
        std::string Caption;
        unsigned Flags;
    };
    std::vector<Message> Messages;
    std::vector<std::string> Questions;
    std::deque<bool> Answers; // answers to AskYesNo; No when none left
    struct Browse {
        std::string Prompt, Root, Selected;
    };
    std::vector<Browse> Browses;
    std::deque<std::optional<std::string>> Folders; // browser answers; cancel when none left
    // What reaches the program while the next box is up (the hot key, a
    // command another program posts): run once, as the box's own message
    // loop would dispatch it, with errors going to the error box.
    std::function<void()> WhileUp;

    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override {
        Messages.push_back({text, caption, flags});
        RunWhileUp();
        return 1;
    }
    bool AskYesNo(const std::string& text) override {
        Questions.push_back(text);
        RunWhileUp();
        if (Answers.empty()) {
            return false;
        }
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    // The colour dialog: each call records its starting colour and takes the
    // next answer (cancel when none left).
    std::vector<TColor> ColourStarts;
    std::deque<std::optional<TColor>> Colours;
    std::optional<TColor> ChooseColour(TColor initial) override {
        ColourStarts.push_back(initial);
        RunWhileUp();
        if (Colours.empty()) {
            return std::nullopt;
        }
        auto colour = Colours.front();
        Colours.pop_front();
        return colour;
    }
    std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& root,
                                               const std::string& selected) override {
        Browses.push_back({prompt, root, selected});
        if (Folders.empty()) {
            return std::nullopt;
        }
        auto folder = Folders.front();
        Folders.pop_front();
        return folder;
    }
    // The file dialogs: each call records what it offered and takes the
    // next answer (cancel when none left).
    std::vector<FileChoice> Opened, Saved;
    std::deque<std::optional<std::string>> OpenAnswers, SaveAnswers;
    std::optional<std::string> ChooseFileToOpen(const FileChoice& choice) override {
        Opened.push_back(choice);
        return Next(OpenAnswers);
    }
    std::optional<std::string> ChooseFileToSave(const FileChoice& choice) override {
        Saved.push_back(choice);
        return Next(SaveAnswers);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : Messages) {
            texts.push_back(m.Text);
        }
        return texts;
    }

private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void RunWhileUp() {
        if (std::function<void()> arrived = std::exchange(WhileUp, nullptr)) {
            const ui::EventBoundary loop;
            ui::Dispatch(arrived);
        }
    }
};

class FakeShell : public ShellPort {
public:
    std::vector<std::string> Opened;
    void Open(WindowHandle, const std::string& target) override { Opened.push_back(target); }
};

class FakeVersionInfo : public VersionInfo {
public:
    std::optional<std::pair<std::uint16_t, std::uint16_t>> Translation;
    std::map<std::string, std::string> Strings;
    // Not owned. Null means that queries are not recorded; FakeVersions::Load points it at its own
    // list, so a loaded object must not be queried after that FakeVersions is gone.
    std::vector<std::string>* Queries = nullptr;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> FirstTranslation() override {
        return Translation;
    }
    // Keys match exactly, including case. A miss is recorded as well, so the log shows which
    // sub-blocks were tried and in what order.
    std::optional<std::string> QueryString(const std::string& subBlock) override {
        if (Queries) {
            Queries->push_back(subBlock);
        }
        auto it = Strings.find(subBlock);
        if (it == Strings.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

class FakeVersions : public VersionPort {
public:
    // Nothing: the executable has no version resource.
    std::optional<FakeVersionInfo> Info;
    // Shared by all objects that Load hands out, so the queries of several loads follow one
    // another here.
    std::vector<std::string> Queries;
    // Gives the caller its own copy, so changing Info afterwards does not affect objects already
    // loaded. The path is ignored: all files have the same version data.
    std::unique_ptr<VersionInfo> Load(const std::string&) override {
        if (!Info) {
            return nullptr;
        }
        auto copy = std::make_unique<FakeVersionInfo>(*Info);
        copy->Queries = &Queries;
        return copy;
    }
};

class FakeScreen : public ScreenPort {
public:
    int ScreenWidth = 1024;
    int ScreenHeight = 768;
    int Ppi = 96;
    // The monitors' work areas; one monitor of the screen's size when empty.
    std::vector<ScreenRect> WorkAreas;
    int Width() override { return ScreenWidth; }
    int Height() override { return ScreenHeight; }
    // Left + Right is twice the centre, which scales all distances alike and avoids halves. With
    // areas {0,0,1024,768} and {1024,0,2048,768} and the rectangle {1100,100,1300,300}, dx is
    // -1376 and 672 and dy is 368 for both, so the second wins. On a tie the earlier area wins.
    ScreenRect WorkAreaNearest(const ScreenRect& rect) override {
        if (WorkAreas.empty()) {
            return ScreenRect{0, 0, ScreenWidth, ScreenHeight};
        }
        // Nearest by the distance between the centres: enough for the tests.
        auto distance = [&](const ScreenRect& a) {
            const long dx = (a.Left + a.Right) - (rect.Left + rect.Right);
            const long dy = (a.Top + a.Bottom) - (rect.Top + rect.Bottom);
            return dx * dx + dy * dy;
        };
        return *std::min_element(
            WorkAreas.begin(), WorkAreas.end(),
            [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    }
    int PixelsPerInch() override { return Ppi; }
};

class FakeSystemColours : public SystemColourPort {
public:
    // A grey with three equal bytes, so that different indices can be told apart: index 15 gives
    // 0x0F0F0F. The mask keeps the value within one byte, so indices 128 apart share a colour.
    TColor SysColor(int index) override { return 0x010101 * (index & 0x7F); }
};

// Installed fonts: the faces in the order the whole enumeration reports
// them, and the fonts each family's enumeration reports. Families match by
// exact name.
class FakeFonts : public FontPort {
public:
    // A TrueType font of a Japanese family as the enumeration describes it.
    static LogicalFont Font(const std::string& face, std::int32_t weight = 400,
                            std::uint8_t italic = 0) {
        LogicalFont font;
        font.Height = 16;
        font.Weight = weight;
        font.Italic = italic;
        font.CharSet = 128;
        font.OutPrecision = 3;
        font.ClipPrecision = 2;
        font.Quality = 1;
        font.PitchAndFamily = 50;
        font.FaceName = face;
        return font;
    }

    // Holds one face twice and one starting with '@', and is returned as it stands, so removing or
    // sorting such entries is left to the caller.
    std::vector<std::string> Reported{"ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック", "Tahoma",
                                      "ＭＳ ゴシック", "@ＭＳ Ｐゴシック"};
    // Independent of Reported: a face added there needs an entry here too, or its family query
    // comes back empty. Tahoma has two fonts, weights 400 and 700, as the case of a family with
    // several.
    std::map<std::string, std::vector<LogicalFont>> Families{
        {"ＭＳ Ｐゴシック", {Font("ＭＳ Ｐゴシック")}},
        {"ＭＳ ゴシック", {Font("ＭＳ ゴシック")}},
        {"@ＭＳ Ｐゴシック", {Font("@ＭＳ Ｐゴシック")}},
        {"Tahoma", {Font("Tahoma"), Font("Tahoma", 700)}}};
    int NameEnumerations = 0;
    std::vector<std::string> FamilyQueries;

    std::vector<std::string> ScreenFaceNames() override {
        ++NameEnumerations;
        return Reported;
    }
    // An unknown face gives an empty list, and the query is still recorded.
    std::vector<LogicalFont> FamilyFonts(const std::string& face) override {
        FamilyQueries.push_back(face);
        auto it = Families.find(face);
        return it != Families.end() ? it->second : std::vector<LogicalFont>{};
    }
};

// A running trading tool as its windows show it: the main window with the
// title, the MDI area while in MDI display, the bar host with the tool bar
// and tab bar, the ticker bar on two levels (Zavaz-Ozi: its own tool bar and
// ticker bar, each on two levels). Commands toggle as the real tool does.
class FakeWindows : public WindowPort {
public:
    // Parent 0 marks a top-level window. Visible is the window's own flag; hiding a parent does
    // not change its children.
    struct Window {
        WindowHandle Parent = 0;
        std::string ClassName;
        std::string Text;
        bool Visible = true;
    };
    struct Command {
        WindowHandle Window;
        unsigned Id;
    };
    struct Posted {
        WindowHandle Window;
        unsigned Message;
        std::uintptr_t WParam;
        std::intptr_t LParam;
    };

    // Ordered by handle, and Add hands out rising handles, so a search that several windows match
    // returns the one created first.
    std::map<WindowHandle, Window> Windows;
    // Includes commands that were refused because the tool hung or the window was not the tool's.
    std::vector<Command> Commands;
    // Posted messages are recorded without effect on the simulated windows.
    std::vector<Posted> Posts;
    std::vector<std::pair<WindowHandle, bool>> TopMostCalls;
    std::vector<WindowHandle> Foreground;
    std::vector<std::pair<WindowHandle, int>> ShowCalls;
    int NullParentSearches = 0;
    // Searches of a top-level window by its text: each is a look at
    // whether the trading tool runs.
    int TopLevelSearches = 0;
    bool Hung = false; // the tool stops answering: commands time out
    // One flag for all windows; ShowWindow records its call but does not change it.
    bool Iconic = false;
    IconHandle Icon = 0x1C0;

    // Handles are not reused after Remove, so an old handle cannot come to mean a newer window.
    WindowHandle Add(WindowHandle parent, std::string className, std::string text, bool visible) {
        const WindowHandle handle = next_++;
        Windows[handle] = Window{parent, std::move(className), std::move(text), visible};
        return handle;
    }
    // Removes the window and everything below it. The children are collected first because the
    // recursion erases from Windows, which would break a loop still running over it. Handle 0
    // would match all top-level windows as children, hence the check in StopTool.
    void Remove(WindowHandle handle) {
        std::vector<WindowHandle> children;
        for (const auto& [h, w] : Windows) {
            if (w.Parent == handle) {
                children.push_back(h);
            }
        }
        for (WindowHandle child : children) {
            Remove(child);
        }
        Windows.erase(handle);
    }

    // --- the simulated trading tool ---
    WindowHandle Tool = 0;
    // Set by StartTool; selects which set of bar handles the queries and Toggle work on.
    bool TradePro = false;

    // Builds the window tree of one tool; mdi and tabBar have no effect when tradePro is true.
    // Call StopTool before starting another: Tool is overwritten, and the old tree would stay in
    // Windows, where a search by the same title finds it first.
    void StartTool(const std::string& title, bool tradePro, bool mdi, bool toolBar, bool tabBar,
                   bool tickerBar, bool mainVisible = true) {
        TradePro = tradePro;
        Tool = Add(0, "ToolMain", title, mainVisible);
        if (tradePro) {
            // The outer frame and the bar inside it carry the same text, and the frame stays
            // visible. Only the inner window follows the toolBar flag, so code that stops at the
            // frame reads the wrong state.
            const WindowHandle toolOuter =
                Add(Tool, "Frame", toolwindow::kTradeProToolBarText, true);
            tradeProToolBar_ = Add(toolOuter, "Bar", toolwindow::kTradeProToolBarText, toolBar);
            const WindowHandle tickerOuter =
                Add(Tool, "Frame", toolwindow::kTradeProTickerBarText, true);
            tradeProTicker_ =
                Add(tickerOuter, "Bar", toolwindow::kTradeProTickerBarText, tickerBar);
            return;
        }
        const WindowHandle host = Add(Tool, "Host", toolwindow::kBarHostText, true);
        toolBar_ = Add(host, "Bar", toolwindow::kToolBarText, toolBar);
        // The tab bar has the same text as its host and differs by its level, so it has to be
        // searched for as a child of the host.
        tabBar_ = Add(host, "Bar", toolwindow::kBarHostText, tabBar);
        const WindowHandle tickerOuter = Add(Tool, "Frame", toolwindow::kTickerBarText, true);
        ticker_ = Add(tickerOuter, "Bar", toolwindow::kTickerBarText, tickerBar);
        // MDI display is shown by the area existing, not by its visibility.
        if (mdi) {
            mdiArea_ = Add(Tool, toolwindow::kMdiAreaClass, "", true);
        }
    }
    // The handles of the bars and the MDI area keep their old values. They are no longer in
    // Windows, so the state queries below give false.
    void StopTool() {
        if (Tool) {
            Remove(Tool);
        }
        Tool = 0;
    }
    // The lookup is needed besides the test for 0, since StopTool removes the window without
    // resetting the handle.
    bool ToolMdi() const { return mdiArea_ != 0 && Windows.count(mdiArea_) != 0; }
    bool ToolBarShown() const { return Shown(TradePro ? tradeProToolBar_ : toolBar_); }
    bool TabBarShown() const { return Shown(tabBar_); }
    bool TickerShown() const { return Shown(TradePro ? tradeProTicker_ : ticker_); }
    std::vector<unsigned> CommandIds() const {
        std::vector<unsigned> ids;
        for (const auto& c : Commands) {
            ids.push_back(c.Id);
        }
        return ids;
    }

    // --- WindowPort ---
    WindowHandle FindTopLevel(const std::string& text) override {
        ++TopLevelSearches;
        for (const auto& [h, w] : Windows) {
            if (w.Parent == 0 && SameTextAscii(w.Text, text)) {
                return h;
            }
        }
        return 0;
    }
    // A null class or text matches anything, while an empty text matches only windows without
    // text. Looks at direct children only, so reaching an inner bar takes one call per level.
    WindowHandle FindChild(WindowHandle parent, const char* className, const char* text) override {
        if (parent == 0) {
            ++NullParentSearches;
            return 0;
        }
        for (const auto& [h, w] : Windows) {
            if (w.Parent == parent && (!className || SameTextAscii(w.ClassName, className)) &&
                (!text || SameTextAscii(w.Text, text))) {
                return h;
            }
        }
        return 0;
    }
    // Reports just the visible bit; a window that does not exist reads as hidden.
    std::uint32_t Style(WindowHandle window) override {
        auto it = Windows.find(window);
        return it != Windows.end() && it->second.Visible ? kWsVisible : 0;
    }
    // The command is recorded before it can fail, and a refused one changes nothing. An id that
    // Toggle does not know still returns true, as it was delivered.
    bool SendCommand(WindowHandle window, unsigned id, unsigned) override {
        Commands.push_back({window, id});
        if (Hung || window != Tool || Tool == 0) {
            return false;
        }
        Toggle(id);
        return true;
    }
    void Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
              std::intptr_t lParam) override {
        Posts.push_back({window, message, wParam, lParam});
    }
    IconHandle WindowIcon(WindowHandle window, unsigned) override {
        return Windows.count(window) ? Icon : 0;
    }
    bool IsIconic(WindowHandle) override { return Iconic; }
    void ShowWindow(WindowHandle window, int command) override {
        ShowCalls.push_back({window, command});
    }
    void SetForegroundWindow(WindowHandle window) override { Foreground.push_back(window); }
    void SetTopMost(WindowHandle window, bool topMost) override {
        TopMostCalls.push_back({window, topMost});
    }

private:
    // Folds A to Z only and compares other bytes exactly, so the result does not depend on the
    // locale and Japanese titles must match byte for byte.
    static bool SameTextAscii(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) {
                return false;
            }
        }
        return true;
    }
    bool Shown(WindowHandle h) const {
        auto it = Windows.find(h);
        return it != Windows.end() && it->second.Visible;
    }
    void Flip(WindowHandle h) {
        auto it = Windows.find(h);
        if (it != Windows.end()) {
            it->second.Visible = !it->second.Visible;
        }
    }
    // One id has two meanings: kCmdTabBarOrTradeProTicker flips the ticker bar in TradePro mode
    // and the tab bar otherwise. In TradePro mode the ticker bar and window style commands do
    // nothing.
    void Toggle(unsigned id) {
        if (TradePro) {
            if (id == kCmdToolBar) {
                Flip(tradeProToolBar_);
            } else if (id == kCmdTabBarOrTradeProTicker) {
                Flip(tradeProTicker_);
            }
            return;
        }
        switch (id) {
        case kCmdToolBar:
            Flip(toolBar_);
            break;
        case kCmdTabBarOrTradeProTicker:
            Flip(tabBar_);
            break;
        case kCmdTickerBar:
            Flip(ticker_);
            break;
        case kCmdWindowStyle:
            // Destroys or creates the area instead of hiding it, so it gets a new handle each
            // time. In a fresh fake started with mdi and without tradePro the area is 0x106; two
            // switches later it is 0x107.
            if (ToolMdi()) {
                Remove(mdiArea_);
                mdiArea_ = 0;
            } else {
                mdiArea_ = Add(Tool, toolwindow::kMdiAreaClass, "", true);
            }
            break;
        default:
            break;
        }
    }

    // Starts above 0, because 0 stands for no window and for the parent of top-level windows.
    WindowHandle next_ = 0x100;
    WindowHandle toolBar_ = 0, tabBar_ = 0, ticker_ = 0, mdiArea_ = 0;
    WindowHandle tradeProToolBar_ = 0, tradeProTicker_ = 0;
};

// A screen of monitors with a pixel function, and the mouse pointer. Counts
// the copies of the screen that were read.
class FakePixels : public ScreenPixelPort {
public:
    ScreenPoint Cursor;
    // The monitors; a pixel outside all of them has no colour.
    std::vector<ScreenRect> Monitors{{0, 0, 1024, 768}};
    // The default varies with position so that a misplaced read shows: pixel (300, 10) gives
    // Rgb(44, 10, 54). The pattern repeats every 256 pixels.
    std::function<TColor(int x, int y)> Colour = [](int x, int y) {
        return Rgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    };
    int Reads = 0;

    ScreenPoint CursorPos() override { return Cursor; }
    // Row by row from the top, so pixel (x, y) is at (y - top) * width + (x - left). Right and
    // Bottom are outside a monitor: with the default one, reading two pixels from (1023, 0) gives
    // a colour and then nullopt. An empty area returns no pixels but still counts as a read.
    std::vector<std::optional<TColor>> ReadArea(int left, int top, int width, int height) override {
        ++Reads;
        std::vector<std::optional<TColor>> area;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const bool shown =
                    std::any_of(Monitors.begin(), Monitors.end(), [&](const auto& m) {
                        return x >= m.Left && x < m.Right && y >= m.Top && y < m.Bottom;
                    });
                area.push_back(shown ? std::optional<TColor>(Colour(x, y)) : std::nullopt);
            }
        }
        return area;
    }
};

// The other running copies of the program: the installations they hold, by
// folder exactly as given, and what a second start finds of their holder.
// This process's claim is kept as the real one keeps it.
class FakeInstances : public InstancePort {
public:
    std::set<std::string> HeldElsewhere;
    InstanceHolder Holder{0x7A0, false};
    std::vector<std::pair<std::string, WindowHandle>> Claims;
    std::optional<std::string> Claimed;

    bool Claim(const std::string& toolFolder, WindowHandle mainWindow) override {
        Claims.push_back({toolFolder, mainWindow});
        if (HeldElsewhere.count(toolFolder) != 0) {
            return false;
        }
        Claimed = toolFolder;
        return true;
    }
    void Release() override { Claimed.reset(); }
    bool ClaimedElsewhere(const std::string& toolFolder) override {
        return HeldElsewhere.count(toolFolder) != 0;
    }
    InstanceHolder HolderOf(const std::string& toolFolder) override {
        return HeldElsewhere.count(toolFolder) != 0 ? Holder : InstanceHolder{};
    }
};

// Every fake in one place, and the ports that the forms take.
struct FakePlatform {
    FakeFiles Files{{"C:\\Tools", "C:\\Program Files\\NetStockHighSpeed\\Module\\System"}};
    FakeKeyboard Keyboard;
    FakeProcesses Processes;
    FakeWindows Windows;
    FakeHotKeys HotKeys;
    FakeDialogs Dialogs;
    FakeShell Shell;
    FakeVersions Versions;
    FakeScreen Screen;
    FakeSystemColours SystemColours;
    FakeFonts Fonts;
    FakePixels Pixels;
    FakeInstances Instances;
    AppPorts Ports{
        Files,    Keyboard, Processes,     Windows, HotKeys, Dialogs,   Shell,
        Versions, Screen,   SystemColours, Fonts,   Pixels,  Instances, "C:\\Tools\\KSR.exe"};
};

} // namespace ksr::test
