#include "os/Notices.h"

#include "base/Sjis.h"
#include "resources/Strings.h"

namespace ksr {

// A box grows with its longest word, and a path is one word: it is broken
// so that no box is wider than the screen.
int Notices::ShowNotice(const std::string& text, unsigned flags) {
    return dialogs_.ShowMessage(BreakLongPaths(text), LoadStr(kStrMessageCaption), flags);
}

int Notices::ShowNoticeId(int id, unsigned flags) {
    // Goes through ShowNotice, which adds the caption.
    return ShowNotice(LoadStr(id), flags);
}

bool Notices::AskYesNo(const std::string& text) {
    return dialogs_.AskYesNo(BreakLongPaths(text));
}

} // namespace ksr
