#pragma once
// The entries of an open colour scheme as the editor shows them: every key of
// "COLORS" whose first five characters are COLOR (any case), in file order,
// with its description from the edition's description file and its colour as
// loaded, or -1 for an entry that cannot be edited.
#include "base/Colour.h"
#include "base/IniText.h"
#include "os/FilePort.h"

#include <string>
#include <utility>
#include <vector>

namespace ksr {

struct SchemeEntry {
    std::string Key;           // as spelt in the file
    std::string Value;         // the text as read
    TColor Colour = kNoColour; // loaded colour; -1: not editable
    std::string Description;   // from the description file, else the key
    bool Editable() const { return Colour != kNoColour; }
};

// The description file of an edition, CLRINFO.<edition>, in `folder` (the
// executable's folder, ending with '\').
std::string DescriptionFileOf(const std::string& folder, const std::string& edition);
// That file's text, read once: in code page 932 whichever of the encodings
// editors save it in (TextFileAsCp932); empty when it is missing or cannot
// be read, so that every entry is then shown with its key.
IniText ReadDescriptions(FilePort& files, const std::string& folder, const std::string& edition);

// Builds the entries from the "key=value" lines that ReadEntries gives and
// the description file's text (empty when it is missing). A description that
// starts with '-' marks an entry as not editable: its value is never read as
// a colour.
std::vector<SchemeEntry> LoadSchemeEntries(const std::vector<std::string>& lines,
                                           const IniText& descriptions);

// The colours a save writes: each editable entry's as `shown` (one for each
// entry) has it, one for each key. A key the scheme lists more than once (a
// file edited by hand) is one entry of the file whose rows all load its
// first colour: it is written once, with the colour of its last row that
// was changed, else the colour it loaded with.
std::vector<std::pair<std::string, TColor>> ColoursToSave(const std::vector<SchemeEntry>& entries,
                                                          const std::vector<TColor>& shown);

// The row text of the colour list: " " and the description for an editable
// entry, "■" and the description for one that is not.
std::string RowText(const SchemeEntry& entry);

} // namespace ksr
