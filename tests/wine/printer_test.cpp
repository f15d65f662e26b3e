// Printer discovery against the real CUPS queues of the test run: the stock
// A4 queue (the default printer) and a queue whose PPD insets the printable
// area by 50 and 100 pixels; the first spooler call's own rules through a
// fake in its place.
#include <gtest/gtest.h>
#include <windows.h>

#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include "printing/printer.h"
#include "printing/printerdiscovery.h"
#include "printing/printerscale.h"
#include "settings/fontrecord.h"
#include "settings/settings.h"
#include "support/fakeprinterenum.h"
#include "support/printedpages.h"
#include "support/programstate.h"

namespace {

// The queues scripts/test brings up.
const std::string A4Queue = PlainQueue();
const std::string OffsetQueueName = OffsetQueue();

class PrinterTest : public ProgramStateTest {
protected:
    void SetUp() override
    {
        ProgramStateTest::SetUp();
        ASSERT_FALSE(A4Queue.empty()) << "no print queue: run the tests through scripts/test";
        ASSERT_FALSE(OffsetQueueName.empty());
    }
    void TearDown() override
    {
        // One test makes the offset queue the default, and others expect the A4 queue by name, so
        // the default goes back after each test whatever its outcome.
        SetDefaultPrinterA(A4Queue.c_str());
        ProgramStateTest::TearDown();
    }
};

// Asks the driver through a device context of its own, apart from the discovery under test. All
// values stay zero when the queue gives no device context.
PrinterMetrics MetricsOf(const std::string& queue)
{
    PrinterMetrics metrics = {};
    HDC dc = CreateDCA(nullptr, queue.c_str(), nullptr, nullptr);
    if (dc == nullptr)
        return metrics;
    // The six values go in by position, so they must keep the order of the fields of
    // PrinterMetrics: width in pixels and millimetres, height likewise, then the two offsets.
    metrics = {GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, HORZSIZE),
               GetDeviceCaps(dc, VERTRES),         GetDeviceCaps(dc, VERTSIZE),
               GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
    DeleteDC(dc);
    return metrics;
}

// What the fake spooler answers to each call, in turn.
struct FakeAnswer {
    BOOL result;
    DWORD error;     // last error when the result is FALSE
    // Reported on success and failure alike; after ERROR_INSUFFICIENT_BUFFER it is the size the
    // second call must offer, as with 300 after the first 60.
    DWORD needed;
    DWORD returned;
    const char* name;  // pPrinterName of the record; the text lives outside the buffer
};

std::vector<FakeAnswer> fakeAnswers;
// Its length also counts the calls and so picks the answer: clear it whenever fakeAnswers is set
// anew, or the next case starts in the middle of its answers.
std::vector<DWORD> fakeBufferSizes;  // cbBuf of every call

// Stands in for the spooler: checks that the default printer is asked for at level 5, notes the
// buffer size, then plays back the answer whose turn it is.
BOOL WINAPI FakeEnumPrinters(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size,
                             LPDWORD needed, LPDWORD returned)
{
    EXPECT_EQ(flags, static_cast<DWORD>(PRINTER_ENUM_DEFAULT));
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(level, 5u);
    fakeBufferSizes.push_back(size);
    if (fakeBufferSizes.size() > fakeAnswers.size()) {
        ADD_FAILURE() << "unexpected call " << fakeBufferSizes.size();
        return FALSE;
    }
    const FakeAnswer& answer = fakeAnswers[fakeBufferSizes.size() - 1];
    *needed = answer.needed;
    *returned = answer.returned;
    if (answer.result == FALSE) {
        SetLastError(answer.error);
        return FALSE;
    }
    // At most one record is copied, even when an answer claims two printers; that case is about
    // the count. Only the pointer to the name goes into the buffer, so the name's text must
    // outlive the call.
    PRINTER_INFO_5A record = {};
    record.pPrinterName = const_cast<LPSTR>(answer.name);
    record.pPortName = const_cast<LPSTR>("");
    if (answer.returned > 0)
        memcpy(buffer, &record, sizeof record);
    // Passed on as it is, so that a case can answer 2, which is nonzero and yet not TRUE.
    return answer.result;
}

}  // namespace

TEST_F(PrinterTest, TheStockQueueHasAWholeMillimetreScaleAndNoOffsets)
{
    const PrinterMetrics metrics = MetricsOf(A4Queue);
    EXPECT_EQ(metrics.horzRes, 2479);
    EXPECT_EQ(metrics.horzSize, 209);
    EXPECT_EQ(metrics.vertRes, 3508);
    EXPECT_EQ(metrics.vertSize, 297);
    // 2479 / 209 is about 11.86, and the scale keeps the whole 11.
    EXPECT_EQ(PixelsPerMm(metrics.horzRes, metrics.horzSize), 11);

    // The spooler's own first answer: no printer, as on every NT system.
    EXPECT_TRUE(DiscoverDefaultPrinter());
    EXPECT_EQ(std::string(DefaultPrinter.deviceName), A4Queue);
    EXPECT_EQ(DefaultPrinter.offsetXMm, 0);
    EXPECT_EQ(DefaultPrinter.offsetYMm, 0);
}

TEST_F(PrinterTest, TheOffsetQueueGivesItsOffsetsInWholeMillimetres)
{
    const PrinterMetrics metrics = MetricsOf(OffsetQueueName);
    // The inset printable area is smaller than the paper.
    EXPECT_EQ(metrics.horzRes, 2379);
    EXPECT_EQ(metrics.horzSize, 201);
    EXPECT_EQ(metrics.vertRes, 3308);
    EXPECT_EQ(metrics.vertSize, 280);
    EXPECT_EQ(metrics.physicalOffsetX, 50);
    EXPECT_EQ(metrics.physicalOffsetY, 100);
    ASSERT_TRUE(SetDefaultPrinterA(OffsetQueueName.c_str()));

    EXPECT_TRUE(DiscoverDefaultPrinter());
    EXPECT_EQ(std::string(DefaultPrinter.deviceName), OffsetQueueName);
    // 50 / (HORZRES / HORZSIZE) and 100 / (VERTRES / VERTSIZE), truncated.
    EXPECT_EQ(DefaultPrinter.offsetXMm, 50 / (metrics.horzRes / metrics.horzSize));
    EXPECT_EQ(DefaultPrinter.offsetYMm, 100 / (metrics.vertRes / metrics.vertSize));
    // By hand: 2379 / 201 and 3308 / 280 both truncate to 11, then 50 / 11 to 4 and 100 / 11 to 9.
    EXPECT_EQ(DefaultPrinter.offsetXMm, 4);
    EXPECT_EQ(DefaultPrinter.offsetYMm, 9);
}

// Each row plays one run of answers through discovery and gives the buffer sizes it must have
// offered, so a retry too many or too few shows as well as a wrong printer.
TEST_F(PrinterTest, TheFirstCallsRules)
{
    const std::string longName(256, 'p');
    struct Case {
        const char* what;
        std::vector<FakeAnswer> answers;
        std::vector<DWORD> sizes;  // the buffer sizes offered
        std::string deviceName;    // "" for no printer
    } const cases[] = {
        {"one printer, exactly TRUE",
         {{TRUE, 0, 60, 1, OffsetQueueName.c_str()}}, {60}, OffsetQueueName},
        {"a nonzero result other than TRUE",
         {{2, 0, 60, 1, OffsetQueueName.c_str()}}, {60}, ""},
        {"more than one printer",
         {{TRUE, 0, 60, 2, OffsetQueueName.c_str()}}, {60}, ""},
        {"no printer: the default printer by name",
         {{TRUE, 0, 0, 0, nullptr}}, {60}, A4Queue},
        {"too little room: asked again at the size needed",
         {{FALSE, ERROR_INSUFFICIENT_BUFFER, 300, 0, nullptr},
          {TRUE, 0, 300, 1, OffsetQueueName.c_str()}}, {60, 300}, OffsetQueueName},
        {"the second call fails too",
         {{FALSE, ERROR_INSUFFICIENT_BUFFER, 300, 0, nullptr},
          {FALSE, ERROR_INVALID_PARAMETER, 300, 0, nullptr}}, {60, 300}, ""},
        {"any other failure",
         {{FALSE, ERROR_INVALID_PARAMETER, 0, 0, nullptr}}, {60}, ""},
        {"a printer without a device context",
         {{TRUE, 0, 60, 1, "no such printer"}}, {60}, ""},
        {"a name too long for the device name field",
         {{TRUE, 0, 400, 1, longName.c_str()}}, {60}, ""},
        {"a record without a name",
         {{TRUE, 0, 60, 1, nullptr}}, {60}, ""},
    };
    ReplacePrinterEnumeration(FakeEnumPrinters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakeAnswers = c.answers;
        fakeBufferSizes.clear();
        // Cleared first, or the name and offsets found by the case before could pass for this
        // one's.
        DefaultPrinter = {};
        EXPECT_EQ(DiscoverDefaultPrinter(), !c.deviceName.empty());
        EXPECT_EQ(fakeBufferSizes, c.sizes);
        EXPECT_EQ(std::string(DefaultPrinter.deviceName), c.deviceName);
        // The offset queue alone has offsets; the A4 queue and a failed discovery both leave 0.
        const bool offsetQueue = c.deviceName == OffsetQueueName;
        EXPECT_EQ(DefaultPrinter.offsetXMm, offsetQueue ? 4 : 0);
        EXPECT_EQ(DefaultPrinter.offsetYMm, offsetQueue ? 9 : 0);
    }
}

TEST_F(PrinterTest, TheDefaultSealFontsHaveKanjiAndKanaOnThePrinter)
{
    EXPECT_EQ(SealFontDefaultsStep(), 1);
    ASSERT_TRUE(DiscoverDefaultPrinter());
    HDC dc = CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    // Two-byte kanji around one-byte half-width katakana: 8 characters in 12 bytes. The glyph
    // array below has room for one entry a byte, more than the characters need.
    const char text[] = "用紙ﾀｲﾄﾙ内容";
    for (FontRecord& font : SealFont) {
        SCOPED_TRACE(font.lfFaceName);
        HFONT handle = CreateFontIndirectA(AsLogFont(&font));
        HGDIOBJ old = SelectObject(dc, handle);
        char face[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof face, face);
        // Only title seal 1 gets a vertical face.
        EXPECT_EQ(face[0] == '@', &font == &SealFont[0]) << face;
        WORD glyphs[sizeof text] = {};
        const DWORD count = GetGlyphIndicesA(dc, text, sizeof text - 1, glyphs,
                                             GGI_MARK_NONEXISTING_GLYPHS);
        EXPECT_EQ(count, 8u);  // characters, not bytes
        for (DWORD i = 0; i < count; ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << i;
        // The old font goes back first, since a font must not be deleted while it is selected into
        // a device context.
        SelectObject(dc, old);
        DeleteObject(handle);
    }
    DeleteDC(dc);
}

TEST_F(PrinterTest, TheStartUpStepPutsTheFontDefaultsWithoutAskingThePrinter)
{
    // A pattern in every byte shows up a field that the step leaves unset.
    memset(SealFont, 0x5A, sizeof SealFont);
    ReplacePrinterEnumeration(FakeEnumPrinters);
    // With no answers ready, a single call to the spooler would fail the test inside the fake; the
    // empty list of sizes is checked as well.
    fakeAnswers.clear();
    fakeBufferSizes.clear();
    EXPECT_EQ(SealFontDefaultsStep(), 1);
    EXPECT_TRUE(fakeBufferSizes.empty());
    EXPECT_STREQ(SealFont[0].lfFaceName, "@System");
    EXPECT_STREQ(SealFont[1].lfFaceName, "System");
    EXPECT_STREQ(SealFont[2].lfFaceName, "System");
    for (const FontRecord& font : SealFont) {
        EXPECT_EQ(font.lfCharSet, 128);
        EXPECT_EQ(font.lfHeight, 0);
    }
}

// A spooler that answers late: whoever reads the printer meanwhile waits for
// the worker and sees what it found.
BOOL WINAPI LateEnumPrinters(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size,
                             LPDWORD needed, LPDWORD returned)
{
    // Gives the test's thread time to reach FoundDefaultPrinter while the answer is still
    // outstanding.
    Sleep(500);
    return FakeEnumPrinters(flags, name, level, buffer, size, needed, returned);
}

TEST_F(PrinterTest, TheWorkerFindsThePrinterAndItsReadersWaitForIt)
{
    struct Case {
        const char* what;
        EnumPrintersFunction enumPrinters;
        std::vector<FakeAnswer> answers;
        std::string deviceName;
        int offsetXMm, offsetYMm;
    } const cases[] = {
        {"the real spooler, the default printer by name", nullptr, {}, A4Queue, 0, 0},
        {"a late answer with the offset queue", LateEnumPrinters,
         {{TRUE, 0, 60, 1, OffsetQueueName.c_str()}}, OffsetQueueName, 4, 9},
        {"a late answer with no printer", LateEnumPrinters,
         {{FALSE, ERROR_INVALID_PARAMETER, 0, 0, nullptr}}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DefaultPrinter = {};
        // The enumeration and its answers must be in place before the worker starts, since it
        // reads them on its own thread.
        ReplacePrinterEnumeration(c.enumPrinters);
        fakeAnswers = c.answers;
        fakeBufferSizes.clear();
        StartPrinterDiscovery();
        // Waits until the worker is done, so the late offset queue is seen here and not the empty
        // values set above.
        const DefaultPrinterInfo& found = FoundDefaultPrinter();
        EXPECT_EQ(std::string(found.deviceName), c.deviceName);
        EXPECT_EQ(found.offsetXMm, c.offsetXMm);
        EXPECT_EQ(found.offsetYMm, c.offsetYMm);
        // Found once: a later reader waits for nothing and sees the same.
        EXPECT_EQ(&FoundDefaultPrinter(), &found);
        EXPECT_EQ(std::string(FoundDefaultPrinter().deviceName), c.deviceName);
        // Ends this round before the next case clears DefaultPrinter and swaps the enumeration
        // under the worker.
        FinishPrinterDiscovery();
    }
}
