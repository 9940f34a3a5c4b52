#include "live/ToolWindowsBack.h"

#include "live/ToolCommands.h"
#include "resources/Strings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ksr {
namespace {

// Whether a recorded first state asks for "shown" (or MDI). A value read from
// the file may be any integer: non-zero means shown, as the trading tool
// reads it.
bool WantsShown(int recorded) {
    return recorded != 0;
}

struct Step {
    int Name; // string number of the setting
    std::function<bool()> Differs;
    unsigned Command;
};

std::vector<Step> StepsBack(ToolLink& link, bool tradePro, const FirstStates& initial) {
    auto bar = [&link](Bar which, int recorded) {
        return Step{InfoOf(which).Name,
                    [&link, which, recorded] {
                        return recorded != kNotDetermined &&
                               link.IsBarShown(which) != WantsShown(recorded);
                    },
                    link.CommandOf(which)};
    };
    if (tradePro) {
        return {bar(Bar::Tool, initial.ToolBar), bar(Bar::Ticker, initial.TickerBar)};
    }
    const int style = initial.Style;
    // The bars can be changed only in MDI display.
    return {
        {kStrSettingStyle, [&link] { return !link.IsMdi(); }, kCmdWindowStyle},
        bar(Bar::Tool, initial.ToolBar),
        bar(Bar::Tab, initial.TabBar),
        bar(Bar::Ticker, initial.TickerBar),
        {kStrSettingStyle,
         [&link, style] { return style != kNotDetermined && link.IsMdi() != WantsShown(style); },
         kCmdWindowStyle}};
}

ToolIdentity IdentityOf(const WindowRecord& record) {
    return {record.ToolFolder, record.ToolTitle, record.ToolModule};
}

} // namespace

void PutToolWindowsBack(ToolLink& link, bool tradePro, const FirstStates& initial,
                        Notices& notices) {
    const std::vector<Step> steps = StepsBack(link, tradePro, initial);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].Differs() || link.Send(steps[i].Command)) {
            continue;
        }
        // The tool did not answer; the command is still queued and runs when
        // it recovers, so going on from the state seen now could toggle a
        // setting twice. Stop and say what may not be as it was.
        std::vector<int> names{steps[i].Name};
        for (std::size_t j = i + 1; j < steps.size(); ++j) {
            if (steps[j].Differs() &&
                std::find(names.begin(), names.end(), steps[j].Name) == names.end()) {
                names.push_back(steps[j].Name);
            }
        }
        std::string text = LoadStr(kStrRestoreIncomplete);
        for (std::size_t n = 0; n < names.size(); ++n) {
            text += (n ? "\n" : "") + LoadStr(names[n]);
        }
        notices.ShowNotice(text);
        return;
    }
}

bool ToolWindowsDiffer(ToolLink& link, bool tradePro, const FirstStates& initial) {
    // The first step only prepares the others (MDI display for the bars).
    const std::vector<Step> steps = StepsBack(link, tradePro, initial);
    return std::any_of(steps.begin() + (tradePro ? 0 : 1), steps.end(),
                       [](const Step& step) { return step.Differs(); });
}

std::optional<bool> LinkWindowsRecovery::Differ(const WindowRecord& record) {
    const ToolIdentity tool = IdentityOf(record);
    ToolLink link(windows_, tool);
    if (!link.Refresh()) {
        return std::nullopt;
    }
    return ToolWindowsDiffer(link, tool.IsTradePro(), record.States);
}

void LinkWindowsRecovery::PutBack(const WindowRecord& record) {
    const ToolIdentity tool = IdentityOf(record);
    ToolLink link(windows_, tool);
    if (!link.Refresh()) {
        return;
    }
    PutToolWindowsBack(link, tool.IsTradePro(), record.States, notices_);
    link.PostFontReload();
    link.PostColorReload();
}

} // namespace ksr
