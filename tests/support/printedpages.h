// The one print read-back of the tests: the printed side of the real print
// queues, for Win32 tests that run under tests/with-printqueue (a scheduler
// and queues of the test program's own, so no other program's job comes
// between a print and its wait): waiting for a queue's next job to finish,
// counting its jobs, and reading the words of a finished job's PDF with their
// places in millimetres, or its lines. The host's own tools (the queue
// helpers, lpstat, pdftotext, pdftoppm) do the work, through RunOnHost of
// support/host.h.
#pragma once

#include <string>
#include <vector>

struct PrintedWord {
    std::string text;  // code page 932
    double xMm;        // left edge, from the paper's left edge
    double topMm;      // top of the font's box, from the paper's top edge
    double heightMm;   // of the font's box: in proportion to the font's size
    double rightMm;    // right edge: the left edge and the advance of the text
};

struct PrintedPage {
    std::vector<PrintedWord> words;
};

struct PrintedJob {
    std::string pdfPath;  // host path; empty when the job did not finish
    std::vector<PrintedPage> pages;
};

// The queues of this test run: the A4 queue without printable-area offsets,
// the one with them and the 600-dpi one; and the default printer of this
// process (the one a program started from here prints to too), "" when there
// is none.
std::string PlainQueue();
std::string OffsetQueue();
std::string FineQueue();
std::string DefaultQueue();

// What every print says when the printer refused its job and nothing of it
// was printed.
constexpr char NothingPrintedMessage[] =
    "プリンターが印刷を受け付けませんでした。\r\n何も印刷されていません。";

// Waits until the next job of the queue has finished (since the previous
// wait) and reads its PDF. Each test that prints takes its job so: the next
// wait sees only later ones.
PrintedJob NextFinishedJob(const std::string& queue);
// Every job the queue ever had, finished or not. A job is in the queue once
// the program's EndDoc has returned, so a test that must print nothing
// compares the count before and after.
int QueueJobCount(const std::string& queue);

// What the print server may do to a queue under a running program: refuse
// new jobs (cupsreject) and take them again, or delete the 600-dpi queue and
// make it again as the run's queues are made (scripts/lib/printqueue.sh).
// False when the host's command fails.
bool SetQueueAccepting(const std::string& queue, bool accepting);
bool DeleteFineQueue();
bool RestoreFineQueue();

// The colour of the ink in a square of a job's first page: the mean of the
// pixels that are not paper white, rendered at 150 dots per inch. `found` is
// false when the square holds no ink (or the page could not be rendered).
struct InkColour {
    bool found;
    int red, green, blue;
};
InkColour InkAt(const PrintedJob& job, double xMm, double topMm, double sizeMm);

// The ink met along a straight scan line of a job's first page, rendered in
// grey at 600 dots per inch: a row at yMm from fromXMm to toXMm, or a column
// at xMm from fromYMm to toYMm (millimetres from the paper's corner). Each
// run of inked pixels gives its centre, weighted by how dark each pixel is,
// in millimetres along the line; empty when nothing is inked or the page
// cannot be rendered.
std::vector<double> InkAlongRow(const PrintedJob& job, double yMm, double fromXMm, double toXMm);
std::vector<double> InkAlongColumn(const PrintedJob& job, double xMm, double fromYMm,
                                   double toYMm);

// A part of a job's first page rendered in grey by pdftoppm at `dpi` dots per
// inch: the rectangle of widthMm x heightMm from (leftMm, topMm) on the
// paper, a byte a pixel from the top left, 0 ink to 255 paper. Empty (width
// 0) when the page cannot be rendered.
struct GreyPart {
    int dpi = 0;
    int left = 0, top = 0;  // its first pixel's place in the whole page's rendering
    int width = 0, height = 0;
    std::string pixels;
    bool Inked(int x, int y) const;  // darker than mid-grey
    double XMm(int x) const;         // a pixel's left or top edge on the paper
    double YMm(int y) const;
};
GreyPart RenderPart(const PrintedJob& job, int dpi, double leftMm, double topMm, double widthMm,
                    double heightMm);

// The ink of a rendered part: its bounding box, in millimetres on the paper
// (empty when nothing is inked), and its bands, the runs of rows that hold
// ink, from the top down.
struct InkSpan {
    double fromMm, toMm;
};
struct InkBox {
    bool found;
    double leftMm, topMm, rightMm, bottomMm;
};
InkBox InkBoxOf(const GreyPart& part);
std::vector<InkSpan> InkBands(const GreyPart& part);

// The words of a page with this text, in page order.
std::vector<PrintedWord> WordsWithText(const PrintedPage& page, const std::string& text);

// A page's lines from top to bottom, each its words from left to right
// joined by single spaces (the PDF keeps no spaces of its own).
std::vector<std::string> PageLines(const PrintedPage& page);
