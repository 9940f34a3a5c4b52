#pragma once
// How Appcfg.ini names the active colour scheme ([GLOBAL] COLOR) in each
// edition family, and which file in the Color folder a name means.
#include "discovery/ToolIdentity.h"
#include "live/ToolLayout.h"
#include "settings/ProfileFile.h"

#include <string>

namespace ksr {

// The scheme file a COLOR value names: Zavaz-Ozi stores the name without its
// extension, the others "Color\" and the file name; either way only the file
// name counts (double-byte aware), and the file lies in ToolFolder\Color. A
// missing (empty) value names Default.CLR in every edition.
std::string SchemeFileOf(const ToolIdentity& tool, const std::string& colorValue);
// The active scheme file that Appcfg.ini names.
std::string ActiveSchemeFile(const ToolIdentity& tool, const ProfileFile& appcfg);
// Whether the system takes a file name for a device wherever it stands (CON,
// PRN, AUX, NUL, COM0..COM9, LPT0..LPT9, CONIN$, CONOUT$, in any case, with
// any extension and blanks before it): such a name is never a scheme.
bool NamesDevice(const std::string& fileName);
// The characters of a name that code page 932 cannot hold, as "U+2661"
// separated by blanks; empty when it holds them all.
std::string CharactersOutsideCp932(const std::u16string& name);

// The COLOR value for a scheme file name (Blue.CLR): "Blue" for Zavaz-Ozi,
// "Color\Blue.CLR" for the others.
std::string ColorValueOf(const ToolIdentity& tool, const std::string& shortName);

} // namespace ksr
