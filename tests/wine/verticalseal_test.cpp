// The seal print's vertical faces and default sizes on the real queues, at
// 300 and 600 dots per inch, read back from the rendered pages: a seal in a
// vertical face ("@") shows its lines as the screen's GDI lays them out with
// the same font at the printer's size, and is measured as it prints; a
// height of 0 prints at the size the screen resolves; one tape's seals drawn
// at an offset move by exactly that offset; the preview and the page agree.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "printing/printerdiscovery.h"
#include "printing/sealfonts.h"
#include "printing/sealprint.h"
#include "printing/sheetprint.h"
#include "printing/testprint.h"
#include "printing/sealtext.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings/sheetstore.h"
#include "support/failingsealimages.h"
#include "support/messageboxwatch.h"
#include "support/printedpages.h"
#include "support/screencapture.h"
#include "support/sealfixture.h"
#include "support/sealplaces.h"

namespace {

constexpr char VerticalFace[] = "@ＭＳ ゴシック";
const std::string Title1 = "日本シリーズABC", Title2 = "ﾃｽﾄ 第2巻";

FontRecord VerticalSealFont(int32_t lfHeight = SealTestHeight)
{
    FontRecord font = TestSealFont(lfHeight);
    strcpy(font.lfFaceName, VerticalFace);
    return font;
}

// The lines as the screen's GDI draws them in black on white, with the seal
// font at the printer's size: what the page must show, all their glyphs' ink
// (a line height round their cells). Tops are relative to the first line's;
// the lines start at (origin, origin) of the drawing.
struct Drawing {
    int width = 0, height = 0, lineHeight = 0, origin = 0;
    int widestLine = 0;  // the widest line's extent
    std::vector<bool> ink;
    bool Inked(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x];
    }
};

struct DrawnLine {
    std::string text;
    int top;
};

int PrinterHeight(int dpi, int32_t lfHeight)
{
    return static_cast<int>(std::trunc(dpi * lfHeight * 0.01));
}

Drawing DrawOnScreen(const FontRecord& seal, int dpi, const std::vector<DrawnLine>& lines)
{
    Drawing drawing;
    LOGFONTA font;
    memcpy(&font, &seal, sizeof font);
    font.lfHeight = PrinterHeight(dpi, seal.lfHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT made = CreateFontIndirectA(&font);
    HGDIOBJ previousFont = SelectObject(dc, made);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    drawing.lineHeight = metrics.tmHeight;
    drawing.origin = metrics.tmHeight;
    for (const DrawnLine& line : lines) {
        SIZE extent = {};
        GetTextExtentPoint32A(dc, line.text.c_str(), static_cast<int>(line.text.size()), &extent);
        drawing.widestLine = std::max<int>(drawing.widestLine, extent.cx);
        drawing.width = drawing.widestLine + 2 * drawing.origin;
        drawing.height =
            std::max<int>(drawing.height, line.top + metrics.tmHeight + 2 * drawing.origin);
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = drawing.width;
    info.bmiHeader.biHeight = -drawing.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previousBitmap = SelectObject(dc, picture);
    const RECT all = {0, 0, drawing.width, drawing.height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    for (const DrawnLine& line : lines)
        TextOutA(dc, drawing.origin, drawing.origin + line.top, line.text.c_str(),
                 static_cast<int>(line.text.size()));
    GdiFlush();
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (int i = 0; i < drawing.width * drawing.height; ++i)
        drawing.ink.push_back(pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2] < 3 * 128);
    SelectObject(dc, previousBitmap);
    DeleteObject(picture);
    SelectObject(dc, previousFont);
    DeleteObject(made);
    DeleteDC(dc);
    return drawing;
}

// How much of each picture's ink has ink of the other within a pixel, with
// the page's part laid on the drawing at (dx, dy) of its own pixels.
struct Agreement {
    double pageInkDrawn;  // of the page's ink, how much the drawing has
    double drawnInkOnPage;
};

template <typename Inked>
bool NearInk(int x, int y, const Inked& inked)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inked(x + dx, y + dy))
                return true;
    return false;
}

Agreement Compare(const GreyPart& page, int dx, int dy, const Drawing& drawing)
{
    const auto pageInked = [&](int x, int y) {
        x += dx;
        y += dy;
        return x >= 0 && y >= 0 && x < page.width && y < page.height && page.Inked(x, y);
    };
    const auto drawnInked = [&](int x, int y) { return drawing.Inked(x, y); };
    long pageInk = 0, pageMatched = 0, drawnInk = 0, drawnMatched = 0;
    for (int y = -dy; y < page.height - dy; ++y) {
        for (int x = -dx; x < page.width - dx; ++x) {
            if (pageInked(x, y)) {
                ++pageInk;
                pageMatched += NearInk(x, y, drawnInked);
            }
            if (drawing.Inked(x, y)) {
                ++drawnInk;
                drawnMatched += NearInk(x, y, pageInked);
            }
        }
    }
    return {pageInk ? static_cast<double>(pageMatched) / pageInk : 0,
            drawnInk ? static_cast<double>(drawnMatched) / drawnInk : 0};
}

class VerticalSealTest : public SealTest {
protected:
    void SetUp() override
    {
        SealTest::SetUp();
        record() = SealTestTape(Title1.c_str(), Title2.c_str());
        ASSERT_EQ(WriteSheetLayout(SealSheetName, &Layout, sizeof Layout), 1);
    }

    void Use(const std::string& queue)
    {
        ASSERT_TRUE(UsePrinter(queue)) << queue;
        ASSERT_TRUE(LearnPrinter(DefaultPrinter.deviceName, &printer_)) << queue;
    }

    // The seal print as the dialog's print button runs it; gives the job,
    // or no pages when a message was shown instead.
    PrintedJob Print(std::vector<SeenMessageBox>* shown = nullptr)
    {
        const int jobsBefore = QueueJobCount(DefaultPrinter.deviceName);
        MessageBoxWatch watch;
        PrintSeals(SealSheetName, nullptr);
        if (shown)
            *shown = watch.seen();
        if (!watch.seen().empty()) {
            EXPECT_EQ(QueueJobCount(DefaultPrinter.deviceName), jobsBefore) << "nothing printed";
            return {};
        }
        return NextFinishedJob(DefaultPrinter.deviceName);
    }

    // The page around a title seal, at the printer's own resolution, with a
    // margin of `marginPx` printer pixels round the drawing laid with its
    // lines at the seal's first line.
    GreyPart TitleSealPart(const PrintedJob& job, int x, int y, const Drawing& drawing,
                           int marginPx) const
    {
        const Placer place(printer_);
        const double px = 25.4 / printer_.dpi;
        const int half = printer_.pixelsPerMm / 2;
        // A quarter pixel in, so that rounding to pixels cannot fall short.
        const int before = marginPx + drawing.origin;
        return RenderPart(job, printer_.dpi, place.XMm(x) - (before - 0.25) * px,
                          place.YMm(y, -half - drawing.lineHeight) - (before - 0.25) * px,
                          (drawing.width + 2 * marginPx) * px, (drawing.height + 2 * marginPx) * px);
    }

    // The two titles at the pitch of a title seal.
    std::vector<DrawnLine> TitleLines(const FontRecord& font, const std::string& title1,
                                      const std::string& title2) const
    {
        const int lineHeight = DrawOnScreen(font, printer_.dpi, {{title1, 0}}).lineHeight;
        return {{title1, 0}, {title2, lineHeight + 2 * (printer_.pixelsPerMm / 2)}};
    }

    Printer printer_ = {};
};

constexpr int MarginPx = 8;

}  // namespace

// The box of a picture's ink in its own pixels; right and bottom just
// outside it, all 0 when it has none.
template <typename Inked>
DeviceRect PixelInkBox(int width, int height, const Inked& inked)
{
    DeviceRect box = {width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       y + 1};
    return box.right > box.left ? box : DeviceRect{0, 0, 0, 0};
}

// The place and the picture: the page's title seal must be the screen's
// drawing pixel for pixel, give or take one, at the seal's first line, with
// all of its ink: the second line's when it is the longer, and an italic or
// bold face's past its glyphs' cells.
TEST_F(VerticalSealTest, AVerticalFacePrintsAsTheScreenLaysItOut)
{
    const std::string longer = "ﾃｽﾄ 第2巻・日本シリーズABC";
    const struct Case {
        const char* what;
        std::string title1, title2;
        bool italic;
        int weight;
    } cases[] = {
        {"the first line the longer", Title1, Title2, false, FW_NORMAL},
        {"the second line the longer", Title2, longer, false, FW_NORMAL},
        {"an italic face", Title1, Title2, true, FW_NORMAL},
        {"an italic face, the second line the longer", Title2, longer, true, FW_NORMAL},
        {"a bold face", Title2, longer, false, FW_BOLD},
    };
    for (const std::string& queue : {PlainQueue(), FineQueue()}) {
        Use(queue);
        for (const Case& c : cases) {
            SCOPED_TRACE(queue + ": " + c.what);
            strcpy(record().title1, c.title1.c_str());
            strcpy(record().title2, c.title2.c_str());
            SealFont[0] = VerticalSealFont();
            SealFont[0].lfItalic = c.italic;
            SealFont[0].lfWeight = c.weight;
            SealSelected = SealTitle1Bit;
            const PrintedJob job = Print();
            ASSERT_EQ(job.pages.size(), 1u);
            EXPECT_TRUE(job.pages[0].words.empty()) << "an image, not text";

            const Drawing drawing = DrawOnScreen(SealFont[0], printer_.dpi,
                                                 TitleLines(SealFont[0], c.title1, c.title2));
            const GreyPart part =
                TitleSealPart(job, Layout.title1X, Layout.title1Y, drawing, MarginPx);
            ASSERT_GT(part.width, 0);
            const Agreement at = Compare(part, MarginPx, MarginPx, drawing);
            EXPECT_GT(at.pageInkDrawn, 0.98);
            EXPECT_GT(at.drawnInkOnPage, 0.98);
            // Nothing else within the margin, and nowhere near as good a match
            // a few pixels off (more for the thick strokes of a large bold
            // face): the place is the seal's own.
            const int shift = std::max(4, drawing.lineHeight / 12);
            const Agreement off = Compare(part, MarginPx + shift, MarginPx + shift, drawing);
            EXPECT_LT(off.drawnInkOnPage, 0.8);
            // No ink cut off: the page's ink reaches as far as the drawing's
            // on every side, give or take a pixel.
            const DeviceRect drawn = PixelInkBox(
                drawing.width, drawing.height, [&](int x, int y) { return drawing.Inked(x, y); });
            const DeviceRect printed =
                PixelInkBox(part.width, part.height, [&](int x, int y) { return part.Inked(x, y); });
            ASSERT_GT(drawn.right, drawn.left);
            EXPECT_NEAR(printed.left - MarginPx, drawn.left, 1);
            EXPECT_NEAR(printed.top - MarginPx, drawn.top, 1);
            EXPECT_NEAR(printed.right - MarginPx, drawn.right, 1);
            EXPECT_NEAR(printed.bottom - MarginPx, drawn.bottom, 1);
        }
    }
}

TEST_F(VerticalSealTest, AVerticalSealPrintsInItsColour)
{
    Use(PlainQueue());
    SealFont[0] = VerticalSealFont();
    SealRgb[0] = RGB(0, 0, 220);
    SealSelected = SealTitle1Bit;
    const PrintedJob job = Print();
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer_);
    const InkColour ink = InkAt(job, place.XMm(Layout.title1X), place.YMm(Layout.title1Y, 0) - 4, 4);
    ASSERT_TRUE(ink.found);
    EXPECT_GT(ink.blue, ink.red + 60) << ink.red << "," << ink.green << "," << ink.blue;
    EXPECT_GT(ink.blue, ink.green + 60);
}

// The fit check measures the line as the screen lays it out: a seal exactly
// that wide refuses it, one millimetre more prints it, and the page's ink
// then ends before the seal's edge.
TEST_F(VerticalSealTest, AVerticalLineIsMeasuredAsItPrints)
{
    Use(PlainQueue());
    SealFont[0] = VerticalSealFont();
    // 日本 and as many ｱ as give a width of whole millimetres.
    std::string line;
    int width = 0;
    for (int n = 1; n < 38 && (width == 0 || width % printer_.pixelsPerMm != 0); ++n) {
        line = std::string("日本") + std::string(n, '\xB1');
        const Drawing drawing = DrawOnScreen(SealFont[0], printer_.dpi, {{line, 0}});
        width = drawing.widestLine;
    }
    ASSERT_EQ(width % printer_.pixelsPerMm, 0) << "no line falls on a millimetre";
    const int exactMm = width / printer_.pixelsPerMm;
    strcpy(record().title1, line.c_str());
    record().title2[0] = '\0';
    SealSelected = SealTitle1Bit;

    SheetLayout layout = Layout;
    layout.title1Width = static_cast<uint8_t>(exactMm);
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
    std::vector<SeenMessageBox> shown;
    Print(&shown);
    ASSERT_EQ(shown.size(), 1u) << "a line exactly as wide as its seal";
    EXPECT_EQ(shown[0].text.substr(0, 10), "タイトル１");

    layout.title1Width = static_cast<uint8_t>(exactMm + 1);
    ASSERT_EQ(WriteSheetLayout(SealSheetName, &layout, sizeof layout), 1);
    const PrintedJob job = Print(&shown);
    ASSERT_TRUE(shown.empty());
    ASSERT_EQ(job.pages.size(), 1u);
    const Placer place(printer_);
    const GreyPart part = RenderPart(job, printer_.dpi, place.XMm(layout.title1X) - 2,
                                     place.YMm(layout.title1Y, 0) - 6, exactMm + 8, 12);
    const InkBox ink = InkBoxOf(part);
    ASSERT_TRUE(ink.found);
    EXPECT_LE(ink.rightMm, place.XMm(layout.title1X + exactMm) + 25.4 / printer_.dpi);
    EXPECT_GT(ink.rightMm, place.XMm(layout.title1X + exactMm) - 2) << "the ｱ at its end";
}

// Height 0 is the size the screen's font mapper gives, as a stored height:
// the page is the same as with that height stored, on both resolutions.
TEST_F(VerticalSealTest, AHeightOfZeroPrintsAsTheScreensSizeStored)
{
    const int32_t resolved = -ScreenCharHeight(SealTestFace);
    ASSERT_LT(resolved, 0);

    for (const std::string& queue : {PlainQueue(), FineQueue()}) {
        SCOPED_TRACE(queue);
        Use(queue);
        std::vector<PrintedJob> jobs;
        for (int32_t height : {0, static_cast<int>(resolved)}) {
            SealFont[1] = SealFont[2] = TestSealFont(height);
            jobs.push_back(Print());
            ASSERT_EQ(jobs.back().pages.size(), 1u) << height;
        }
        const std::vector<PrintedWord>& zero = jobs[0].pages[0].words;
        const std::vector<PrintedWord>& stored = jobs[1].pages[0].words;
        ASSERT_EQ(zero.size(), stored.size());
        for (size_t i = 0; i < zero.size(); ++i) {
            EXPECT_EQ(zero[i].text, stored[i].text);
            EXPECT_NEAR(zero[i].xMm, stored[i].xMm, 0.01) << zero[i].text;
            EXPECT_NEAR(zero[i].topMm, stored[i].topMm, 0.01) << zero[i].text;
            EXPECT_NEAR(zero[i].heightMm, stored[i].heightMm, 0.01) << zero[i].text;
        }
        const std::vector<PrintedWord> first = WordsWithText(jobs[0].pages[0], ContentsTexts[0]);
        ASSERT_EQ(first.size(), 1u);
        // The word's box is in proportion to the font: the character
        // height, read as hundredths of an inch, within 15 %.
        EXPECT_NEAR(first[0].heightMm, -resolved * 0.254, -resolved * 0.254 * 0.15);
    }
}

// One tape's seals drawn at an offset, as a page of several tapes draws
// each: every line of every seal, the image of the vertical one too, moves by
// exactly the offset.
TEST_F(VerticalSealTest, ATapeDrawnAtAnOffsetMovesByItExactly)
{
    Use(PlainQueue());
    SealFont[0] = VerticalSealFont();
    const MmShift offsets[] = {{0, 0}, {17, 30}};
    std::vector<PrintedJob> jobs;
    for (const MmShift& offset : offsets) {
        HDC dc = CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
        ASSERT_NE(dc, nullptr);
        DOCINFOA document = {sizeof document, "offset", nullptr, nullptr, 0};
        ASSERT_GT(StartDocA(dc, &document), 0);
        ASSERT_GT(StartPage(dc), 0);
        JobFaces faces;
        OpenJobFaces(dc, 0xFFFFFFFFu, &faces);
        DrawTapeSeals(dc, SealPrintArea(dc, SheetScale::WholePixels), faces, record(), Layout,
                      0xFFFFFFFFu, offset, nullptr);
        CloseJobFaces(dc, &faces);
        EndPage(dc);
        EndDoc(dc);
        DeleteDC(dc);
        jobs.push_back(NextFinishedJob(DefaultPrinter.deviceName));
        ASSERT_EQ(jobs.back().pages.size(), 1u);
    }
    // By the older rule a shift is whole millimetres at the truncated scale.
    const double dxMm = offsets[1].xMm * printer_.pixelsPerMm * 25.4 / printer_.dpi;
    const double dyMm = offsets[1].yMm * printer_.pixelsPerMm * 25.4 / printer_.dpi;
    const std::vector<PrintedWord>& at = jobs[0].pages[0].words;
    const std::vector<PrintedWord>& moved = jobs[1].pages[0].words;
    ASSERT_GE(at.size(), 2u + ContentsLines + 2u) << "title seal 2, the contents and the info line";
    ASSERT_EQ(moved.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(moved[i].text, at[i].text);
        EXPECT_NEAR(moved[i].xMm - at[i].xMm, dxMm, 0.01) << at[i].text;
        EXPECT_NEAR(moved[i].topMm - at[i].topMm, dyMm, 0.01) << at[i].text;
    }
    const Placer place(printer_);
    const double left = place.XMm(Layout.title1X) - 2, top = place.YMm(Layout.title1Y, 0) - 8;
    const InkBox image = InkBoxOf(RenderPart(jobs[0], printer_.dpi, left, top, 60, 16));
    const InkBox movedImage =
        InkBoxOf(RenderPart(jobs[1], printer_.dpi, left + dxMm, top + dyMm, 60, 16));
    ASSERT_TRUE(image.found && movedImage.found);
    EXPECT_NEAR(movedImage.leftMm - image.leftMm, dxMm, 0.01);
    EXPECT_NEAR(movedImage.topMm - image.topMm, dyMm, 0.01);
    EXPECT_NEAR(movedImage.rightMm - movedImage.leftMm, image.rightMm - image.leftMm, 0.01);
}

namespace {

// A window's client area as the screen shows it, in grey: the ink of a
// preview (its text colour is black on white).
GreyPart Capture(HWND window)
{
    const ScreenGrey screen = CaptureClient(window);
    GreyPart picture;
    picture.dpi = 96;
    picture.width = screen.width;
    picture.height = screen.height;
    picture.pixels.assign(screen.grey.begin(), screen.grey.end());
    return picture;
}

// The darkness of a band's ink box, averaged into `width` x `height` cells:
// lines drawn at two sizes, laid on one grid to be compared.
std::vector<double> Resampled(const GreyPart& part, const InkSpan& band, int width, int height)
{
    const int from = static_cast<int>(std::lround(band.fromMm * part.dpi / 25.4)) - part.top;
    const int to = static_cast<int>(std::lround(band.toMm * part.dpi / 25.4)) - part.top;
    int left = part.width, right = -1;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < part.width; ++x)
            if (part.Inked(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    std::vector<double> sum(static_cast<size_t>(width) * height, 0.0), count(sum.size(), 0.0);
    for (int y = from; y < to; ++y)
        for (int x = left; x <= right; ++x) {
            const size_t cell = static_cast<size_t>((y - from) * height / (to - from)) * width +
                                (x - left) * width / (right - left + 1);
            sum[cell] += 255 - static_cast<unsigned char>(part.pixels[static_cast<size_t>(y) * part.width + x]);
            count[cell] += 1;
        }
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = count[i] > 0 ? sum[i] / count[i] : 0;
    return sum;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        meanA += a[i] / a.size();
        meanB += b[i] / b.size();
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double BandWidthMm(const GreyPart& part, const InkSpan& band)
{
    GreyPart rows = part;
    const int from = static_cast<int>(std::lround(band.fromMm * part.dpi / 25.4)) - part.top;
    const int to = static_cast<int>(std::lround(band.toMm * part.dpi / 25.4)) - part.top;
    for (int y = 0; y < rows.height; ++y)
        if (y < from || y >= to)
            for (int x = 0; x < rows.width; ++x)
                rows.pixels[static_cast<size_t>(y) * rows.width + x] = static_cast<char>(255);
    const InkBox box = InkBoxOf(rows);
    return box.rightMm - box.leftMm;
}

}  // namespace

// The preview of title seal 1, captured from the dialog, and the page's title
// seal 1 in the default vertical face, also italic and bold: the same two
// lines in the same order, each running along the strip, with the same
// glyphs turned the same way. The page's title seal 2 (the same titles,
// upright) is what turned glyphs must not be taken for.
TEST_F(VerticalSealTest, ThePreviewAndThePageAgreeInOrientationAndLineOrder)
{
    const struct Style {
        const char* what;
        bool italic;
        int weight;
    } styles[] = {{"plain", false, FW_NORMAL}, {"italic", true, FW_NORMAL}, {"bold", false, FW_BOLD}};
    for (const Style& style : styles) {
        for (const std::string& queue : {PlainQueue(), FineQueue()}) {
            SCOPED_TRACE(queue + ", " + style.what);
            // The default faces, at a size whose preview shows its glyphs' shapes.
            PutSealFontDefaults();
            SealFont[0].lfHeight = SealFont[1].lfHeight = -30;
            SealFont[0].lfItalic = style.italic;
            SealFont[0].lfWeight = style.weight;
            Use(queue);
            GreyPart preview;
            RunSealDialog([&](HWND dialog) { preview = Capture(GetDlgItem(dialog, IDC_SEAL_PREVIEW1)); });
            ASSERT_GT(preview.width, 0);
            SealSelected = SealTitle1Bit | SealTitle2Bit;
            const PrintedJob job = Print();
            ASSERT_EQ(job.pages.size(), 1u);
            const Placer place(printer_);
            const auto sealPart = [&](int x, int y, int width) {
                return RenderPart(job, printer_.dpi, place.XMm(x) - 1, place.YMm(y, 0) - 14, width + 2, 28);
            };
            const GreyPart vertical = sealPart(Layout.title1X, Layout.title1Y, Layout.title1Width);
            const GreyPart upright = sealPart(Layout.title2X, Layout.title2Y, Layout.title2Width);

            const std::vector<InkSpan> shown = InkBands(preview), printed = InkBands(vertical),
                                       plain = InkBands(upright);
            ASSERT_EQ(shown.size(), 2u) << "the preview's two lines";
            ASSERT_EQ(printed.size(), 2u) << "the page's two lines";
            ASSERT_EQ(plain.size(), 2u);
            // Line order and orientation: the first line is the longer in both,
            // by the same ratio, and every line runs along the strip.
            const double shownRatio = BandWidthMm(preview, shown[0]) / BandWidthMm(preview, shown[1]);
            const double printedRatio =
                BandWidthMm(vertical, printed[0]) / BandWidthMm(vertical, printed[1]);
            EXPECT_GT(shownRatio, 1.2);
            EXPECT_NEAR(printedRatio, shownRatio, 0.15 * shownRatio);
            for (int i = 0; i < 2; ++i) {
                EXPECT_GT(BandWidthMm(preview, shown[i]), 2 * (shown[i].toMm - shown[i].fromMm)) << i;
                EXPECT_GT(BandWidthMm(vertical, printed[i]), 2 * (printed[i].toMm - printed[i].fromMm))
                    << i;
            }
            // The glyphs: the preview's first line, laid on the page's lines at
            // its own size, matches the vertical one, not the upright one.
            const int bandWidth = static_cast<int>(std::lround(BandWidthMm(preview, shown[0]) * 96 / 25.4));
            const int bandHeight =
                static_cast<int>(std::lround((shown[0].toMm - shown[0].fromMm) * 96 / 25.4));
            const std::vector<double> shownLine = Resampled(preview, shown[0], bandWidth, bandHeight);
            const double turned =
                Correlation(shownLine, Resampled(vertical, printed[0], bandWidth, bandHeight));
            const double straight =
                Correlation(shownLine, Resampled(upright, plain[0], bandWidth, bandHeight));
            // Measured: 0.67 to 0.69 against 0.31.
            EXPECT_GT(turned, 0.5);
            EXPECT_GT(turned, straight + 0.2);
        }
    }
}

namespace {

constexpr char GridSheetName[] = "縦書き6面";

// Tapes 1 to `count` of the catalogue, titled by their numbers, in both
// title seals' vertical face, printed as the print of selected tapes does:
// six to a sheet.
class VerticalSheetTest : public VerticalSealTest {
protected:
    void SetUp() override
    {
        VerticalSealTest::SetUp();
        ASSERT_EQ(WriteSheetLayout(GridSheetName, &OneSetLayout, sizeof OneSetLayout), 1);
        ASSERT_EQ(WriteSheetGrid(GridSheetName, SixSets), 1);
        SealFont[0] = SealFont[1] = VerticalSealFont();
        SealSelected = SealTitle1Bit | SealTitle2Bit | SealContentsBit;
        Use(PlainQueue());
    }

    void MakeTapes(int count)
    {
        for (int number = 1; number <= count; ++number) {
            RecordNode* node = number == 1 ? Catalogue.currentRecord : AppendRecord();
            ASSERT_NE(node, nullptr);
            const std::string title = "テープ" + std::to_string(number);
            node->data = SealTestTape(title.c_str(), "ﾃｽﾄ");
            tapes_.push_back({&node->data, number});
        }
    }

    // The whole print as the seal print dialog runs it; the messages shown.
    std::vector<SeenMessageBox> PrintAll()
    {
        MessageBoxWatch watch;
        const SheetPrint print = {GridSheetName, tapes_.data(), static_cast<int>(tapes_.size()),
                                  1, true, FitMeasure::OneDevice};
        printed_ = PrintSheet(print, nullptr);
        return watch.seen();
    }

    std::vector<PrintedTape> tapes_;
    bool printed_ = false;
};

}  // namespace

// Every image and memory device context that the vertical seals make is
// deleted again, through a whole catalogue on eleven sheets.
TEST_F(VerticalSheetTest, SixtyFourTapesLeaveNoImageOrMemoryDeviceContext)
{
    MakeTapes(MaxRecords);
    const int jobsBefore = QueueJobCount(DefaultPrinter.deviceName);
    const std::vector<SeenMessageBox> shown = PrintAll();
    EXPECT_TRUE(shown.empty()) << shown[0].text;
    EXPECT_TRUE(printed_);
    EXPECT_GE(SealImagesMade(), 2 * MaxRecords) << "an image for each title seal";
    EXPECT_EQ(SealImageObjectsLeft(), 0);
    const PrintedJob job = NextFinishedJob(DefaultPrinter.deviceName);
    EXPECT_EQ(job.pages.size(), static_cast<size_t>((MaxRecords + 5) / 6));
    EXPECT_EQ(QueueJobCount(DefaultPrinter.deviceName), jobsBefore + 1);
}

// A vertical seal's image that cannot be made (CreateDIBSection without the
// memory) aborts the job, which leaves no job in the queue, and is told,
// naming the tape and the seal; nothing made is left behind.
TEST_F(VerticalSheetTest, AnImageThatCannotBeMadeAbortsTheJobAndNamesTheTapeAndSeal)
{
    MakeTapes(3);
    ASSERT_TRUE(PrintAll().empty());
    NextFinishedJob(DefaultPrinter.deviceName);
    // The images come tape by tape, title seal 1 then 2, the same number for
    // each seal.
    const int made = SealImagesMade();
    const int perSeal = made / (3 * 2);
    ASSERT_EQ(made, perSeal * 3 * 2);
    const int jobsBefore = QueueJobCount(DefaultPrinter.deviceName);
    for (const int failing : {1, perSeal + 1, made / 2 + 1, made}) {
        const int seal = (failing - 1) / perSeal;
        SCOPED_TRACE("image " + std::to_string(failing));
        AllowAllSealImages();
        FailSealImageAt(failing);
        const std::vector<SeenMessageBox> shown = PrintAll();
        EXPECT_FALSE(printed_);
        ASSERT_EQ(shown.size(), 1u);
        const std::string tape = std::to_string(seal / 2 + 1);
        EXPECT_EQ(shown[0].text, tape + "番目のテープ「テープ" + tape + "」の" +
                                     SealName(seal % 2) +
                                     "を印字できません。\r\nメモリが足りないため、印刷を中止しました。");
        EXPECT_EQ(shown[0].icon, static_cast<UINT>(MB_ICONWARNING));
        EXPECT_EQ(SealImageObjectsLeft(), 0);
        EXPECT_EQ(QueueJobCount(DefaultPrinter.deviceName), jobsBefore) << "no job";
    }
    // The test print of the current tape names the seal.
    AllowAllSealImages();
    FailSealImageAt(1);
    MessageBoxWatch watch;
    PrintTestSheet(OneSetLayout, SixSets, SheetScale::WholePixels, GridSheetName, nullptr);
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_EQ(watch.seen()[0].text,
              "タイトル１を印字できません。\r\nメモリが足りないため、印刷を中止しました。");
    EXPECT_EQ(SealImageObjectsLeft(), 0);
    EXPECT_EQ(QueueJobCount(DefaultPrinter.deviceName), jobsBefore) << "no job";
    // The next print goes through, as the only job since.
    AllowAllSealImages();
    ASSERT_TRUE(PrintAll().empty());
    EXPECT_EQ(NextFinishedJob(DefaultPrinter.deviceName).pages.size(), 1u);
    EXPECT_EQ(QueueJobCount(DefaultPrinter.deviceName), jobsBefore + 1);
}
