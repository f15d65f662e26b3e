// A printer's correction: its stored bytes and its text in the dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/printercorrection.h"

// Checks a printer's correction in its two outside forms, four stored bytes and a text in
// millimetres, both converted to and from whole tenths of a millimetre. Values beyond 10.0 mm
// either way are pulled to the nearest bound, while input of the wrong shape is refused: stored
// bytes then read as zero, and a text leaves the caller's value alone.
TEST(PrinterCorrection, StoredAsTwoSignedTenthsAndHeldToItsRange)
{
    struct Case {
        // Each axis takes two bytes, low byte first, in two's complement: 0xF8 0xFF is 0xFFF8, or
        // -8.
        std::vector<uint8_t> stored;
        int32_t x, y;
    } const cases[] = {
        {{15, 0, 0xF8, 0xFF}, 15, -8},          // +1.5 mm, -0.8 mm
        {{0, 0, 0, 0}, 0, 0},
        {{100, 0, 0x9C, 0xFF}, 100, -100},      // the bounds
        {{0xE8, 0x03, 0x18, 0xFC}, 100, -100},  // 100.0 mm either way: the nearest bound
        {{0xFF, 0x7F, 0x00, 0x80}, 100, -100},
        {{15, 0, 0xF8}, 0, 0},                  // short
        {{15, 0, 0xF8, 0xFF, 0}, 0, 0},         // long
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        const PrinterCorrection read = CorrectionFromStored(c.stored.data(), c.stored.size());
        EXPECT_EQ(read.xTenthsMm, c.x) << c.stored.size() << " bytes";
        EXPECT_EQ(read.yTenthsMm, c.y) << c.stored.size() << " bytes";
    }
    uint8_t bytes[StoredCorrectionSize];
    CorrectionToStored({15, -8}, bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{15, 0, 0xF8, 0xFF}));
    CorrectionToStored({-500, 500}, bytes);
    const PrinterCorrection back = CorrectionFromStored(bytes, sizeof bytes);
    EXPECT_EQ(back.xTenthsMm, -MaxCorrectionTenths);
    EXPECT_EQ(back.yTenthsMm, MaxCorrectionTenths);
}

TEST(PrinterCorrection, TextOfMillimetresToOneDecimal)
{
    struct Case {
        const char* text;
        bool read;
        int32_t tenths;
    } const cases[] = {
        {"1.5", true, 15},   {"+1.5", true, 15},   {"-0.8", true, -8},  {".5", true, 5},
        {"-.5", true, -5},   {"2", true, 20},      {"2.", true, 20},    {"0", true, 0},
        {"-0.0", true, 0},   {"10", true, 100},    {"12.5", true, 100}, {"-99999999999", true, -100},
        {"", false, 0},      {"-", false, 0},      {".", false, 0},     {"1.55", false, 0},
        {"1,5", false, 0},   {"１.５", false, 0},  {" 1", false, 0},    {"1 ", false, 0},
        {"+-1", false, 0},   {"1.5mm", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 77, so finding it afterwards proves that a refused text wrote nothing.
        int32_t tenths = 77;
        EXPECT_EQ(ParseCorrectionText(c.text, &tenths), c.read) << c.text;
        EXPECT_EQ(tenths, c.read ? c.tenths : 77) << c.text;
    }
    // Positive values get a plus sign and zero gets none. For -8 the whole part is 0, which has no
    // sign of its own, so the minus must be written separately.
    const struct {
        int32_t tenths;
        const char* text;
    } shown[] = {{15, "+1.5"}, {-8, "-0.8"}, {0, "0.0"}, {100, "+10.0"}, {-100, "-10.0"},
                 {250, "+10.0"}, {7, "+0.7"}};
    for (const auto& c : shown) {
        char text[CorrectionTextSize];
        FormatCorrectionText(c.tenths, text);
        EXPECT_STREQ(text, c.text) << c.tenths;
    }
}
