// Seal image calls for tests, replacing printing/sealimagecalls.cpp at link
// time.
#include "support/failingsealimages.h"

#include "printing/sealimagecalls.h"
#include "support/seamreset.h"

namespace {
// Makes and deletes the real GDI objects while keeping a balance of those still alive, so a leak
// shows as a nonzero count.
int imagesUntilFailure = 0;  // 0: none fails
int imagesMade = 0;
int objectsLeft = 0;
}  // namespace

void FailSealImageAt(int n) { imagesUntilFailure = n; }

void AllowAllSealImages()
{
    imagesUntilFailure = 0;
    imagesMade = 0;
    objectsLeft = 0;
}
const SeamResetEntry reset(AllowAllSealImages);

int SealImagesMade() { return imagesMade; }
int SealImageObjectsLeft() { return objectsLeft; }

HDC CreateSealImageDC()
{
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc)
        ++objectsLeft;
    return dc;
}

void DeleteSealImageDC(HDC dc)
{
    if (DeleteDC(dc))
        --objectsLeft;
}

HBITMAP CreateSealImage(HDC dc, const BITMAPINFO* info, void** bits)
{
    // With 2 set, the first image is made and the second is refused; the count then rests at 0 and
    // later images are made again.
    if (imagesUntilFailure > 0 && --imagesUntilFailure == 0) {
        *bits = nullptr;
        return nullptr;
    }
    HBITMAP image = CreateDIBSection(dc, info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (image) {
        ++imagesMade;
        ++objectsLeft;
    }
    return image;
}

void DeleteSealImage(HBITMAP image)
{
    // Only a successful deletion lowers the balance, so an object GDI refuses to delete remains
    // counted.
    if (DeleteObject(image))
        --objectsLeft;
}
