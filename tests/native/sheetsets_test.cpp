// Several tapes on a sheet: the stored grid read back, and the page and set
// each tape takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "printing/sheetsets.h"
#include "settings/sheetgrid.h"

namespace {

// Puts all four fields into one string, so a single comparison covers the counts and both pitches.
std::string Shown(const SheetGrid& grid)
{
    return std::to_string(grid.across) + "x" + std::to_string(grid.down) + " " +
           std::to_string(grid.pitchXMm) + "," + std::to_string(grid.pitchYMm);
}

// "page:set" for each tape, 1-based as the user counts them.
std::string Placed(const SheetGrid& grid, int startSet, const std::vector<bool>& beyond,
                   int count, int* pages)
{
    // Sets the case does not list stay false, so an empty list means that every set can be
    // reached.
    bool flags[MaxSetsPerSheet] = {};
    for (size_t i = 0; i < beyond.size(); ++i)
        flags[i] = beyond[i];
    // The extra element keeps data() pointing at real storage when there are no tapes.
    std::vector<TapePlace> places(count + 1);
    *pages = PlaceTapes(grid, startSet, flags, count, places.data());
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::to_string(places[i].page + 1) + ":" +
                std::to_string(places[i].set + 1);
    return text;
}

}  // namespace

// The stored bytes are across, down, horizontal pitch and vertical pitch. Both counts must lie in
// 1 to 10, while a pitch may be any byte value. A bad count or size discards the whole value for
// the 1x1 grid; nothing is clamped, so {2, 11, 90, 60} does not become 2x10.
TEST(SheetGrid, OnlyFourBytesWithCountsInBoundsAreAGrid)
{
    struct Case {
        std::vector<uint8_t> stored;
        const char* expected;
    } const cases[] = {
        {{2, 3, 90, 60}, "2x3 90,60"},
        {{1, 1, 0, 0}, "1x1 0,0"},
        {{10, 10, 255, 255}, "10x10 255,255"},
        {{}, "1x1 0,0"},                    // missing
        {{2, 3, 90}, "1x1 0,0"},            // short
        {{2, 3, 90, 60, 0}, "1x1 0,0"},     // long
        {{0, 3, 90, 60}, "1x1 0,0"},        // no set across
        {{2, 11, 90, 60}, "1x1 0,0"},       // more rows than a grid holds
        {{11, 1, 0, 0}, "1x1 0,0"},
    };
    for (const Case& c : cases) {
        const SheetGrid grid = GridFromStored(c.stored.data(), c.stored.size());
        EXPECT_EQ(Shown(grid), c.expected) << c.stored.size() << " bytes";
        EXPECT_EQ(SetCount(grid), grid.across * grid.down);
    }
    // The size alone would pass here, so the pointer has to be checked before any byte is read.
    EXPECT_EQ(Shown(GridFromStored(nullptr, 4)), "1x1 0,0");
}

TEST(SheetSets, TapesFillTheSetsRowByRowFromTheStartSet)
{
    struct Case {
        const char* what;
        SheetGrid grid;
        // Counted from 0, while the expected text counts from 1. It applies to the first page
        // only: start 3 on a grid of six takes sets 4, 5 and 6, and the next page begins again at
        // set 1.
        int startSet;
        // Sets marked here are skipped on every page. With start 1 and the last two of six marked,
        // the tapes take sets 2, 3 and 4, then sets 1 and 2 of page 2.
        std::vector<bool> beyond;
        int count;
        const char* expected;
        int pages;
    } const cases[] = {
        {"from set 4 of six", {2, 3, 90, 60}, 3, {}, 5, "1:4 1:5 1:6 2:1 2:2", 2},
        {"from set 1", {2, 3, 90, 60}, 0, {}, 7, "1:1 1:2 1:3 1:4 1:5 1:6 2:1", 2},
        {"exactly full", {2, 3, 90, 60}, 0, {}, 6, "1:1 1:2 1:3 1:4 1:5 1:6", 1},
        {"one set per page", OneSetGrid, 0, {}, 3, "1:1 2:1 3:1", 3},
        {"the last row beyond", {2, 3, 90, 60}, 1, {false, false, false, false, true, true}, 5,
         "1:2 1:3 1:4 2:1 2:2", 2},
        {"a set beyond inside a row", {3, 1, 60, 0}, 0, {false, true, false}, 4,
         "1:1 1:3 2:1 2:3", 2},
        {"every set from the start beyond", {2, 3, 90, 60}, 4,
         {false, false, false, false, true, true}, 2, "2:1 2:2", 2},
        {"set 1 is never beyond", {2, 1, 255, 0}, 0, {true, true}, 2, "1:1 2:1", 2},
        {"a start past the grid is its last set", {2, 3, 90, 60}, 40, {}, 2, "1:6 2:1", 2},
        {"a start before the grid is its first", {2, 3, 90, 60}, -3, {}, 1, "1:1", 1},
        {"no tapes, no pages", {2, 3, 90, 60}, 3, {}, 0, "", 0},
    };
    for (const Case& c : cases) {
        int pages = -1;
        EXPECT_EQ(Placed(c.grid, c.startSet, c.beyond, c.count, &pages), c.expected) << c.what;
        // A first page left without tapes still counts: when every set from the start on is
        // beyond, both tapes land on page 2 and the total is 2.
        EXPECT_EQ(pages, c.pages) << c.what;
    }
}

// Start 99 is the last of the hundred sets, so the first tape takes it alone. The other 63 fill
// sets 0 to 62 of the second page, which makes two pages. With one set per page, 64 tapes need 64
// pages and the last has index 63.
TEST(SheetSets, SixtyFourTapesOnTheLargestGridAndOnOneSetPerPage)
{
    bool beyond[MaxSetsPerSheet] = {};
    TapePlace places[64];
    EXPECT_EQ(PlaceTapes({10, 10, 20, 20}, 99, beyond, 64, places), 2);
    EXPECT_EQ(places[0].set, 99);
    EXPECT_EQ(places[63].page, 1);
    EXPECT_EQ(places[63].set, 62);
    EXPECT_EQ(PlaceTapes(OneSetGrid, 0, beyond, 64, places), 64);
    EXPECT_EQ(places[63].page, 63);
}
