// Making and deleting the memory device context and the one-bit images on
// which a vertical seal's lines are drawn. The program links
// sealimagecalls.cpp; tests may link a replacement that counts what is made
// and deleted and fails an image on demand, as CreateDIBSection fails without
// the memory for one (which a real print here meets only once hundreds of
// megabytes of the process are taken).
#pragma once

#include <windows.h>

// A memory device context of the screen (CreateCompatibleDC); null when none
// can be had.
HDC CreateSealImageDC();
void DeleteSealImageDC(HDC dc);

// A DIB section for `dc` (CreateDIBSection with DIB_RGB_COLORS), its bits in
// *bits; null when it cannot be made.
HBITMAP CreateSealImage(HDC dc, const BITMAPINFO* info, void** bits);
void DeleteSealImage(HBITMAP image);
