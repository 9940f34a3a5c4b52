/*
 * Double-buffers one WM_PAINT: the constructor begins the paint and selects a bitmap into a memory
 * DC, the caller draws there, and the destructor copies the result to the screen and ends the
 * paint.
 */
#include "Painting.h"

namespace standin {

BufferedPaint::BufferedPaint(HWND window) : Window(window) {
    Screen = BeginPaint(window, &Paint);
    GetClientRect(window, &Client);
    Memory = CreateCompatibleDC(Screen);
    // A 32-bit top-down picture of our own, so its pixels can be read directly.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Client.right > 0 ? Client.right : 1;
    // The negative height makes the rows run top-down; an empty client area still gets a 1 by 1
    // picture.
    info.bmiHeader.biHeight = -(Client.bottom > 0 ? Client.bottom : 1);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Bitmap = CreateDIBSection(Screen, &info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (!Bitmap) {
        Bits = nullptr;
        Bitmap = CreateCompatibleBitmap(Screen, info.bmiHeader.biWidth, -info.bmiHeader.biHeight);
    }
    OldBitmap = SelectObject(Memory, Bitmap);
}

const std::uint32_t* BufferedPaint::Pixels() const {
    if (!Bits || Client.right <= 0 || Client.bottom <= 0)
        return nullptr;
    // GDI may batch its calls, so drawing must be finished before memory is read.
    GdiFlush();
    return static_cast<const std::uint32_t*>(Bits);
}

BufferedPaint::~BufferedPaint() {
    BitBlt(Screen, 0, 0, Client.right, Client.bottom, Memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(Memory, OldBitmap);
    DeleteObject(Bitmap);
    DeleteDC(Memory);
    EndPaint(Window, &Paint);
}

} // namespace standin
