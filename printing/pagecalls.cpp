// The page calls, straight to GDI.
#include "printing/pagecalls.h"

int StartPrintedPage(HDC dc)
{
    return StartPage(dc);
}

int EndPrintedPage(HDC dc)
{
    return EndPage(dc);
}

int SetJobAbortProc(HDC dc, ABORTPROC proc)
{
    return SetAbortProc(dc, proc);
}
