#pragma once
// The dialog port as the main window hands it on, counting the boxes that
// are up. Each box runs a message loop of its own, in which the hot key and
// messages that other programs post still arrive.
#include "os/Ports.h"

#include <optional>
#include <string>

namespace ksr {

class WatchedDialogs : public DialogPort {
public:
    explicit WatchedDialogs(DialogPort& dialogs) : dialogs_(dialogs) {}

    bool BoxUp() const { return open_ > 0; }

    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override {
        const Open open(open_);
        return dialogs_.ShowMessage(text, caption, flags);
    }
    bool AskYesNo(const std::string& text) override {
        const Open open(open_);
        return dialogs_.AskYesNo(text);
    }
    std::optional<TColor> ChooseColour(TColor initial) override {
        const Open open(open_);
        return dialogs_.ChooseColour(initial);
    }
    std::optional<std::string> BrowseForFolder(const std::string& prompt, const std::string& root,
                                               const std::string& selected) override {
        const Open open(open_);
        return dialogs_.BrowseForFolder(prompt, root, selected);
    }
    std::optional<std::string> ChooseFileToOpen(const FileChoice& choice) override {
        const Open open(open_);
        return dialogs_.ChooseFileToOpen(choice);
    }
    std::optional<std::string> ChooseFileToSave(const FileChoice& choice) override {
        const Open open(open_);
        return dialogs_.ChooseFileToSave(choice);
    }

private:
    class Open {
    public:
        explicit Open(int& count) : count_(count) { ++count_; }
        ~Open() { --count_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        int& count_;
    };

    DialogPort& dialogs_;
    int open_ = 0;
};

} // namespace ksr
