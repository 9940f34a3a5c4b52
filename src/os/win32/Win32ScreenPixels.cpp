#include "os/win32/Win32ScreenPixels.h"

#include "os/win32/GdiHolders.h"
#include "os/win32/LateBound.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ksr {
namespace {

// GetDpiForMonitor (shcore, Windows 8.1 on): MDT_EFFECTIVE_DPI.
using GetDpiForMonitorFn = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);

// The DPI the monitor shows windows at; without the function (older
// systems) every monitor has the screen's.
int DpiOf(HMONITOR monitor) {
    static GetDpiForMonitorFn* const get =
        LateBound<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    if (get != nullptr && SUCCEEDED(get(monitor, 0, &x, &y)) && x != 0) {
        return static_cast<int>(x);
    }
    const WindowDc screen(nullptr);
    return GetDeviceCaps(screen, LOGPIXELSX);
}

} // namespace

ScreenPoint Win32ScreenPixels::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return ScreenPoint{p.x, p.y};
}

// The monitors' rectangles, the screen's device context, and a bitmap of
// one size to copy into. Members go in reverse order: the bitmap is
// deselected before it is deleted, and the memory DC deleted before the
// screen's is released.
struct Win32ScreenPixels::Reader {
    std::vector<MonitorArea> Monitors;
    WindowDc Screen{nullptr};
    MemoryDc Memory{Screen};
    GdiObject<HBITMAP> Bitmap;
    std::optional<SelectedObject> Selected;
    void* Bits = nullptr;
    int Width = 0;
    int Height = 0;

    Reader() { ReadMonitors(); }

    void ReadMonitors() {
        Monitors.clear();
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR monitor, HDC, LPRECT rect, LPARAM list) -> BOOL {
                reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(
                    {{rect->left, rect->top, rect->right, rect->bottom}, DpiOf(monitor)});
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&Monitors));
    }
    bool OnAMonitor(int x, int y) const {
        return std::any_of(Monitors.begin(), Monitors.end(), [&](const MonitorArea& m) {
            const ScreenRect& r = m.Bounds;
            return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
        });
    }
    void DropBitmap() {
        Selected.reset();
        Bitmap.reset();
    }
    // A top-down 32-bit bitmap of that size, selected into Memory.
    bool Sized(int width, int height) {
        if (Bitmap && width == Width && height == Height) {
            return true;
        }
        DropBitmap();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        if (Memory) {
            Bitmap.reset(CreateDIBSection(Memory, &info, DIB_RGB_COLORS, &Bits, nullptr, 0));
        }
        if (!Bitmap || !Bits) {
            Bitmap.reset();
            return false;
        }
        Selected.emplace(Memory, Bitmap.get());
        Width = width;
        Height = height;
        return true;
    }
};

Win32ScreenPixels::Win32ScreenPixels() = default;
Win32ScreenPixels::~Win32ScreenPixels() = default;

void Win32ScreenPixels::MoveCursor(ScreenPoint to) {
    SetCursorPos(to.X, to.Y);
}

std::vector<MonitorArea> Win32ScreenPixels::Monitors() {
    if (held_) {
        return held_->Monitors;
    }
    return Reader().Monitors;
}

void Win32ScreenPixels::BeginReads() {
    held_ = std::make_unique<Reader>();
}

void Win32ScreenPixels::EndReads() {
    held_.reset();
}

void Win32ScreenPixels::DisplayChanged() {
    if (held_) {
        held_->ReadMonitors();
    }
}

std::vector<std::optional<TColor>> Win32ScreenPixels::ReadArea(int left, int top, int width,
                                                               int height) {
    std::vector<std::optional<TColor>> area(static_cast<std::size_t>(width) * height);
    if (width <= 0 || height <= 0) {
        return area;
    }
    std::unique_ptr<Reader> once;
    Reader* reader = held_.get();
    if (reader == nullptr) {
        once = std::make_unique<Reader>();
        reader = once.get();
    }
    if (!reader->Sized(width, height) || !BitBlt(reader->Memory, 0, 0, width, height,
                                                 reader->Screen, left, top, SRCCOPY | CAPTUREBLT)) {
        return area;
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(reader->Bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A pixel outside every monitor (an edge, a gap between
            // monitors) has no colour, whatever the copy holds there.
            if (!reader->OnAMonitor(left + x, top + y)) {
                continue;
            }
            const std::uint32_t bgr = pixels[static_cast<std::size_t>(y) * width + x];
            area[static_cast<std::size_t>(y) * width + x] =
                Rgb((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
        }
    }
    return area;
}

} // namespace ksr
