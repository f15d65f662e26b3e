// The fit of a stored main window rectangle into a work area.
#include "shell/windowfit.h"

#include <algorithm>
#include <cstdint>

namespace {

// One axis: the start and the length of the window inside [areaStart,
// areaEnd). Sums in 64 bits: a damaged value may lie near either end of the
// 32-bit range.
void FitAxis(int64_t start, int64_t length, int64_t defaultLength, int64_t areaStart,
             int64_t areaEnd, int32_t* fittedStart, int32_t* fittedEnd)
{
    const int64_t room = std::max<int64_t>(areaEnd - areaStart, 0);
    if (length <= 0)
        length = defaultLength;
    length = std::min(length, room);
    start = std::clamp(start, areaStart, areaEnd - length);
    *fittedStart = static_cast<int32_t>(start);
    *fittedEnd = static_cast<int32_t>(start + length);
}

}  // namespace

WindowRect FitIntoWorkArea(const WindowRect& window, const WindowRect& workArea)
{
    WindowRect fitted;
    FitAxis(window.left, int64_t{window.right} - window.left,
            int64_t{DefaultSize.right} - DefaultSize.left, workArea.left, workArea.right,
            &fitted.left, &fitted.right);
    FitAxis(window.top, int64_t{window.bottom} - window.top,
            int64_t{DefaultSize.bottom} - DefaultSize.top, workArea.top, workArea.bottom,
            &fitted.top, &fitted.bottom);
    return fitted;
}
