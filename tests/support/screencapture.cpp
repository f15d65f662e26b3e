// A window's client area copied off the screen into a 32-bit DIB section and
// averaged to grey.
#include "support/screencapture.h"

// Repaints a window, copies its client area through a memory DC into a DIB section and averages
// each pixel's three colour bytes into one grey level.
ScreenGrey CaptureClient(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client = {};
    GetClientRect(window, &client);
    ScreenGrey picture;
    picture.width = client.right;
    picture.height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    // A negative height stores the rows from the top down, the order ScreenGrey::At reads.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC source = GetDC(window);
    HDC copy = CreateCompatibleDC(source);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    // GDI may batch the BitBlt, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const unsigned char*>(bits);
    // Four bytes a pixel leave no row padding; bytes 255, 128 and 0 give 383 / 3 = 127.
    for (int i = 0; pixels != nullptr && i < picture.width * picture.height; ++i)
        picture.grey.push_back(
            static_cast<unsigned char>((pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2]) / 3));
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, source);
    return picture;
}
