// The description file of an edition (CLRINFO.<edition>) from any bytes,
// read as the colour group reads it when it opens a scheme, with a fixed
// scheme or with a scheme from the input too. Every colour entry of the
// scheme is listed once for each time the scheme lists it, with a colour
// only when it may be edited and each with the description that a lookup
// of its key in the description file gives (its key when there is none);
// saving the scheme unchanged, as the colour group saves it, loads the same
// entries again.
//
// The lookups and the save are compared only where the files' names are
// what the INI engine finds and writes again: not in a file with a NUL,
// where a name is seen only up to it (as the platform's callers see it) and
// so names another line or none, nor in a UTF-16 file, whose names code page
// 932 may not hold. Those files are still read and saved.
//
// Layout: the last byte says whether the scheme comes from the input; if
// so, it is the first string (backslash-ended) and the description file is
// the rest, which otherwise is all description file.
#include "colors/ColorFile.h"
#include "colors/SchemeEntries.h"

#include "base/Codepage.h"
#include "base/Sjis.h"

#include "FilePortFake.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

using namespace ksr;

const std::string kProgramFolder = "C:\\KSR\\";
const std::string kSchemeFolder = "C:\\Tool\\Color";
const std::string kScheme = kSchemeFolder + "\\Fuzz.CLR";
const std::string kEdition = "NetStockHighSpeed";

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_clrinfo: %s\n", what);
        std::abort();
    }
}

// A scheme as the samples are, with the forms that real files hold: blanks
// around '=', hexadecimal, a quoted value, too few fields, a value out of
// range, another case, keys that are no colour entry, another section.
std::string FixedScheme() {
    std::string scheme = "[INFO]\r\nName=Fixed\r\n\r\n[COLORS]\r\n; older entries first\r\n"
                         "NAME=Classic\r\nCOLOR000=255,255,255\r\nCOLOR001 = 0,0,0\r\n"
                         "COLOR002=12, 34, 56\r\nTitle=x\r\ncolor003=$FF,0x10,16\r\n"
                         "COLOR004=\"12,34,56\"\r\nCOLOR005=12,34\r\nCOLOR006=300,-1,0\r\n";
    for (int i = 7; i < 56; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "COLOR%03d=%d,%d,%d\r\n", i, i * 4, 255 - i * 4, i);
        scheme += line;
    }
    return scheme + "\r\n[OTHER]\r\nCOLOR000=1,2,3\r\n";
}

class NoSystemColours : public SystemColourPort {
public:
    TColor SysColor(int) override { return 0; }
};

bool IsColourKey(const std::string& key) {
    return key.size() >= 5 && SameText(key.substr(0, 5), "COLOR");
}

// The entries against the files: the scheme's colour keys in order, each
// described as looking it up in the description file describes it.
void CheckEntries(const std::vector<SchemeEntry>& entries, const IniText& scheme,
                  const IniText& described, bool exact) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : scheme.SectionValues(kColorsSection)) {
        if (IsColourKey(key)) {
            keys.push_back(key);
        }
    }
    Check(entries.size() == keys.size(), "not one entry for each colour key of the scheme");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SchemeEntry& entry = entries[i];
        Check(entry.Key == keys[i], "an entry out of the scheme's order");
        if (exact) {
            const std::optional<std::string> lookup = described.Value(kColorsSection, entry.Key);
            Check(entry.Description == (lookup && !lookup->empty() ? *lookup : entry.Key),
                  "an entry described otherwise than a lookup of its key");
        }
        Check(entry.Colour == kNoColour || (entry.Colour >= 0 && entry.Colour <= 0xFFFFFF),
              "an entry with a colour out of range");
        Check(!entry.Editable() || entry.Description[0] != '-',
              "an entry marked not to be edited has a colour");
        const std::string row = RowText(entry);
        Check(row.size() > entry.Description.size() &&
                  row.compare(row.size() - entry.Description.size(), std::string::npos,
                              entry.Description) == 0,
              "a row does not end with its description");
    }
}

// Whether the file's names are found and written again as they are listed.
bool NamesExact(const std::string& bytes) {
    const bool utf16 = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                       static_cast<unsigned char>(bytes[1]) == 0xFE;
    return !utf16 && bytes.find('\0') == std::string::npos;
}

bool SameEntries(const std::vector<SchemeEntry>& a, const std::vector<SchemeEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Key != b[i].Key || a[i].Colour != b[i].Colour ||
            a[i].Description != b[i].Description) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool schemeGiven = in.ConsumeBool();
    const std::string schemeBytes =
        schemeGiven ? in.ConsumeRandomLengthString(8192) : FixedScheme();
    const std::string description = in.ConsumeRemainingBytesAsString();

    test::FakeFiles disk({"C:\\KSR", kSchemeFolder});
    disk.Put(DescriptionFileOf(kProgramFolder, kEdition), description);
    disk.Put(kScheme, schemeBytes);
    NoSystemColours system;
    ColorFile scheme(disk, system, kScheme, 0);

    // As the colour group opens a scheme: the description file read once,
    // in whichever encoding it was saved.
    const IniText described = ReadDescriptions(disk, kProgramFolder, kEdition);
    const std::vector<SchemeEntry> entries = LoadSchemeEntries(scheme.ReadEntries(), described);
    const bool exact = NamesExact(schemeBytes);
    CheckEntries(entries, IniText(schemeBytes), described,
                 exact && NamesExact(TextFileAsCp932(description)));

    // As the colour group saves, every colour as loaded.
    std::vector<TColor> shown;
    for (const SchemeEntry& entry : entries) {
        shown.push_back(entry.Editable() ? entry.Colour : 0);
    }
    std::vector<IniValue> values;
    for (const auto& [key, colour] : ColoursToSave(entries, shown)) {
        values.push_back(scheme.ColourValue(key, colour));
    }
    try {
        // Nobody else writes the scheme meanwhile: nothing is held back.
        const bool heldBack = !values.empty() && !scheme.WriteValuesUnlessChanged(values).empty();
        Check(!exact || !heldBack, "a save held back keys nobody else changed");
    } catch (const IniSyntaxError&) {
        // Refused as a whole, for a name that no write can carry (one ending
        // with a tab where the reader cut it at a NUL): the user is told,
        // and the scheme stays as it was.
        Check(!exact, "a save was refused for names that can be written");
        Check(disk.BytesOf(kScheme) == schemeBytes, "a refused save changed the scheme");
        return 0;
    }
    if (exact) {
        Check(SameEntries(entries, LoadSchemeEntries(scheme.ReadEntries(), described)),
              "a scheme saved unchanged loads other entries");
    }
    scheme.Release();
    return 0;
}
