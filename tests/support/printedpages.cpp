// Waiting for a queue's jobs and reading their words back, with the host's
// tools run through RunOnHost (support/host.h).
#include "support/printedpages.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/host.h"
#include "support/scratch.h"

namespace {

// Reads back what a print queue produced by running tools on the host. The queue helper script
// names a finished job's PDF, pdftotext gives its words and pdftoppm its pixels. NextFinishedJob
// returns a PrintedJob whose pdfPath the ink functions hand to Render, which draws the first page
// anew at each call. Positions leave here in millimetres, converted from points for words and from
// pixels at the chosen resolution for ink. A failing tool shows up as an empty or zero result or
// as false, so callers check the result.
std::string Env(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

// The standard output of a bash command on the host (the queue helpers need
// bash; their notes on standard error stay out of the answer).
std::string OnHost(const std::string& command)
{
    // The exit status is dropped, so callers judge by the text alone. The command is quoted as a
    // whole for the outer shell; a path inside it needs its own ShellQuoted for the inner bash.
    int status;
    return RunOnHost("bash -c " + ShellQuoted(command) + " 2>/dev/null", &status, 90000);
}

// Empty lines are dropped and the last line needs no line feed: "a\n\nb" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Goes through the text once and never rescans what it has replaced, so "&amp;lt;" becomes "&lt;"
// and not "<". An entity outside the table is copied as it stands.
std::string Unescaped(const std::string& html)
{
    static const std::pair<const char*, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    for (size_t i = 0; i < html.size();) {
        bool replaced = false;
        for (const auto& entity : entities) {
            const size_t length = strlen(entity.first);
            if (html.compare(i, length, entity.first) == 0) {
                text += entity.second;
                i += length;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += html[i++];
    }
    return text;
}

// The value starts two characters after the name, past =", and atof stops at the closing quote. A
// missing attribute gives -1.
double Attribute(const std::string& line, const char* name)
{
    const size_t at = line.find(std::string(name) + "=\"");
    return at == std::string::npos ? -1 : atof(line.c_str() + at + strlen(name) + 2);
}

constexpr double MmPerPoint = 25.4 / 72.0;

// The pages of pdftotext -bbox output: one <page> element per page, one
// <word> line per word, its box in points from the page's top left corner.
std::vector<PrintedPage> BboxPages(const std::string& html)
{
    std::vector<PrintedPage> pages;
    for (const std::string& line : Lines(html)) {
        if (line.find("<page ") != std::string::npos) {
            pages.emplace_back();
            continue;
        }
        const size_t open = line.find("<word ");
        // A word before the first page has no page to go to, and back() needs a non-empty vector.
        if (open == std::string::npos || pages.empty())
            continue;
        // When there is no '>', find returns npos and adding 1 wraps to 0, which the test below
        // takes as "not found".
        const size_t textStart = line.find('>', open) + 1;
        const size_t textEnd = line.find("</word>", textStart);
        if (textStart == 0 || textEnd == std::string::npos)
            continue;
        const double xMin = Attribute(line, "xMin"), yMin = Attribute(line, "yMin");
        const double xMax = Attribute(line, "xMax"), yMax = Attribute(line, "yMax");
        // The bottom edge is stored as a height: yMin 72 and yMax 84 points become topMm 25.4 and
        // heightMm 4.23. Entities are resolved before the conversion to code page 932, the
        // encoding that tests compare in.
        pages.back().words.push_back(
            {Cp932(Unescaped(line.substr(textStart, textEnd - textStart))), xMin * MmPerPoint,
             yMin * MmPerPoint, (yMax - yMin) * MmPerPoint, xMax * MmPerPoint});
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

std::string FineQueue()
{
    return Env("PRINTQUEUE_600");
}

std::string DefaultQueue()
{
    char name[256] = {};
    DWORD size = sizeof name;
    return GetDefaultPrinterA(name, &size) ? name : "";
}

PrintedJob NextFinishedJob(const std::string& queue)
{
    PrintedJob job;
    const std::string helpers = Env("KORVELT_ROOT") + "/scripts/lib/printqueue.sh";
    std::string path = OnHost(". " + ShellQuoted(helpers) + " && printqueue_wait_pdf " +
                              ShellQuoted(queue) + " 1 60");
    // The line end that the helper prints after the path would otherwise become part of the quoted
    // file name.
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    if (path.empty())
        return job;
    job.pdfPath = path;
    int status;
    const std::string html = RunOnHost("pdftotext -bbox " + ShellQuoted(path) + " -", &status);
    // If pdftotext fails, pdfPath is set while pages stays empty, which tells an unreadable PDF
    // from a job that did not finish.
    if (status == 0)
        job.pages = BboxPages(html);
    return job;
}

namespace {

// A part of a job's first page rendered by pdftoppm: its pixels, a byte each
// in grey or three in colour, from the top left.
struct Rendering {
    int width = 0, height = 0, channels = 0;
    std::string pixels;
    // No bounds check: x and y must lie inside the picture. With width 100 and 3 channels, pixel
    // (2, 1) starts at byte 306.
    const unsigned char* At(int x, int y) const
    {
        return reinterpret_cast<const unsigned char*>(pixels.data()) +
               (static_cast<size_t>(y) * width + x) * channels;
    }
};

// The crop is given in pixels of the rendering; all of it when empty.
Rendering Render(const PrintedJob& job, int dpi, bool grey, const std::string& crop = "")
{
    // Every early return below hands this back with width 0, the sign of failure that callers
    // test.
    Rendering picture;
    // In a folder of this program's own prefix: the test programs run side by
    // side, each with its own Wine server, so a name made of the process id
    // and the time can be another program's too.
    const std::string folder = MakeScratchFolder();
    // The same folder is needed under two names: pdftoppm writes through the host path, and fopen
    // reads through the Windows path.
    const std::string host = HostPath(folder);
    if (host.empty())
        return picture;
    // With -singlefile pdftoppm adds no page number, so the file is exactly "page" plus this
    // extension.
    const char* const extension = grey ? ".pgm" : ".ppm";
    OnHost("pdftoppm -r " + std::to_string(dpi) + (grey ? " -gray" : "") + crop +
           " -f 1 -l 1 -singlefile " + ShellQuoted(job.pdfPath) + " " +
           ShellQuoted(host + "/page"));
    std::string image;
    const std::string wine = folder + "\\page" + extension;
    if (FILE* file = fopen(wine.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            image.append(buffer, n);
        fclose(file);
    }
    DeleteFileA(wine.c_str());
    // P5 or P6, width, height, 255, one white space, then the pixels.
    int width = 0, height = 0, maximum = 0, offset = 0;
    // %n stores how many characters were read and does not count towards the 3. For "P5\n10
    // 1\n255\n" offset is 11, so the pixels start at 12. The one white space is skipped by hand
    // because a blank in the format would also swallow pixel bytes that look like white space.
    if (sscanf(image.c_str(), grey ? "P5 %d %d %d%n" : "P6 %d %d %d%n", &width, &height, &maximum,
               &offset) != 3)
        return picture;
    const int channels = grey ? 1 : 3;
    const size_t start = static_cast<size_t>(offset) + 1;
    const size_t size = static_cast<size_t>(width) * height * channels;
    // A file cut short is refused here, so pixels holds width * height * channels bytes whenever
    // width is set.
    if (image.size() < start + size)
        return picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.pixels = image.substr(start, size);
    return picture;
}

constexpr int ScanDpi = 600;

int ScanPixel(double mm)
{
    return static_cast<int>(mm * ScanDpi / 25.4);
}

// Centres of the inked runs of a line of grey pixels, the first of which
// lies at `firstPixel` of the page's rendering.
std::vector<double> InkRuns(const std::vector<unsigned char>& line, int firstPixel)
{
    constexpr int Paper = 224;  // lighter than this is paper (and soft edges)
    std::vector<double> centres;
    double weight = 0, moment = 0;
    // Runs one step past the end, so that a run touching the last pixel is closed as well.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] < Paper) {
            const double ink = 255 - line[i];
            weight += ink;
            // The 0.5 takes the pixel's centre. Two black pixels at 236 and 237 give weight 510
            // and moment 120870, so the centre is 237, or 10.03 mm.
            moment += ink * (firstPixel + static_cast<double>(i) + 0.5);
            continue;
        }
        if (weight > 0)
            centres.push_back(moment / weight * 25.4 / ScanDpi);
        weight = moment = 0;
    }
    return centres;
}

std::vector<double> InkAlong(const PrintedJob& job, bool row, double atMm, double fromMm,
                             double toMm)
{
    // For a row, atMm is the distance from the top and from/to run across; for a column it is the
    // other way round. Both ends are cut to whole pixels before the length is taken.
    const int at = ScanPixel(atMm), from = ScanPixel(fromMm), length = ScanPixel(toMm) - from;
    if (length <= 0)
        return {};
    const std::string crop = row ? " -x " + std::to_string(from) + " -y " + std::to_string(at) +
                                       " -W " + std::to_string(length) + " -H 1"
                                 : " -x " + std::to_string(at) + " -y " + std::to_string(from) +
                                       " -W 1 -H " + std::to_string(length);
    const Rendering picture = Render(job, ScanDpi, true, crop);
    std::vector<unsigned char> line;
    // One side of the crop is a single pixel, so width times height is the line's length. A failed
    // rendering gives 0 and thus no runs.
    for (int i = 0; i < picture.width * picture.height; ++i)
        line.push_back(picture.pixels[i]);
    return InkRuns(line, from);
}

}  // namespace

// The cast matters where char is signed: a light pixel of 200 would turn negative and count as
// ink.
bool GreyPart::Inked(int x, int y) const
{
    return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 128;
}

// x counts from the part's own left edge, and the result is the pixel's left edge. With left 236
// at 600 dpi, pixel 0 lies at 9.99 mm.
double GreyPart::XMm(int x) const
{
    return (left + x) * 25.4 / dpi;
}

double GreyPart::YMm(int y) const
{
    return (top + y) * 25.4 / dpi;
}

GreyPart RenderPart(const PrintedJob& job, int dpi, double leftMm, double topMm, double widthMm,
                    double heightMm)
{
    GreyPart part;
    const auto toPixel = [dpi](double mm) { return static_cast<int>(mm * dpi / 25.4); };
    const int left = toPixel(leftMm), top = toPixel(topMm);
    // Each size is the difference of two truncated edges, so adjoining parts neither overlap nor
    // leave a gap. At 100 dpi, 10 to 20 mm covers pixels 39 to 78 (39 wide) and 20 to 30 mm covers
    // 78 to 118 (40 wide).
    const int width = toPixel(leftMm + widthMm) - left, height = toPixel(topMm + heightMm) - top;
    if (width <= 0 || height <= 0)
        return part;
    const Rendering picture =
        Render(job, dpi, true,
               " -x " + std::to_string(left) + " -y " + std::to_string(top) + " -W " +
                   std::to_string(width) + " -H " + std::to_string(height));
    if (picture.width == 0)
        return part;
    part.dpi = dpi;
    part.left = left;
    part.top = top;
    part.width = picture.width;
    part.height = picture.height;
    part.pixels = picture.pixels;
    return part;
}

InkBox InkBoxOf(const GreyPart& part)
{
    // The box starts inside out, so the first inked pixel sets all four sides; right still at -1
    // means no ink.
    int left = part.width, top = part.height, right = -1, bottom = -1;
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            if (!part.Inked(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {false, 0, 0, 0, 0};
    // The + 1 gives the far edge of the last inked pixel, so a single pixel has a box one pixel
    // wide.
    return {true, part.XMm(left), part.YMm(top), part.XMm(right + 1), part.YMm(bottom + 1)};
}

std::vector<InkSpan> InkBands(const GreyPart& part)
{
    std::vector<InkSpan> bands;
    int start = -1;
    // The extra row at part.height counts as blank without reading a pixel and closes a band that
    // reaches the bottom. Inked rows 3 and 4 give a band from YMm(3) to YMm(5).
    for (int y = 0; y <= part.height; ++y) {
        bool inked = false;
        for (int x = 0; y < part.height && x < part.width && !inked; ++x)
            inked = part.Inked(x, y);
        if (inked && start < 0)
            start = y;
        if (!inked && start >= 0) {
            bands.push_back({part.YMm(start), part.YMm(y)});
            start = -1;
        }
    }
    return bands;
}

InkColour InkAt(const PrintedJob& job, double xMm, double topMm, double sizeMm)
{
    InkColour ink = {};
    constexpr int Dpi = 150;
    // Rendered without a crop, so millimetres from the paper's corner convert straight to pixel
    // indices.
    const Rendering picture = Render(job, Dpi, false);
    if (picture.width == 0)
        return ink;
    const auto toPixel = [](double mm) { return static_cast<int>(mm * Dpi / 25.4); };
    long sum[3] = {}, count = 0;
    for (int y = toPixel(topMm); y < toPixel(topMm + sizeMm) && y < picture.height; ++y) {
        for (int x = toPixel(xMm); x < toPixel(xMm + sizeMm) && x < picture.width; ++x) {
            const unsigned char* rgb = picture.At(x, y);
            // Paper is a mean channel value above 230. Pure yellow sums to 510 against the limit
            // of 690 and so counts as ink.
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

std::vector<double> InkAlongRow(const PrintedJob& job, double yMm, double fromXMm, double toXMm)
{
    return InkAlong(job, true, yMm, fromXMm, toXMm);
}

std::vector<double> InkAlongColumn(const PrintedJob& job, double xMm, double fromYMm,
                                   double toYMm)
{
    return InkAlong(job, false, xMm, fromYMm, toYMm);
}

namespace {

// A queue helper of scripts/lib/printqueue.sh, run as the run's queues were
// made (as root, with this run's scheduler).
bool RunQueueHelper(const std::string& command)
{
    // Unlike OnHost, this keeps the exit status and drops the output. The quoting leaves
    // $KORVELT_ROOT and the variables in the command for the inner bash to expand.
    int status;
    RunOnHost("bash -c " +
                  ShellQuoted("source \"$KORVELT_ROOT/scripts/lib/printqueue.sh\" && " + command),
              &status, 90000);
    return status == 0;
}

}  // namespace

bool SetQueueAccepting(const std::string& queue, bool accepting)
{
    return RunQueueHelper(std::string("_pq_root env CUPS_SERVER=\"$PRINTQUEUE_SOCKET\" ") +
                          (accepting ? "cupsaccept " : "cupsreject ") + ShellQuoted(queue));
}

bool DeleteFineQueue()
{
    return RunQueueHelper("_pq_lpadmin -x \"$PRINTQUEUE_600\"");
}

bool RestoreFineQueue()
{
    return RunQueueHelper(
        "_pq_queue \"$PRINTQUEUE_600\" \"$PRINTQUEUE_DIR/600dpi.ppd\" \"$PRINTQUEUE_600_OUT\"");
}

// Counts lpstat's output lines, one for each job. When lpstat fails, its error text is discarded
// and the count is 0.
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

std::vector<std::string> PageLines(const PrintedPage& page)
{
    std::vector<PrintedWord> words = page.words;
    std::sort(words.begin(), words.end(), [](const PrintedWord& a, const PrintedWord& b) {
        return a.topMm != b.topMm ? a.topMm < b.topMm : a.xMm < b.xMm;
    });
    std::vector<std::string> lines;
    // Far above any page, so the first word opens a line and lines.back() is never called on an
    // empty vector.
    double lineTop = -1e9;
    for (const PrintedWord& word : words) {
        // Words of one line share their top, up to rounding: within a point.
        if (word.topMm - lineTop > MmPerPoint) {
            lines.emplace_back();
            // Set by a line's first word only, so the tolerance does not creep: tops 10.0, 10.2
            // and 10.4 mm make two lines, as 0.4 exceeds 0.353.
            lineTop = word.topMm;
        } else {
            lines.back() += ' ';
        }
        lines.back() += word.text;
    }
    return lines;
}
