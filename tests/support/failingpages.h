// The test side of the page-call seam: pages start and end as GDI does until
// a test asks for the n-th start or end to fail, or for every page end to
// take its time, as a printer driver that spools a page slowly does (Wine's
// answers in milliseconds, even behind a print server that answers late),
// and to call the abort procedure meanwhile, as Windows' GDI does.
#pragma once

#include <windows.h>

// The n-th StartPage from now (1 = the next) fails without starting a page.
void FailPageStartAt(int n);
// The n-th EndPage from now ends its page but answers SP_ERROR.
void FailPageEndAt(int n);
void AllowAllPages();
// Every EndPage from now holds the thread for `ms` before it answers.
void HoldEachPageEnd(DWORD ms);
// Every EndPage from now calls the job's abort procedure (SetAbortProc)
// before it answers, as Windows' GDI calls it while a page spools.
void CallAbortProcAtEachPageEnd();
// Pages started since the last AllowAllPages (failed starts not counted); may
// be asked from another thread while a job runs.
int PagesStarted();
