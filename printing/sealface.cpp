// The seal fonts on the screen and the printer, and a seal's lines as text or
// as an image drawn by the screen's GDI.
#include "printing/sealface.h"
#include "printing/sealfontheight.h"

#include "printing/sealfonts.h"
#include "printing/sealgeometry.h"
#include "printing/sealimagecalls.h"
#include "settings/fontrecord.h"

namespace {

// A one-bit image: index 0 is the paper, index 1 the ink.
struct LineImageInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

constexpr RGBQUAD Paper = {255, 255, 255, 0};
constexpr RGBQUAD Black = {0, 0, 0, 0};

RGBQUAD QuadOf(COLORREF colour)
{
    return {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// A one-bit image selected into a vertical face's memory device context,
// with the lines drawn on it in black on white.
struct LineImage {
    LineImageInfo info;
    HBITMAP bitmap;
    void* bits;
    HGDIOBJ previous;
};

int32_t RowBytes(int32_t width)
{
    return (width + 31) / 32 * 4;
}

void FreeLineImage(const SealFace& face, LineImage* image)
{
    SelectObject(face.dc, image->previous);
    DeleteSealImage(image->bitmap);
    image->bitmap = nullptr;
}

// Draws the lines into a new image of width x height pixels, x and the first
// line's top at `origin`. False, with nothing left made, when the image
// cannot be made or a line not drawn.
bool DrawLineImage(const SealFace& face, int32_t width, int32_t height, DevicePoint origin,
                   const PlacedLine* lines, int count, LineImage* image)
{
    *image = {};
    image->info.header.biSize = sizeof image->info.header;
    image->info.header.biWidth = width;
    image->info.header.biHeight = -height;  // top-down
    image->info.header.biPlanes = 1;
    image->info.header.biBitCount = 1;
    image->info.header.biCompression = BI_RGB;
    image->info.header.biClrUsed = 2;
    image->info.colours[0] = Paper;
    image->info.colours[1] = Black;
    image->bitmap = CreateSealImage(face.dc, reinterpret_cast<BITMAPINFO*>(&image->info),
                                    &image->bits);
    if (!image->bitmap)
        return false;
    if (!image->bits) {
        DeleteSealImage(image->bitmap);
        image->bitmap = nullptr;
        return false;
    }
    image->previous = SelectObject(face.dc, image->bitmap);
    const RECT all = {0, 0, width, height};
    FillRect(face.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(face.dc, TRANSPARENT);
    SetTextColor(face.dc, RGB(0, 0, 0));
    bool drawn = true;
    for (int i = 0; drawn && i < count; ++i)
        drawn = lines[i].length == 0 ||
                TextOutA(face.dc, origin.x, origin.y + lines[i].top - lines[0].top, lines[i].text,
                         lines[i].length);
    GdiFlush();
    if (!drawn)
        FreeLineImage(face, image);
    return drawn;
}

// Where the lines' ink lies about x and the first line's top, found on an
// image with InkMarginPixels round their cells, which are width x height.
bool FindInk(const SealFace& face, int32_t width, int32_t height, const PlacedLine* lines,
             int count, DeviceRect* ink)
{
    const int32_t margin = InkMarginPixels(face.lineHeight);
    const int32_t probeWidth = width + 2 * margin, probeHeight = height + 2 * margin;
    LineImage probe;
    if (!DrawLineImage(face, probeWidth, probeHeight, {margin, margin}, lines, count, &probe))
        return false;
    *ink = InkBoxOfBits(static_cast<const uint8_t*>(probe.bits), probeWidth, probeHeight,
                        RowBytes(probeWidth));
    if (ink->right > ink->left)
        *ink = {ink->left - margin, ink->top - margin, ink->right - margin, ink->bottom - margin};
    FreeLineImage(face, &probe);
    return true;
}

// The lines drawn in black on white by the screen's GDI, into an image that
// holds every line's cell (as wide as the widest line, as high as the
// cells) and all their ink, put on the page pixel for pixel in the seal's
// colour with x and the first line's top where the page has them. Ink and
// paper are told apart by the image's own two colours, so no colour of the
// seal is matched against a palette.
bool PrintLinesAsImage(HDC printer, const SealFace& face, int32_t x, COLORREF colour,
                       const PlacedLine* lines, int count, int32_t* right)
{
    int32_t width = 0;
    for (int i = 0; i < count; ++i) {
        int32_t lineWidth = 0;
        if (!MeasureSealLine(face, lines[i].text, lines[i].length, &lineWidth))
            return false;
        width = lineWidth > width ? lineWidth : width;
    }
    *right = x + width;
    const int32_t top = lines[0].top;
    const int32_t height = lines[count - 1].top + face.lineHeight - top;
    if (width <= 0 || height <= 0)
        return true;
    DeviceRect ink = {};
    if (!FindInk(face, width, height, lines, count, &ink))
        return false;
    const DeviceRect all = UnionOf({0, 0, width, height}, ink);
    const int32_t allWidth = all.right - all.left, allHeight = all.bottom - all.top;
    LineImage image;
    if (!DrawLineImage(face, allWidth, allHeight, {-all.left, -all.top}, lines, count, &image))
        return false;
    image.info.colours[1] = QuadOf(colour);
    const bool put = StretchDIBits(printer, x + all.left, top + all.top, allWidth, allHeight, 0,
                                   0, allWidth, allHeight, image.bits,
                                   reinterpret_cast<BITMAPINFO*>(&image.info), DIB_RGB_COLORS,
                                   SRCCOPY) != 0;
    FreeLineImage(face, &image);
    return put;
}

}  // namespace

int32_t ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

FontRecord ResolvedSealFont(FontRecord font)
{
    if (font.lfHeight != 0) {
        font.lfHeight = DialogRangeHeight(font.lfHeight);
        return font;
    }
    HDC screen = GetDC(nullptr);
    if (!screen)
        return font;
    HFONT probe = CreateFontFromRecord(font);
    if (probe) {
        HGDIOBJ previous = SelectObject(screen, probe);
        TEXTMETRICA metrics = {};
        if (GetTextMetricsA(screen, &metrics) && metrics.tmHeight > metrics.tmInternalLeading)
            font.lfHeight = -(metrics.tmHeight - metrics.tmInternalLeading);
        SelectObject(screen, previous);
        DeleteObject(probe);
    }
    ReleaseDC(nullptr, screen);
    return font;
}

bool OpenSealFace(HDC printer, const FontRecord& stored, SealFace* face)
{
    FontRecord font = ResolvedSealFont(stored);
    font.lfHeight = PrinterFontHeight(GetDeviceCaps(printer, LOGPIXELSX), font.lfHeight);
    const bool asImage = IsVerticalFace(font);
    HDC dc = asImage ? CreateSealImageDC() : printer;
    if (!dc)
        return false;
    HFONT made = CreateFontFromRecord(font);
    if (!made) {
        if (asImage)
            DeleteSealImageDC(dc);
        return false;
    }
    HGDIOBJ previous = SelectObject(dc, made);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    *face = {dc, made, previous, asImage, metrics.tmHeight};
    return true;
}

void CloseSealFace(SealFace* face)
{
    SelectObject(face->dc, face->asImage ? face->previous : GetStockObject(SYSTEM_FONT));
    DeleteObject(face->font);
    if (face->asImage)
        DeleteSealImageDC(face->dc);
    *face = {};
}

bool MeasureSealLine(const SealFace& face, const char* text, int length, int32_t* width)
{
    SIZE extent = {};
    if (!GetTextExtentPoint32A(face.dc, text, length, &extent))
        return false;
    *width = extent.cx;
    return true;
}

bool PrintSealLines(HDC printer, const SealFace& face, int32_t x, COLORREF colour,
                    const PlacedLine* lines, int count, int32_t* right)
{
    *right = x;
    if (count <= 0)
        return true;
    if (face.asImage)
        return PrintLinesAsImage(printer, face, x, colour, lines, count, right);
    SetTextColor(printer, colour);
    for (int i = 0; i < count; ++i) {
        int32_t width = 0;
        if (lines[i].length > 0 &&
            (!TextOutA(printer, x, lines[i].top, lines[i].text, lines[i].length) ||
             !MeasureSealLine(face, lines[i].text, lines[i].length, &width)))
            return false;
        *right = x + width > *right ? x + width : *right;
    }
    return true;
}
