/*
 * Captures the primary monitor through GDI and saves the pixels as a BMP file. One header
 * structure does double duty: it describes the bitmap GDI draws into, and it is then written to
 * disk unchanged between the file header and the pixel rows. Every failure ends in a false result,
 * after the GDI objects have been released.
 */
#include "Screenshot.h"

#include <cstdint>
#include <windows.h>

namespace e2e {

bool SaveScreenBmp(const std::wstring& file) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height; // bottom-up, as a BMP file stores its rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of four bytes: a width of 1366 needs 4098 bytes, which
    // rounds up to 4100.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<std::uint32_t>(height);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap && memory) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT brings layered windows into the copy as well.
        copied = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY | CAPTUREBLT) != 0;
        // GDI may batch the copy, so it must be flushed before the code reads the pixels directly
        // through bits.
        GdiFlush();
        // A bitmap still selected into a device context cannot be deleted, so the old one goes
        // back first.
        SelectObject(memory, old);
    }
    bool written = false;
    if (copied) {
        BITMAPFILEHEADER fileHeader{};
        fileHeader.bfType = 0x4D42; // "BM"
        fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
        fileHeader.bfSize = fileHeader.bfOffBits + header.biSizeImage;
        HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            DWORD done = 0;
            written = WriteFile(out, &fileHeader, sizeof fileHeader, &done, nullptr) &&
                      WriteFile(out, &header, sizeof header, &done, nullptr) &&
                      WriteFile(out, bits, header.biSizeImage, &done, nullptr);
            // CloseHandle comes first in the expression so that it runs even after a failed write.
            written = CloseHandle(out) && written;
        }
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    if (memory) {
        DeleteDC(memory);
    }
    ReleaseDC(nullptr, screen);
    return written;
}

} // namespace e2e
