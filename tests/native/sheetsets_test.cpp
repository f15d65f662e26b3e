// Several tapes on a sheet: the stored grid read back, and the page and set
// each tape takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "printing/sheetsets.h"
#include "settings/sheetgrid.h"

namespace {

// Packs the whole grid into one string, so a single comparison checks counts and pitches together:
// {2, 3, 90, 60} becomes "2x3 90,60".
std::string Shown(const SheetGrid& grid)
{
    return std::to_string(grid.across) + "x" + std::to_string(grid.down) + " " +
           std::to_string(grid.pitchXMm) + "," + std::to_string(grid.pitchYMm);
}

// A grid's fit from the columns and rows that lie whole ("" for all).
GridFit FitOf(const SheetGrid& grid, const std::string& columns, const std::string& rows)
{
    // Zeroed first, so columns and rows beyond the grid's own counts stay false, that is, not
    // whole.
    GridFit fit = {};
    // A non-empty string must have a character for each column of the grid; at() throws on a
    // shorter one instead of reading past its end.
    for (int i = 0; i < grid.across; ++i)
        fit.column[i] = columns.empty() || columns.at(i) == '1';
    for (int i = 0; i < grid.down; ++i)
        fit.row[i] = rows.empty() || rows.at(i) == '1';
    return fit;
}

// "page:set" for each tape, 1-based, the set as its place on the grid.
std::string Placed(const UsableSets& usable, int start, int count, int* pages)
{
    // One element more than the tapes, so that data() points at real storage even when count is 0.
    std::vector<TapePlace> places(count + 1);
    *pages = PlaceTapes(usable, start, count, places.data());
    std::string text;
    // PlaceTapes counts pages and sets from 0, while the expected texts count from 1: page 0, set
    // 3 is written "1:4".
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::to_string(places[i].page + 1) + ":" +
                std::to_string(places[i].set + 1);
    return text;
}

}  // namespace

// Anything but exactly four bytes with both counts from 1 to 10 falls back to the one-set grid
// with zero pitches. The pitches have no such bound: 255 is kept as stored.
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
        // Holds for the fallback as well, where 1 x 1 gives one set, so a rejected grid still has
        // a set to print on.
        EXPECT_EQ(SetCount(grid), grid.across * grid.down);
    }
    // The length alone would pass here; the null pointer has to be caught before any byte is read.
    EXPECT_EQ(Shown(GridFromStored(nullptr, 4)), "1x1 0,0");
}

// Sets are numbered row by row, so a set's index is row * across + column. With 10 columns, 2 rows
// and the first two columns whole, the indexes 0, 1, 10 and 11 remain, shown as "1 2 11 12".
TEST(SheetSets, OnlySetsWhoseColumnAndRowLieWholeAreUsed)
{
    struct Case {
        const char* what;
        SheetGrid grid;
        std::string columns, rows;
        const char* sets;  // the usable ones, 1-based places on the grid
        // True when no set lies whole and the first one is used regardless, so the list of usable
        // sets does not come out empty.
        bool firstCut;
    } const cases[] = {
        {"every set", {2, 3, 90, 60}, "", "", "1 2 3 4 5 6", false},
        {"the last row off the paper", {2, 3, 90, 60}, "11", "110", "1 2 3 4", false},
        {"columns 3 to 10 off the paper", {10, 2, 97, 95}, "1100000000", "11", "1 2 11 12",
         false},
        {"nothing whole: the first set, cut", {2, 2, 0, 0}, "00", "11", "1", true},
        {"one set, cut", OneSetGrid, "0", "1", "1", true},
        {"one set, whole", OneSetGrid, "", "", "1", false},
    };
    for (const Case& c : cases) {
        const UsableSets usable = UsableSetsOf(c.grid, FitOf(c.grid, c.columns, c.rows));
        std::string sets;
        for (int i = 0; i < usable.count; ++i)
            sets += (i ? " " : "") + std::to_string(usable.sets[i] + 1);
        EXPECT_EQ(sets, c.sets) << c.what;
        EXPECT_EQ(usable.firstCut, c.firstCut) << c.what;
    }
}

// The start set applies to the first page; later pages begin at the first usable set. On a 3 x 2
// grid without its middle column the usable sets are 1, 3, 4 and 6, so the fifth tape goes to page
// 2, set 1.
TEST(SheetSets, TapesFillTheUsableSetsRowByRowFromTheStartSet)
{
    struct Case {
        const char* what;
        SheetGrid grid;
        std::string columns, rows;
        // Counted from 0, so 3 means the set shown as 4. Values outside the usable sets are
        // clamped: 5 with four usable sets starts at the last of them, -3 at the first.
        int start;
        int count;
        const char* expected;
        int pages;
    } const cases[] = {
        {"from set 4 of six", {2, 3, 90, 60}, "", "", 3, 5, "1:4 1:5 1:6 2:1 2:2", 2},
        {"from set 1", {2, 3, 90, 60}, "", "", 0, 7, "1:1 1:2 1:3 1:4 1:5 1:6 2:1", 2},
        {"exactly full", {2, 3, 90, 60}, "", "", 0, 6, "1:1 1:2 1:3 1:4 1:5 1:6", 1},
        {"one set per page", OneSetGrid, "", "", 0, 3, "1:1 2:1 3:1", 3},
        {"the last row off the paper", {2, 3, 90, 60}, "11", "110", 1, 5,
         "1:2 1:3 1:4 2:1 2:2", 2},
        {"a column off the paper", {3, 2, 60, 60}, "101", "11", 0, 5, "1:1 1:3 1:4 1:6 2:1", 2},
        {"a start past the usable sets is the last of them", {2, 3, 90, 60}, "11", "110", 5, 2,
         "1:4 2:1", 2},
        {"a start before the grid is its first", {2, 3, 90, 60}, "", "", -3, 1, "1:1", 1},
        {"nothing whole: every tape on the first set", {2, 1, 255, 0}, "00", "1", 1, 2,
         "1:1 2:1", 2},
        {"no tapes, no pages", {2, 3, 90, 60}, "", "", 3, 0, "", 0},
    };
    for (const Case& c : cases) {
        // A value PlaceTapes does not return in these cases, so the case without tapes proves that
        // 0 was really returned.
        int pages = -1;
        const UsableSets usable = UsableSetsOf(c.grid, FitOf(c.grid, c.columns, c.rows));
        EXPECT_EQ(Placed(usable, c.start, c.count, &pages), c.expected) << c.what;
        EXPECT_EQ(pages, c.pages) << c.what;
    }
}

TEST(SheetSets, SixtyFourTapesOnTheLargestGridAndOnOneSetPerPage)
{
    const SheetGrid largest = {10, 10, 20, 20};
    TapePlace places[64];
    // Starting at index 99, the last of 100 sets, leaves room for one tape on the first page. The
    // other 63 fill indexes 0 to 62 of the second, hence two pages.
    EXPECT_EQ(PlaceTapes(UsableSetsOf(largest, FitOf(largest, "", "")), 99, 64, places), 2);
    EXPECT_EQ(places[0].set, 99);
    EXPECT_EQ(places[63].page, 1);
    EXPECT_EQ(places[63].set, 62);
    // With one set per page each tape takes its own page, so the last of 64 is on page index 63.
    EXPECT_EQ(PlaceTapes(UsableSetsOf(OneSetGrid, FitOf(OneSetGrid, "", "")), 0, 64, places), 64);
    EXPECT_EQ(places[63].page, 63);
}
