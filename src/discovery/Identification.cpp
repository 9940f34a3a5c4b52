/*
 * Recognises an installation by one settings file and derives the rest from the text of paths.
 * InstallationFolderOf does not look at the disk, so its result still has to pass IsToolFolder.
 */
#include "discovery/Identification.h"
#include "live/ToolLayout.h"

#include "base/Sjis.h"
#include "settings/ProfileFile.h"

#include <vector>

namespace ksr {
namespace {} // namespace

bool IsToolFolder(FilePort& files, const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    return files.FileExists(folder + kSysIni);
}

std::string ReadToolTitle(FilePort& files, const std::string& folder) {
    const ProfileFile sysIni(files, folder + kSysIni);
    return sysIni.ReadString(kInfoSection, kTitleKey, "");
}

void SetToolPath(ToolIdentity& tool, const std::string& path) {
    tool.ToolFolder = FolderWithDelimiter(path);
    // ToolFolder ends with a delimiter, so the last element is empty and the
    // one before it names the installation folder.
    const std::vector<std::string> elements = SplitAt(tool.ToolFolder, kPathDelimiters);
    const std::size_t n = elements.size();
    const std::string folderName = n >= 2 ? elements[n - 2] : std::string();
    // "C:\Kabu\Module\" splits into "C:", "Kabu", "Module" and an empty last element, so the
    // product folder is then the third from the end, "Kabu".
    if (SameText(folderName, kModuleFolder)) {
        tool.ToolModule = n >= 3 ? elements[n - 3] : std::string();
    } else {
        tool.ToolModule = folderName;
    }
}

std::string InstallationFolderOf(const std::string& chosen) {
    std::string dir = chosen;
    if (!EndsWithPathDelimiter(dir)) {
        dir += '\\';
    }
    // Case is ignored, and the edition's name counts wherever it stands in the path.
    if (FindText(AnsiUpperCase(dir), AnsiUpperCase(kTradeProEdition)) == std::string::npos) {
        dir += kModuleFolder;
        dir += '\\';
    }
    return dir;
}

} // namespace ksr
