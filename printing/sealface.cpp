// The seal fonts on the screen and the printer, and a seal's lines as text or
// as an image drawn by the screen's GDI.
#include "printing/sealface.h"

#include "printing/sealfonts.h"
#include "printing/sealgeometry.h"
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

// The lines drawn in black on white by the screen's GDI, into an image as
// wide as the widest line and as high as the lines' cells, put on the page
// at (x, first line's top) pixel for pixel in the seal's colour. Ink and
// paper are told apart by the image's own two colours, so no colour of the
// seal is matched against a palette.
int32_t PrintLinesAsImage(HDC printer, const SealFace& face, int32_t x, COLORREF colour,
                          const PlacedLine* lines, int count)
{
    int32_t width = 0;
    for (int i = 0; i < count; ++i) {
        int32_t lineWidth = 0;
        if (MeasureSealLine(face, lines[i].text, lines[i].length, &lineWidth) && lineWidth > width)
            width = lineWidth;
    }
    const int32_t top = lines[0].top;
    const int32_t height = lines[count - 1].top + face.lineHeight - top;
    if (width <= 0 || height <= 0)
        return x;
    LineImageInfo info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;  // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 2;
    info.colours[0] = Paper;
    info.colours[1] = Black;
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(face.dc, reinterpret_cast<BITMAPINFO*>(&info),
                                     DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!image)
        return x;  // no memory for the image: the seal's lines are left out
    HGDIOBJ previous = SelectObject(face.dc, image);
    const RECT all = {0, 0, width, height};
    FillRect(face.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(face.dc, TRANSPARENT);
    SetTextColor(face.dc, RGB(0, 0, 0));
    for (int i = 0; i < count; ++i)
        TextOutA(face.dc, 0, lines[i].top - top, lines[i].text, lines[i].length);
    GdiFlush();
    info.colours[1] = QuadOf(colour);
    StretchDIBits(printer, x, top, width, height, 0, 0, width, height, bits,
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    SelectObject(face.dc, previous);
    DeleteObject(image);
    return x + width;
}

}  // namespace

FontRecord ResolvedSealFont(FontRecord font)
{
    if (font.lfHeight != 0)
        return font;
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
    HDC dc = asImage ? CreateCompatibleDC(nullptr) : printer;
    if (!dc)
        return false;
    HFONT made = CreateFontFromRecord(font);
    if (!made) {
        if (asImage)
            DeleteDC(dc);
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
        DeleteDC(face->dc);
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

int32_t PrintSealLines(HDC printer, const SealFace& face, int32_t x, COLORREF colour,
                       const PlacedLine* lines, int count)
{
    if (count <= 0)
        return x;
    if (face.asImage)
        return PrintLinesAsImage(printer, face, x, colour, lines, count);
    SetTextColor(printer, colour);
    int32_t right = x;
    for (int i = 0; i < count; ++i) {
        TextOutA(printer, x, lines[i].top, lines[i].text, lines[i].length);
        int32_t width = 0;
        if (MeasureSealLine(face, lines[i].text, lines[i].length, &width) && x + width > right)
            right = x + width;
    }
    return right;
}
