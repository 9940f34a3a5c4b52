#pragma once
// 点滅: the selected entry shown in the running trading tool three times in
// a colour far from its own and back, each a write of the entry and a
// colour reload, a step every kBlinkStepMs from the message loop, so that
// the window answers meanwhile. It ends with the scheme file byte for byte
// as it was. The run's journal learns of it before its first write: a run
// stopped half way has the entry's value put back by the next start.
#include "colors/SchemeEditor.h"
#include "ui/Form.h"

#include <functional>
#include <optional>
#include <string>

namespace ksr {

inline constexpr int kBlinkSteps = 6; // away, back, three times
inline constexpr unsigned kBlinkStepMs = 300;

struct BlinkPorts {
    FilePort& Files;
    ToolLink& Link;
    Notices& Messages;
    SystemColourPort& SystemColours;
    // The run's journal; none: the blink is recorded nowhere (no journal
    // is kept in this run at all).
    RunJournal* Journal = nullptr;
    ui::RunAfterPort RunAfter;
};

class EntryBlink {
public:
    EntryBlink(SchemeEditor& schemes, BlinkPorts ports);
    ~EntryBlink();
    EntryBlink(const EntryBlink&) = delete;
    EntryBlink& operator=(const EntryBlink&) = delete;

    // Whether the selected row can blink now: an editable entry of the
    // open scheme, the tool running (as last seen, or with `look` as a
    // search for its window finds it now), no blink under way.
    bool CanStart(bool look = false) const;
    // Starts on the selected entry; false, and said why, when it cannot.
    bool Start();
    // A blink under way ends at once: its value back in the file (and the
    // tool told), its record gone. Anything that writes the scheme, closes
    // it or leaves it comes here first.
    void Finish();
    bool Running() const { return blink_.has_value(); }

    // The colour a blink shows for one: its inverse, or black or white
    // where the inverse lies too near it to be seen (a middle grey).
    static TColor FarColour(TColor colour);

    // A blink ended (its last step, Finish, or a fault).
    std::function<void()> OnEnded;

private:
    struct Under {
        std::string Path;
        std::string Key;
        std::string Value; // as the file held it
        std::string Away;  // the far colour's value
        int JournalId = 0;
        int Done = 0; // steps written
    };
    void Step(unsigned generation);
    // Writes the entry's own value or the far one; true when done.
    void Write(bool away);
    // The blink is over: the record goes (unless the value could not be
    // put back), and OnEnded.
    void End(bool putBack);

    SchemeEditor& schemes_;
    BlinkPorts p_;
    std::optional<Under> blink_;
    // Counts the blinks, so that a step of one that ended does nothing.
    unsigned generation_ = 0;
};

} // namespace ksr
