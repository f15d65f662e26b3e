// A print job on the default printer as every print runs it (the seal
// print, a sheet of tapes, the test print, the list printout): the device
// context, the document "Pelvaro" and its pages; for a job of more than one
// page a progress window with 中止, during which the program's windows keep
// painting; and the one message that tells the user, once the job has
// ended, that the printer refused all or part of it. A job that prints
// whole, or that the user stopped, says nothing.
//
//     PrintJob job = NewPrintJob(owner, PageRefusal::AbortJob);
//     if (OpenJobPrinter(&job) && StartPrintJob(&job, pages))
//         for (int page = 0; page < pages && JobGoesOn(job); ++page)
//             if (StartJobPage(&job)) { draw the page; EndJobPage(&job); }
//     const bool printed = FinishPrintJob(&job);
#pragma once

#include <windows.h>

// What a page the spooler refuses does to the rest of the job.
enum class PageRefusal {
    AbortJob,  // the job is aborted: nothing of it is printed
    SkipPage,  // a page that cannot start is left out and the job goes on; a
               // page end that fails (SP_ERROR) ends the pages; the document
               // is ended with what it holds
};

struct PrintJob {
    HWND owner;           // owns the progress window and the message; may be null
    PageRefusal refusal;
    HDC dc;               // on the default printer; null before OpenJobPrinter or without one
    int pages;            // the pages the job is to have
    int page;             // the page under way, from 1
    int pagesPrinted;     // pages the spooler took
    bool started;         // StartDoc succeeded
    bool failed;          // a call the printer refused, or a page that could not be drawn
    bool pagesEnded;      // no more pages (SkipPage after a failed page end)
    bool stopped;         // the user's 中止
    HWND progress;        // the progress window, for a job of several pages
    const char* failure;  // what could not be drawn, told instead of a refusal; may be null
};

PrintJob NewPrintJob(HWND owner, PageRefusal refusal);

// A device context on the default printer; false (the job has failed) when
// there is no default printer or none can be made.
bool OpenJobPrinter(PrintJob* job);

// Starts the document of `pages` pages (at least 1); for more than one the
// progress window shows over the owner, which is disabled until the job
// ends. False (the job has failed) when the spooler refuses the document.
bool StartPrintJob(PrintJob* job, int pages);

// Whether the next page is to be printed: not once the user has stopped the
// job, once a refusal aborts it, or once the pages have ended.
bool JobGoesOn(const PrintJob& job);

// The next page: the progress shows it, waiting messages are handled (the
// windows paint, 中止 is heard), then StartPage. False when the page is not
// to be drawn: stopped, or refused by the spooler (the job has failed).
bool StartJobPage(PrintJob* job);

// Ends the page drawn since StartJobPage; a refusal fails the job.
void EndJobPage(PrintJob* job);

// A page that cannot be drawn (a font or an image that cannot be made)
// fails the job, which is then aborted as a refused page aborts it.
void FailPrintJob(PrintJob* job);
// The same, with the words that FinishPrintJob then shows instead of the
// refusal's (code page 932; the caller keeps them until then).
void FailPrintJob(PrintJob* job, const char* failure);

// Ends the document (AbortDoc where it was stopped or a refusal aborts it,
// EndDoc otherwise), deletes the device context, closes the progress window
// and enables the owner again, and tells the user in one message when the
// printer refused any of it, or the failure that FailPrintJob was given.
// True when the whole job was printed.
bool FinishPrintJob(PrintJob* job);
