/*
 * Compares edition names without regard to case, as ToolModule is taken from a folder name.
 */
#include "discovery/ToolIdentity.h"

#include "base/Sjis.h"

namespace ksr {

bool ToolIdentity::IsTradePro() const {
    return SameText(ToolModule, kTradeProEdition);
}

bool ToolIdentity::IsNetStockHighSpeed() const {
    return SameText(ToolModule, kNetStockHighSpeedEdition);
}

} // namespace ksr
