// The seal images' calls, straight to GDI.
#include "printing/sealimagecalls.h"

// Passes each request straight to GDI and hands back its result; whoever creates a context or
// image must delete it.
HDC CreateSealImageDC()
{
    return CreateCompatibleDC(nullptr);
}

void DeleteSealImageDC(HDC dc)
{
    DeleteDC(dc);
}

HBITMAP CreateSealImage(HDC dc, const BITMAPINFO* info, void** bits)
{
    return CreateDIBSection(dc, info, DIB_RGB_COLORS, bits, nullptr, 0);
}

void DeleteSealImage(HBITMAP image)
{
    DeleteObject(image);
}
