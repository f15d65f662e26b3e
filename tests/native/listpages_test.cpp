// The list printout's pages: rows per page, page count, which records land
// on which page, line positions, and the texts of a page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/taperecord.h"
#include "printing/listpages.h"

namespace {

// The records of every page as [first, first + count), page by page.
std::vector<std::pair<int, int>> PageSpans(const ListPages& pages, int recordCount)
{
    std::vector<std::pair<int, int>> spans;
    for (int page = 0; page < pages.pageCount; ++page) {
        const int first = FirstRecordOnPage(pages, page);
        spans.push_back({first, first + RecordsOnPage(pages, page, recordCount)});
    }
    return spans;
}

}  // namespace

TEST(ListPages, RowsPagesAndPageMembership)
{
    using Spans = std::vector<std::pair<int, int>>;
    struct Case {
        int pageHeight, lineHeight, recordCount;
        int rowsPerPage, pageCount;
        Spans spans;
    } const cases[] = {
        {660, 10, 64, 61, 2, {{0, 61}, {61, 64}}},
        {660, 10, 61, 61, 2, {{0, 61}, {61, 61}}},  // exact multiple: last page empty
        {660, 10, 60, 61, 1, {{0, 60}}},
        {660, 10, 0, 61, 1, {{0, 0}}},
        {669, 10, 64, 61, 2, {{0, 61}, {61, 64}}},  // the division truncates
        {659, 10, 64, 60, 2, {{0, 60}, {60, 64}}},
        {60, 10, 3, 1, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 3}}},  // six lines: one row
        {3508, 53, 64, 61, 2, {{0, 61}, {61, 64}}},  // A4 at 300 dpi
        {3508, 40, 64, 82, 1, {{0, 64}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pageHeight << " / " << c.lineHeight << ", "
                                          << c.recordCount << " records");
        ListPages pages = {};
        ASSERT_TRUE(PlanListPages(c.pageHeight, c.lineHeight, c.recordCount, &pages));
        EXPECT_EQ(pages.lineHeight, c.lineHeight);
        EXPECT_EQ(pages.rowsPerPage, c.rowsPerPage);
        EXPECT_EQ(pages.pageCount, c.pageCount);
        EXPECT_EQ(PageSpans(pages, c.recordCount), c.spans);
    }
}

TEST(ListPages, NoPlanWithoutRoomForARow)
{
    struct Case {
        int pageHeight, lineHeight;
    } const cases[] = {
        {59, 10},  // five lines and a bit: no row
        {50, 10},
        {10, 10},
        {0, 10},
        {-40, 10},
        {660, 0},  // a font without height would divide by zero
        {660, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pageHeight << " / " << c.lineHeight);
        ListPages pages = {7, 7, 7};
        EXPECT_FALSE(PlanListPages(c.pageHeight, c.lineHeight, 64, &pages));
        EXPECT_EQ(pages.rowsPerPage, 7);
        EXPECT_EQ(pages.pageCount, 7);
    }
}

TEST(ListPages, LinePositions)
{
    ListPages pages = {};
    ASSERT_TRUE(PlanListPages(660, 10, 64, &pages));
    EXPECT_EQ(ListHeadingTop(pages), 20);
    EXPECT_EQ(ListRowTop(pages, 0), 30);
    EXPECT_EQ(ListRowTop(pages, 60), 630);
    // The last row ends two lines above the page's bottom, where the footer is.
    EXPECT_EQ(ListRowTop(pages, pages.rowsPerPage - 1) + 3 * pages.lineHeight, 660);
}

TEST(ListTexts, ColumnHeadingBytes)
{
    EXPECT_EQ(std::string(ListColumnHeading, ListColumnHeadingLength),
              std::string("  No  \xC0\xB2\xC4\xD9" "1"));
}

TEST(ListTexts, Rows)
{
    const std::string fortyTwo(42, 'x');
    struct Case {
        int number;
        std::string field;  // the 43 bytes of title1, NUL-padded
        std::string row;
    } const cases[] = {
        {1, "A", "   1: A"},
        {64, "", "  64: "},  // an empty title keeps its number
        {9, "タイトル", "   9: タイトル"},
        {10, std::string("ab\0junk", 7), "  10: ab"},  // bytes after the NUL are stale
        {12, fortyTwo, "  12: " + fortyTwo},
        {13, std::string(43, 'y'), "  13: " + std::string(42, 'y')},  // damaged: no NUL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        char field[TitleSize] = {};
        memcpy(field, c.field.data(), c.field.size() < TitleSize ? c.field.size() : TitleSize);
        char row[ListRowSize];
        const size_t length = FormatListRow(row, c.number, field);
        EXPECT_EQ(std::string(row), c.row);
        EXPECT_EQ(length, c.row.size());
    }
}

TEST(ListTexts, HeaderAndFooter)
{
    char baseName[256] = "KORVELT";
    char header[ListHeaderSize];
    EXPECT_EQ(FormatListHeader(header, "Pelvaro", baseName, sizeof baseName), 16u);
    EXPECT_STREQ(header, "Pelvaro  KORVELT");

    memset(baseName, 'N', sizeof baseName);  // no NUL in the whole field
    const size_t length = FormatListHeader(header, "Pelvaro", baseName, sizeof baseName);
    EXPECT_EQ(std::string(header, length), "Pelvaro  " + std::string(256, 'N'));
    EXPECT_EQ(header[length], '\0');

    struct Case {
        int page;
        const char* footer;
    } const footers[] = {{1, "- 1 -"}, {2, "- 2 -"}, {65, "- 65 -"}};
    for (const Case& c : footers) {
        char footer[ListFooterSize];
        EXPECT_EQ(FormatListFooter(footer, c.page), strlen(c.footer));
        EXPECT_STREQ(footer, c.footer);
    }
}
