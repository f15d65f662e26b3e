// The catalogue list printout: every record's number and first title line,
// page after page, on the default printer in its own default font.
#include "printing/listprint.h"

#include <windows.h>

#include "catalogue/catalogue.h"
#include "printing/listpages.h"
#include "printing/printer.h"
#include "shell/program.h"

namespace {

static_assert(sizeof(DOCINFOA) == 20, "the document information is 20 bytes");

void PrintListPage(HDC dc, RECT area, const char* header, const ListPages& pages,
                   int page)
{
    DrawTextA(dc, header, -1, &area, DT_SINGLELINE);
    TextOutA(dc, 0, ListHeadingTop(pages), ListColumnHeading, ListColumnHeadingLength);

    const int first = FirstRecordOnPage(pages, page);
    const int rows = RecordsOnPage(pages, page, Catalogue.recordCount);
    for (int j = 0; j < rows; ++j) {
        const RecordNode* record = RecordAt(first + j);
        if (!record)
            break;
        char row[ListRowSize];
        const size_t length = FormatListRow(row, first + j + 1, record->data.title1);
        TextOutA(dc, 0, ListRowTop(pages, j), row, static_cast<int>(length));
    }

    char footer[ListFooterSize];
    FormatListFooter(footer, page + 1);
    DrawTextA(dc, footer, -1, &area, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
}

// A page whose StartPage fails is left out, keeping the later pages' rows
// and numbers; an EndPage that fails ends the run of pages.
void PrintListPages(HDC dc, RECT area, const char* header, const ListPages& pages)
{
    for (int page = 0; page < pages.pageCount; ++page) {
        if (StartPage(dc) <= 0)
            continue;
        PrintListPage(dc, area, header, pages, page);
        if (EndPage(dc) == SP_ERROR)
            break;
    }
}

void PrintListDocument(HDC dc)
{
    RECT area = {0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    TEXTMETRICA metrics;
    ListPages pages;
    if (!GetTextMetricsA(dc, &metrics) ||
        !PlanListPages(area.bottom, metrics.tmHeight, Catalogue.recordCount, &pages))
        return;

    char header[ListHeaderSize];
    FormatListHeader(header, TitleText, programFileInfo.baseName,
                     sizeof programFileInfo.baseName);

    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = TitleText;
    if (StartDocA(dc, &document) <= 0)
        return;
    PrintListPages(dc, area, header, pages);
    // Once started, the document is always ended, also after a failed page.
    EndDoc(dc);
}

}  // namespace

void PrintCatalogueList()
{
    HDC dc = CreateDCA(nullptr, DefaultPrinter.deviceName, nullptr, nullptr);
    if (!dc)
        return;
    PrintListDocument(dc);
    DeleteDC(dc);
}
