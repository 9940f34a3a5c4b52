#pragma once
// The program's two kinds of message box: the notice (caption "KSR", one OK
// button, the information icon, on top of every window) and the Yes/No
// question. Every subsystem reports through this, by string number or text.
#include "os/Ports.h"

#include <string>

namespace ksr {

class Notices {
public:
    explicit Notices(DialogPort& dialogs) : dialogs_(dialogs) {}

    // Returns the button pressed (nobody uses it).
    int ShowNotice(const std::string& text, unsigned flags = kNoticeFlags);
    int ShowNoticeId(int id, unsigned flags = kNoticeFlags);
    // True only for Yes.
    bool AskYesNo(const std::string& text);

private:
    DialogPort& dialogs_;
};

} // namespace ksr
