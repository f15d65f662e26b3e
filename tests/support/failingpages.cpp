// Page calls for tests, replacing printing/pagecalls.cpp at link time.
#include "support/failingpages.h"

#include <atomic>

#include "printing/pagecalls.h"
#include "support/seamreset.h"

namespace {
// Forwards page calls to GDI while counting down to one requested failure for starts and another
// for ends. The settings last until AllowAllPages().
int startsUntilFailure = 0;  // 0: none fails
int endsUntilFailure = 0;
std::atomic<int> started{0};
DWORD holdMs = 0;
bool callAbortProc = false;
ABORTPROC abortProc = nullptr;

// Counts a call down; true for the call that is to fail.
bool ThisOneFails(int* untilFailure)
{
    // With 3 set, the calls leave 2, 1 and 0, and the third fails. At 0 the count stays put, so
    // later calls succeed.
    return *untilFailure > 0 && --*untilFailure == 0;
}
}  // namespace

void FailPageStartAt(int n) { startsUntilFailure = n; }
void FailPageEndAt(int n) { endsUntilFailure = n; }

void AllowAllPages()
{
    startsUntilFailure = 0;
    endsUntilFailure = 0;
    started = 0;
    holdMs = 0;
    callAbortProc = false;
}
const SeamResetEntry reset(AllowAllPages);

void HoldEachPageEnd(DWORD ms) { holdMs = ms; }
void CallAbortProcAtEachPageEnd() { callAbortProc = true; }

int PagesStarted() { return started; }

int StartPrintedPage(HDC dc)
{
    if (ThisOneFails(&startsUntilFailure))
        return SP_ERROR;
    ++started;
    return StartPage(dc);
}

int EndPrintedPage(HDC dc)
{
    // The real page ends first, so an injected failure changes only the answer, and the delay and
    // abort call still happen.
    const int answer = EndPage(dc);
    if (holdMs > 0)
        Sleep(holdMs);
    if (callAbortProc && abortProc)
        abortProc(dc, 0);
    return ThisOneFails(&endsUntilFailure) ? SP_ERROR : answer;
}

int SetJobAbortProc(HDC dc, ABORTPROC proc)
{
    abortProc = proc;
    return SetAbortProc(dc, proc);
}
