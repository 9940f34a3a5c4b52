#pragma once
// The screen's pixels, the pointer and the monitors, in physical pixels.
#include "os/Ports.h"

#include <memory>

namespace ksr {

class Win32ScreenPixels final : public ScreenPixelPort {
public:
    Win32ScreenPixels();
    ~Win32ScreenPixels() override;
    ScreenPoint CursorPos() override;
    void MoveCursor(ScreenPoint to) override;
    std::vector<MonitorArea> Monitors() override;
    // One BitBlt of the whole area into a small memory bitmap: under Wine
    // each GetPixel is a round trip to the X server. Pixels are tested
    // against the monitors' rectangles in the process, never asked one by
    // one of the system.
    std::vector<std::optional<TColor>> ReadArea(int left, int top, int width, int height) override;
    void BeginReads() override;
    void EndReads() override;
    void DisplayChanged() override;

private:
    // What a read needs; kept between BeginReads and EndReads.
    struct Reader;
    std::unique_ptr<Reader> held_;
};

} // namespace ksr
