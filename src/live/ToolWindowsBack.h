#pragma once
// Bringing a running trading tool's windows back to their first states: at
// restore, and when an interrupted run is put back at the next start.
#include "discovery/ToolIdentity.h"
#include "live/ToolLink.h"
#include "os/Notices.h"
#include "settings/Recovery.h"
#include "settings/RunJournal.h"

#include <optional>

namespace ksr {

// Toggle commands only where the live state differs from the first one; a
// first state never known is left as it is. A tool that stops answering
// ends it, with a notice of what may not be as it was.
void PutToolWindowsBack(ToolLink& link, bool tradePro, const FirstStates& initial,
                        Notices& notices);
// Whether any known first state differs from the running tool's.
bool ToolWindowsDiffer(ToolLink& link, bool tradePro, const FirstStates& initial);

// Recovery's view of the tool an interrupted run worked on, through its
// windows, found by the recorded title.
class LinkWindowsRecovery : public ToolWindowsRecovery {
public:
    LinkWindowsRecovery(WindowPort& windows, Notices& notices)
        : windows_(windows), notices_(notices) {}

    std::optional<bool> Differ(const WindowRecord& record) override;
    // Also tells the tool to take up its fonts and colours again, which the
    // files put back may have changed.
    void PutBack(const WindowRecord& record) override;

private:
    WindowPort& windows_;
    Notices& notices_;
};

} // namespace ksr
