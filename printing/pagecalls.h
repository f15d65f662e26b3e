// Starting and ending a printed page, and the job's abort procedure. The
// program links pagecalls.cpp; tests may link a replacement that fails on
// demand, to exercise a job whose page the spooler refuses (which no real
// queue here can be made to do), or that calls the abort procedure while a
// page ends, as Windows' GDI does while it spools a page (Wine's never does).
#pragma once

#include <windows.h>

// StartPage and EndPage, with their answers.
int StartPrintedPage(HDC dc);
int EndPrintedPage(HDC dc);
// SetAbortProc, with its answer.
int SetJobAbortProc(HDC dc, ABORTPROC proc);
