#pragma once
// The clipboard's text, for colour codes passed to and from other programs.
// Text is code page 932 here; the Win32 side takes and gives the clipboard's
// Unicode text.
#include <optional>
#include <string>

namespace ksr {

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // The clipboard's text (CF_UNICODETEXT); nullopt when it holds none or
    // cannot be opened (another program holds it).
    virtual std::optional<std::string> ReadText() = 0;
    // Replaces the clipboard's contents by the text; false when the
    // clipboard could not be opened or took nothing.
    virtual bool WriteText(const std::string& text) = 0;
};

} // namespace ksr
