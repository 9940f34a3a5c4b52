#pragma once
// How a folder, a path or a folder the user picked becomes a trading tool
// installation. Pure rules over the file port; the selection dialog and the
// command-line tool both use them.
#include "discovery/ToolIdentity.h"
#include "os/FilePort.h"

#include <string>

namespace ksr {

// True when folder + "System\Sys.ini" is a file. No delimiter is added, so a
// folder given without its trailing '\' is not an installation.
bool IsToolFolder(FilePort& files, const std::string& folder);
// [INFO] Title of folder + "System\Sys.ini"; empty when absent.
std::string ReadToolTitle(FilePort& files, const std::string& folder);
// ToolFolder (the path up to its last '\', or "\") and ToolModule (the
// installation folder's name, or the product folder's when the installation
// is a Module folder) from the path of an executable or of a folder ending
// with '\'. ToolTitle stays.
void SetToolPath(ToolIdentity& tool, const std::string& path);
// The installation folder for a folder chosen in the browser: the user is
// expected to pick the product folder, and every edition but Zavaz-Ozi keeps
// its installation in the product's Module folder.
std::string InstallationFolderOf(const std::string& chosen);

} // namespace ksr
