#pragma once
// The colour work beside the colour group: the scheme editor's fixture, the
// colour work's controls, a clipboard and a clock that the test moves on.
#include "colors/ColourDifference.h"
#include "colors/ColourWork.h"
#include "SchemeFixture.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <utility>

namespace ksr::test {

class ColourWorkTest : public SchemeTest {
protected:
    FakeClipboard Clipboard;
    // Work asked for later, run when the test says the time has passed.
    std::deque<std::pair<unsigned, std::function<void()>>> Later;
    RunJournal* Journal = nullptr;
    ui::Panel ClipSwatch;
    ui::Label ClipCode;
    ui::Button CopyCode, PasteCode, Near, Blink;
    ui::SwatchStrip History;
    ui::ColorListBox NearList;
    ui::Label BlinkEntry;
    std::unique_ptr<ColourWork> Work;

    void SetUp() override {
        SchemeTest::SetUp();
        // As the design has them: nothing to copy or look for yet.
        CopyCode.SetEnabled(false);
        Near.SetEnabled(false);
        Blink.SetEnabled(false);
        Make();
    }
    // The colour work made anew (with the journal given since).
    void Make() {
        Work = std::make_unique<ColourWork>(
            ColourWorkControls{ClipSwatch, ClipCode, CopyCode, PasteCode, History, Near, NearList,
                               Blink, BlinkEntry, List},
            ColourWorkPorts{Clipboard, System, Messages, Config,
                            BlinkPorts{Files, Link, Messages, System, Journal,
                                       [this](unsigned ms, std::function<void()> work) {
                                           Later.emplace_back(ms, std::move(work));
                                       }}},
            Editor);
        Editor.OnClipSet = [this](TColor colour) { Work->ClipSet(colour); };
    }
    // The next piece of later work; false when none waits.
    bool Tick() {
        if (Later.empty()) {
            return false;
        }
        auto work = std::move(Later.front().second);
        Later.pop_front();
        work();
        return true;
    }
    // A difference as the near list shows it.
    static std::string Shown(TColor a, TColor b) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", ColourDifference(a, b));
        return text;
    }
    void Ini(const std::string& text) { Files.Put("C:\\K\\KSR.INI", text); }
    std::vector<std::string> NearRows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < NearList.Count(); ++i) {
            rows.push_back(NearList.ItemText(i));
        }
        return rows;
    }
    std::vector<TColor> Cells() const {
        std::vector<TColor> cells;
        for (int i = 0; i < History.Count(); ++i) {
            cells.push_back(History.CellColor(i));
        }
        return cells;
    }
};

} // namespace ksr::test
