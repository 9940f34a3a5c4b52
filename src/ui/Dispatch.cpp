#include "ui/Dispatch.h"

#include "base/Errors.h"
#include "base/Sjis.h"
#include "resources/Strings.h"

#include <exception>
#include <utility>

namespace ksr::ui {
namespace {

// Handlers running now; one UI thread, so a plain counter.
int depth = 0;
// Error boxes open now.
int boxes = 0;

std::vector<std::string>& Recorded() {
    static std::vector<std::string> messages;
    return messages;
}

ErrorBox& CurrentBox() {
    static ErrorBox box;
    return box;
}

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

} // namespace

ErrorBox SetErrorBox(ErrorBox box) {
    ErrorBox previous = std::move(CurrentBox());
    CurrentBox() = std::move(box);
    return previous;
}

bool ErrorBoxUp() {
    return boxes > 0;
}

const std::vector<std::string>& RecordedErrors() {
    return Recorded();
}

void ClearRecordedErrors() {
    Recorded().clear();
}

void ShowError(const std::string& message) {
    // No wider than the screen, as every notice.
    const std::string text = BreakLongPaths(message);
    if (CurrentBox()) {
        // A copy: the box may run a message loop in which the box is replaced.
        ErrorBox box = CurrentBox();
        struct Open {
            Open() { ++boxes; }
            ~Open() { --boxes; }
            Open(const Open&) = delete;
            Open& operator=(const Open&) = delete;
        } open;
        box(text);
    } else {
        Recorded().push_back(text);
    }
}

std::string ErrorText(const std::exception* error, const std::string& work) {
    if (const auto* shown = dynamic_cast<const ShownError*>(error)) {
        return shown->what();
    }
    const std::string said = work.empty() ? LoadStr(kStrInternalError) : work;
    return error ? said + "\n" + FormatStr(kStrErrorDetail, error->what()) : said;
}

void Dispatch(const std::function<void()>& handler, const std::function<std::string()>& work) {
    if (!handler) {
        return;
    }
    if (depth > 0) {
        DepthGuard guard;
        handler();
        return;
    }
    // Asked before the handler changes what it names.
    const std::string doing = work ? work() : std::string();
    std::string message;
    try {
        DepthGuard guard;
        handler();
        return;
    } catch (const std::exception& e) {
        message = ErrorText(&e, doing);
    } catch (...) {
        message = ErrorText(nullptr, doing);
    }
    ShowError(message);
}

EventBoundary::EventBoundary() : savedDepth_(depth) {
    depth = 0;
}

EventBoundary::~EventBoundary() {
    depth = savedDepth_;
}

} // namespace ksr::ui
