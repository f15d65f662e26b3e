// One tape's entry: a fixed block of 616 bytes, which is also the unit of the
// data file, so every offset here is part of the stored format. Numbers are
// little-endian (the only byte order the program runs on).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t TitleSize = 43;     // 42 bytes of text and the NUL
constexpr size_t ContentsSize = 65;  // 64 bytes of text and the NUL
constexpr int ContentsLines = 8;

// The numbers' ranges, as the editor and the CSV import hold them.
struct NumberRange {
    int low, high;
};
constexpr NumberRange HoursRange = {0, 999};
constexpr NumberRange YearRange = {1900, 2100};

struct TapeRecord {
    char title1[TitleSize];
    char title2[TitleSize];
    char contents[ContentsLines][ContentsSize];
    uint8_t category;         // index into the category names, 0..7
    uint8_t source;           // index into the source names, 0..4
    uint8_t recordingFormat;  // index into the recording-format names, 0..3
    uint8_t reserved1;        // kept as loaded; nothing reads it
    int16_t year;             // production year
    int16_t hours;            // running-time figure
    uint8_t reserved2[2];     // kept as loaded; nothing reads it
};

static_assert(sizeof(TapeRecord) == 616, "a tape record is 616 bytes");
static_assert(offsetof(TapeRecord, title1) == 0);
static_assert(offsetof(TapeRecord, title2) == 43);
static_assert(offsetof(TapeRecord, contents) == 86);
static_assert(offsetof(TapeRecord, category) == 606);
static_assert(offsetof(TapeRecord, source) == 607);
static_assert(offsetof(TapeRecord, recordingFormat) == 608);
static_assert(offsetof(TapeRecord, reserved1) == 609);
static_assert(offsetof(TapeRecord, year) == 610);
static_assert(offsetof(TapeRecord, hours) == 612);
static_assert(offsetof(TapeRecord, reserved2) == 614);

// True when no title or contents line holds a character, whatever the numbers:
// such a tape is the blank one a start makes in an empty catalogue, with
// nothing in it a user typed.
inline bool HoldsNoText(const TapeRecord& tape)
{
    if (tape.title1[0] != '\0' || tape.title2[0] != '\0')
        return false;
    for (const char* line : tape.contents) {
        if (line[0] != '\0')
            return false;
    }
    return true;
}
