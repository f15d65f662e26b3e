// The catalogue list printout on the default printer.
#pragma once

#include <windows.h>

// Prints every record's number and first title, page after page, as one job
// (printing/printjob.h): a job of several pages shows its progress over
// `owner`, and a printer that refuses the job or some of its pages is told
// in a message owned by it.
void PrintCatalogueList(HWND owner);
