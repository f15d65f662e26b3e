// Waiting for a queue's jobs and reading their words back, with the host's
// tools run through RunOnHost (support/printedpdf.h).
#include "support/printedpages.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/printedpdf.h"

namespace {

std::string Env(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

// The standard output of a bash command on the host (the queue helpers need
// bash; their notes on standard error stay out of the answer).
std::string OnHost(const std::string& command)
{
    int status;
    return RunOnHost("bash -c " + ShellQuoted(command) + " 2>/dev/null", &status, 90000);
}

constexpr double MmPerPoint = 25.4 / 72.0;

std::vector<PrintedPage> InMillimetres(const std::vector<PdfPage>& pdfPages)
{
    std::vector<PrintedPage> pages;
    for (const PdfPage& pdfPage : pdfPages) {
        PrintedPage page;
        for (const PdfWord& word : pdfPage)
            page.words.push_back({Cp932(word.text), word.xMin * MmPerPoint, word.yMin * MmPerPoint,
                                  (word.yMax - word.yMin) * MmPerPoint});
        pages.push_back(page);
    }
    return pages;
}

}  // namespace

std::string PlainQueue()
{
    return Env("PRINTQUEUE_A4");
}

std::string OffsetQueue()
{
    return Env("PRINTQUEUE_OFFSET");
}

PrintedJob NextFinishedJob(const std::string& queue)
{
    PrintedJob job;
    const std::string helpers = Env("KORVELT_ROOT") + "/scripts/lib/printqueue.sh";
    std::string path = OnHost(". " + ShellQuoted(helpers) + " && printqueue_wait_pdf " +
                              ShellQuoted(queue) + " 1 60");
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    if (path.empty())
        return job;
    job.pdfPath = path;
    job.pages = InMillimetres(ReadPdfPages(path));
    return job;
}

InkColour InkAt(const PrintedJob& job, double xMm, double topMm, double sizeMm)
{
    InkColour ink = {};
    constexpr int Dpi = 150;
    char name[64];
    wsprintfA(name, "/tmp/korvelt-ink-%lu-%lu", GetCurrentProcessId(), GetTickCount());
    const std::string host = name;
    OnHost("pdftoppm -r " + std::to_string(Dpi) + " -f 1 -l 1 -singlefile " +
           ShellQuoted(job.pdfPath) + " " + ShellQuoted(host));
    std::string image;
    std::string wine = "Z:" + host + ".ppm";
    for (char& c : wine)
        c = c == '/' ? '\\' : c;
    if (FILE* file = fopen(wine.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            image.append(buffer, n);
        fclose(file);
    }
    DeleteFileA(wine.c_str());
    // P6, width, height, 255, then RGB bytes.
    int width = 0, height = 0, maximum = 0, offset = 0;
    if (sscanf(image.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &offset) != 3)
        return ink;
    const size_t pixels = static_cast<size_t>(offset) + 1;
    if (image.size() < pixels + static_cast<size_t>(width) * height * 3)
        return ink;
    const auto toPixel = [](double mm) { return static_cast<int>(mm * Dpi / 25.4); };
    long sum[3] = {}, count = 0;
    for (int y = toPixel(topMm); y < toPixel(topMm + sizeMm) && y < height; ++y) {
        for (int x = toPixel(xMm); x < toPixel(xMm + sizeMm) && x < width; ++x) {
            const unsigned char* rgb =
                reinterpret_cast<const unsigned char*>(image.data()) + pixels + (y * width + x) * 3;
            if (rgb[0] + rgb[1] + rgb[2] > 3 * 230)
                continue;  // paper
            for (int c = 0; c < 3; ++c)
                sum[c] += rgb[c];
            ++count;
        }
    }
    if (count == 0)
        return ink;
    return {true, static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
            static_cast<int>(sum[2] / count)};
}

int QueueJobCount(const std::string& queue)
{
    const std::string out = OnHost("LANG=C lpstat -W all -o " + ShellQuoted(queue) + " | wc -l");
    return atoi(out.c_str());
}

std::vector<PrintedWord> WordsWithText(const PrintedPage& page, const std::string& text)
{
    std::vector<PrintedWord> found;
    for (const PrintedWord& word : page.words)
        if (word.text == text)
            found.push_back(word);
    return found;
}
