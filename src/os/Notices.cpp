/*
 * Turns string numbers into text and passes every message on to the dialog port.
 */
#include "os/Notices.h"

#include "resources/Strings.h"

namespace ksr {

int Notices::ShowNotice(const std::string& text, unsigned flags) {
    return dialogs_.ShowMessage(text, LoadStr(kStrMessageCaption), flags);
}

int Notices::ShowNoticeId(int id, unsigned flags) {
    // Goes through ShowNotice, which adds the caption.
    return ShowNotice(LoadStr(id), flags);
}

bool Notices::AskYesNo(const std::string& text) {
    return dialogs_.AskYesNo(text);
}

} // namespace ksr
