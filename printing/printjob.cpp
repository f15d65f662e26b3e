// The print job that every print runs: the device context and the document
// on the default printer, the pages with their refusals, the progress window
// of a job of several pages, and the message of a refused job.
#include "printing/printjob.h"

#include "common/messagebox.h"
#include "common/programidentity.h"
#include "printing/pagecalls.h"
#include "printing/printer.h"
#include "printing/printjobtext.h"
#include "resources/resource.h"

static_assert(sizeof(DOCINFOA) == 20);

namespace {

// The job under way: the program prints one job at a time, on the user
// interface thread, while the windows it could start another from are
// disabled. The abort procedure, which GDI calls without a context of its
// own, finds the job here.
PrintJob* runningJob;

// Handles what waits in the thread's queue: the windows paint, the progress
// window's 中止 is heard. A quit message is put back for the main loop and
// stops the job.
void HandleWaitingMessages(PrintJob* job)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            job->stopped = true;
            return;
        }
        if (job->progress && IsDialogMessageA(job->progress, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// GDI calls it while a driver spools a long page, so the windows paint then
// too, but only while the progress window holds the owner disabled: in a job
// of one page the owner takes input, and a click handled here would start a
// second print inside this one or close the window it prints from. It never
// aborts the job itself: a stop takes effect at the next page, where the job
// is aborted as the user asked and not as a refusal.
BOOL CALLBACK KeepWindowsAnswering(HDC, int)
{
    if (runningJob && runningJob->progress)
        HandleWaitingMessages(runningJob);
    return TRUE;
}

void StopJob(HWND progress)
{
    PrintJob* job = reinterpret_cast<PrintJob*>(GetWindowLongPtrA(progress, DWLP_USER));
    if (job)
        job->stopped = true;
    EnableWindow(GetDlgItem(progress, IDCANCEL), FALSE);
    SetDlgItemTextA(progress, IDC_PROGRESS_TEXT, JobStoppingText);
}

INT_PTR CALLBACK ProgressProc(HWND progress, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(progress, DWLP_USER, lParam);
        return TRUE;
    case WM_COMMAND:
        // 中止, Esc and the close box.
        if (LOWORD(wParam) == IDCANCEL)
            StopJob(progress);
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowProgress(PrintJob* job)
{
    job->progress = CreateDialogParamA(GetModuleHandleA(nullptr),
                                       MAKEINTRESOURCEA(IDD_PRINT_PROGRESS), job->owner,
                                       ProgressProc, reinterpret_cast<LPARAM>(job));
    if (!job->progress)
        return;  // the job runs without it, as a job of one page does
    if (job->owner)
        EnableWindow(job->owner, FALSE);
    ShowWindow(job->progress, SW_SHOW);
}

// The owner comes back before the progress window goes, so that it, not
// another program, takes the activation.
void CloseProgress(PrintJob* job)
{
    if (!job->progress)
        return;
    if (job->owner)
        EnableWindow(job->owner, TRUE);
    DestroyWindow(job->progress);
    job->progress = nullptr;
}

bool AbortsTheJob(const PrintJob& job)
{
    return job.stopped || (job.failed && job.refusal == PageRefusal::AbortJob);
}

}  // namespace

PrintJob NewPrintJob(HWND owner, PageRefusal refusal)
{
    PrintJob job = {};
    job.owner = owner;
    job.refusal = refusal;
    return job;
}

bool OpenJobPrinter(PrintJob* job)
{
    const char* device = FoundDefaultPrinter().deviceName;
    job->dc = device[0] != '\0' ? CreateDCA(nullptr, device, nullptr, nullptr) : nullptr;
    if (!job->dc)
        job->failed = true;
    return job->dc != nullptr;
}

bool StartPrintJob(PrintJob* job, int pages)
{
    job->pages = pages > 0 ? pages : 1;
    if (!job->dc) {
        job->failed = true;
        return false;
    }
    if (job->pages > 1)
        ShowProgress(job);
    runningJob = job;
    SetJobAbortProc(job->dc, KeepWindowsAnswering);
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = TitleText;
    job->started = StartDocA(job->dc, &document) > 0;
    if (!job->started)
        job->failed = true;
    return job->started;
}

bool JobGoesOn(const PrintJob& job)
{
    return job.started && !job.pagesEnded && !AbortsTheJob(job);
}

bool StartJobPage(PrintJob* job)
{
    ++job->page;
    if (job->progress) {
        char text[JobProgressSize];
        FormatJobProgress(text, job->page, job->pages);
        SetDlgItemTextA(job->progress, IDC_PROGRESS_TEXT, text);
        HandleWaitingMessages(job);
    }
    if (job->stopped)
        return false;
    if (StartPrintedPage(job->dc) <= 0) {
        job->failed = true;
        return false;
    }
    return true;
}

void EndJobPage(PrintJob* job)
{
    const int answer = EndPrintedPage(job->dc);
    if (answer > 0) {
        ++job->pagesPrinted;
        return;
    }
    job->failed = true;
    if (answer == SP_ERROR)
        job->pagesEnded = true;
}

void FailPrintJob(PrintJob* job)
{
    job->failed = true;
}

void FailPrintJob(PrintJob* job, const char* failure)
{
    job->failed = true;
    job->failure = failure;
}

bool FinishPrintJob(PrintJob* job)
{
    if (job->started) {
        // A job left open in the spooler would print nothing and hold the
        // queue; one that is aborted prints nothing at all.
        if (AbortsTheJob(*job)) {
            AbortDoc(job->dc);
            job->pagesPrinted = 0;
        } else if (EndDoc(job->dc) <= 0) {
            job->failed = true;
            job->pagesPrinted = 0;
        }
    }
    runningJob = nullptr;
    if (job->dc)
        DeleteDC(job->dc);
    job->dc = nullptr;
    CloseProgress(job);
    if (job->failed && !job->stopped && job->failure != nullptr) {
        ShowWarning(job->owner, job->failure, SystemCaption);
    } else if (job->failed && !job->stopped) {
        char text[JobRefusalSize];
        FormatJobRefusal(text, job->pages, job->pages - job->pagesPrinted);
        ShowWarning(job->owner, text, SystemCaption);
    }
    return !job->failed && !job->stopped;
}
