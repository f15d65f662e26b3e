// The catalogue list printout's pages and texts, apart from the printer: how
// many rows fit a page, how many pages the catalogue takes, which records go
// on which page and where each line sits, and the four texts of a page.
// Distances are device pixels of the printer; texts are code page 932.
#pragma once

#include <cstddef>

// Line 0 holds the header, line 1 is empty, line 2 the column heading; the
// rows start at line 3 and two lines' height stays free below them for the
// footer.
constexpr int ListLinesAboveRows = 3;
constexpr int ListLinesBelowRows = 2;

// Printed whole, with its length given: two spaces, "No", two spaces, the
// half-width ﾀｲﾄﾙ and "1". In a fixed-pitch font "No" ends over the row
// numbers and the label starts over the titles. Spelt in code page 932 bytes
// (ﾀ C0, ｲ B2, ﾄ C4, ﾙ D9), so that the length holds in every build, the
// fuzzing build's UTF-8 literals included.
constexpr char ListColumnHeading[] = "  No  \xC0\xB2\xC4\xD9" "1";
constexpr int ListColumnHeadingLength = 11;
static_assert(sizeof ListColumnHeading - 1 == ListColumnHeadingLength,
              "the column heading is 11 bytes");

struct ListPages {
    int lineHeight;   // H: the default font's tmHeight
    int rowsPerPage;  // at least 1
    int pageCount;    // at least 1
};

// Fills pages for a printable area `pageHeight` pixels high (VERTRES), lines
// `lineHeight` pixels high and `recordCount` records: rows per page
// (pageHeight - 5H) / H, page count recordCount / rows + 1. When the count
// is an exact multiple of the rows the last page holds no rows. Returns false
// and leaves pages alone when a page cannot hold a single row (fewer than six
// lines) or the line height is not positive: nothing is to be printed then.
bool PlanListPages(int pageHeight, int lineHeight, int recordCount, ListPages* pages);

// The 0-based index of the first record on a page, and the number of records
// on it (0 on the page after an exact multiple).
int FirstRecordOnPage(const ListPages& pages, int page);
int RecordsOnPage(const ListPages& pages, int page, int recordCount);

// Tops of the column heading and of row j (0-based on its page).
int ListHeadingTop(const ListPages& pages);
int ListRowTop(const ListPages& pages, int row);

// Buffer sizes that every text fits, and the formatters. Each returns the
// text's length in bytes; the text is always terminated.
constexpr size_t ListHeaderSize = 320;
constexpr size_t ListRowSize = 64;
constexpr size_t ListFooterSize = 32;

// "%s  %s": the title text and the program's base name, read from its field
// of baseNameWidth bytes up to its NUL or the field's end.
size_t FormatListHeader(char (&header)[ListHeaderSize], const char* titleText,
                        const char* baseName, size_t baseNameWidth);
// "%4d: %s": the 1-based position and the record's title1, read up to its
// NUL and never more than the 42 bytes of text its 43-byte field holds.
size_t FormatListRow(char (&row)[ListRowSize], int number, const char* title1);
// "- %d -" with the 1-based page number.
size_t FormatListFooter(char (&footer)[ListFooterSize], int pageNumber);
