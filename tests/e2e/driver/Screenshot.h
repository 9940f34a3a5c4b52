#pragma once
#include <string>

namespace e2e {

// Writes the whole screen to a 24-bit BMP file; false when it cannot.
bool SaveScreenBmp(const std::wstring& file);

} // namespace e2e
