// Page arithmetic and texts of the catalogue list printout.
#include "printing/listpages.h"

#include <cstdio>

#include "catalogue/taperecord.h"
#include "common/textfield.h"

namespace {

// snprintf gives the length it wanted; the buffer holds at most size - 1.
size_t WrittenLength(int wanted, size_t size)
{
    // Without this test a failure's -1 would turn into a huge size_t and be reported as size - 1
    // bytes.
    if (wanted < 0)
        return 0;
    return static_cast<size_t>(wanted) < size ? static_cast<size_t>(wanted) : size - 1;
}

}  // namespace

bool PlanListPages(int pageHeight, int lineHeight, int recordCount, ListPages* pages)
{
    if (lineHeight <= 0)
        return false;
    // A height of 3300 with lines of 50 gives (3300 - 250) / 50 = 61 rows.
    const int rows =
        (pageHeight - (ListLinesAboveRows + ListLinesBelowRows) * lineHeight) / lineHeight;
    // Also keeps the division for the page count from dividing by zero.
    if (rows <= 0)
        return false;
    pages->lineHeight = lineHeight;
    pages->rowsPerPage = rows;
    // With 61 rows, 60 records take one page, 61 take two, and an empty catalogue still gets one.
    pages->pageCount = recordCount / rows + 1;
    return true;
}

int FirstRecordOnPage(const ListPages& pages, int page)
{
    return page * pages.rowsPerPage;
}

int RecordsOnPage(const ListPages& pages, int page, int recordCount)
{
    const int left = recordCount - FirstRecordOnPage(pages, page);
    // Zero on the empty last page, negative for a page further on.
    if (left <= 0)
        return 0;
    return left < pages.rowsPerPage ? left : pages.rowsPerPage;
}

int ListHeadingTop(const ListPages& pages)
{
    return (ListLinesAboveRows - 1) * pages.lineHeight;
}

int ListRowTop(const ListPages& pages, int row)
{
    return (row + ListLinesAboveRows) * pages.lineHeight;
}

size_t FormatListHeader(char (&header)[ListHeaderSize], const char* titleText,
                        const char* baseName, size_t baseNameWidth)
{
    // The precision stops %.*s at the field's end when the name has no NUL.
    const int nameLength = static_cast<int>(TextFieldLength(baseName, baseNameWidth));
    return WrittenLength(
        snprintf(header, sizeof header, "%s  %.*s", titleText, nameLength, baseName),
        sizeof header);
}

size_t FormatListRow(char (&row)[ListRowSize], int number, const char* title1)
{
    // The width in %4d is only a minimum: from 10000 on, the title moves right by a column.
    const int titleLength = static_cast<int>(TextFieldLength(title1, TitleSize - 1));
    return WrittenLength(snprintf(row, sizeof row, "%4d: %.*s", number, titleLength, title1),
                         sizeof row);
}

size_t FormatListFooter(char (&footer)[ListFooterSize], int pageNumber)
{
    return WrittenLength(snprintf(footer, sizeof footer, "- %d -", pageNumber), sizeof footer);
}
