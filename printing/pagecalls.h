// Starting and ending a printed page. The program links pagecalls.cpp; tests
// may link a replacement that fails on demand, to exercise a job whose page
// the spooler refuses (which no real queue here can be made to do).
#pragma once

#include <windows.h>

// StartPage and EndPage, with their answers.
int StartPrintedPage(HDC dc);
int EndPrintedPage(HDC dc);
