// The fit of the stored main window rectangle into a work area.
#include <gtest/gtest.h>

#include <climits>

#include "shell/windowfit.h"

// Beside WindowRect, where the comparisons of GoogleTest look for them.
static bool operator==(const WindowRect& a, const WindowRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const WindowRect& r)
{
    return out << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
}

TEST(WindowFit, TheWindowComesInsideTheWorkAreaWithItsCaptionAndCloseBox)
{
    const WindowRect screen800 = {0, 0, 800, 600};
    // A work area beside a taskbar on the left, on a monitor right of the primary.
    const WindowRect second = {1344, 0, 2304, 1050};
    struct Case {
        const char* what;
        WindowRect stored;
        WindowRect workArea;
        WindowRect expected;
    } const cases[] = {
        {"inside: as it was", {10, 10, 600, 450}, screen800, {10, 10, 600, 450}},
        {"saved on 1280 x 1024, moved in whole", {490, 330, 1080, 770}, screen800,
         {210, 160, 800, 600}},
        {"wider and higher than the screen: cut", {40, 30, 1200, 710}, screen800,
         {0, 0, 800, 600}},
        {"wider only: cut across, kept down", {-50, 100, 1000, 400}, screen800,
         {0, 100, 800, 400}},
        {"left of and above the screen", {-700, -500, -100, -100}, screen800,
         {0, 0, 600, 400}},
        {"on a second monitor's work area", {1300, 1000, 1890, 1440}, second,
         {1344, 610, 1934, 1050}},
        {"no width or height: the default size", {100, 100, 100, 50}, screen800,
         {100, 100, 690, 540}},
        {"the ends of the range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, screen800,
         {0, 0, 800, 600}},
        {"reversed at the ends", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, screen800,
         {210, 160, 800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitIntoWorkArea(c.stored, c.workArea), c.expected);
    }
}
