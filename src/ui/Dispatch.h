#pragma once
// Event dispatch. Every event handler runs through Dispatch. At the outermost
// level (a user's action, or code that runs outside any handler) whatever the
// handler throws is shown in the error box and the program goes on; inside
// another handler it propagates, so the outer handler stops as the class
// library's would, and the outermost one shows it once.
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace ksr::ui {

// Shows an error message (code page 932). The Win32 layer installs a message
// box; until then every message is recorded for RecordedErrors.
using ErrorBox = std::function<void(const std::string& message)>;

// Replaces the error box and returns the previous one. An empty function
// restores the recording box.
ErrorBox SetErrorBox(ErrorBox box);

// An error box is up now: its message loop may run other events, which
// then must not act over the work the box interrupts.
bool ErrorBoxUp();

// Messages shown by the recording box, oldest first.
const std::vector<std::string>& RecordedErrors();
void ClearRecordedErrors();

// Runs one handler as described above; `work`, asked before the handler
// runs at the outermost level, says what the event does (Control's
// ErrorWork). What is shown is ErrorText's.
void Dispatch(const std::function<void()>& handler, const std::function<std::string()>& work = {});

// The error box's text for what was thrown (null: a kind that is no
// std::exception): a ShownError's own message; for anything else, a fault
// of the program, `work` (or the string table's general sentence when
// empty) with the error's own text as detail on the next line.
std::string ErrorText(const std::exception* error, const std::string& work = {});

// Shows a message in the current error box.
void ShowError(const std::string& message);

// Starts a new outermost level for its lifetime: a modal message loop and a
// window procedure entered from the system begin one, so nothing is thrown
// through the system's frames.
class EventBoundary {
public:
    EventBoundary();
    ~EventBoundary();
    EventBoundary(const EventBoundary&) = delete;
    EventBoundary& operator=(const EventBoundary&) = delete;

private:
    int savedDepth_;
};

} // namespace ksr::ui
