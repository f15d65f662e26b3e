// The catalogue list printout: every record's number and first title line,
// page after page, on the default printer in its own default font.
#include "printing/listprint.h"

#include <windows.h>

#include "catalogue/catalogue.h"
#include "common/programidentity.h"
#include "printing/listpages.h"
#include "printing/printjob.h"

namespace {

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
// and numbers; an EndPage that fails ends the run of pages (PageRefusal::
// SkipPage).
void PrintListPages(PrintJob* job, RECT area, const char* header, const ListPages& pages)
{
    for (int page = 0; page < pages.pageCount && JobGoesOn(*job); ++page) {
        if (!StartJobPage(job))
            continue;
        PrintListPage(job->dc, area, header, pages, page);
        EndJobPage(job);
    }
}

// Windows gives a printer's device context the stock system font, whose
// character set is the ANSI code page's. Wine's PostScript driver gives it a
// font of its own with ANSI_CHARSET instead, through which TextOutA would
// read the code page 932 titles as code page 1252. Where the default font's
// character set differs from the ANSI code page's, a copy of it with that
// character set is selected, of the same height and pitch. Returns the copy,
// to be deleted after the job, or null.
HFONT SelectAnsiCodePageFont(HDC dc)
{
    CHARSETINFO charset;
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<DWORD_PTR>(GetACP())),
                              &charset, TCI_SRCCODEPAGE) ||
        static_cast<UINT>(GetTextCharset(dc)) == charset.ciCharset)
        return nullptr;
    LOGFONTA font;
    if (GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) != sizeof font)
        return nullptr;
    font.lfCharSet = static_cast<BYTE>(charset.ciCharset);
    HFONT copy = CreateFontIndirectA(&font);
    if (copy)
        SelectObject(dc, copy);
    return copy;
}

// Once started, the document is always ended, also after a failed page
// (FinishPrintJob), so what was printed before reaches the printer.
void PrintListDocument(PrintJob* job, RECT area, const ListPages& pages)
{
    char header[ListHeaderSize];
    FormatListHeader(header, TitleText, programFileInfo.baseName,
                     sizeof programFileInfo.baseName);

    const HGDIOBJ defaultFont = GetCurrentObject(job->dc, OBJ_FONT);
    HFONT copy = SelectAnsiCodePageFont(job->dc);
    if (StartPrintJob(job, pages.pageCount))
        PrintListPages(job, area, header, pages);
    if (copy) {
        SelectObject(job->dc, defaultFont);
        DeleteObject(copy);
    }
}

}  // namespace

void PrintCatalogueList(HWND owner)
{
    PrintJob job = NewPrintJob(owner, PageRefusal::SkipPage);
    if (OpenJobPrinter(&job)) {
        const RECT area = {0, 0, GetDeviceCaps(job.dc, HORZRES), GetDeviceCaps(job.dc, VERTRES)};
        // The line height is the default font's own, before any copy is selected.
        TEXTMETRICA metrics;
        ListPages pages;
        if (GetTextMetricsA(job.dc, &metrics) &&
            PlanListPages(area.bottom, metrics.tmHeight, Catalogue.recordCount, &pages))
            PrintListDocument(&job, area, pages);
        else
            FailPrintJob(&job);  // a page that cannot hold the list prints nothing
    }
    FinishPrintJob(&job);
}
