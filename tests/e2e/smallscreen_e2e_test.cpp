// The real KORVELT.EXE on a screen of 800 x 600 (KORVELT_SCREEN, set for this
// program alone): a window stored on a larger screen opens with its caption
// and its close box on this one, and a maximised close comes back maximised.
#include <gtest/gtest.h>
#include <windows.h>

#include "settings/settings.h"
#include "support/programkeys.h"
#include "support/registryvalue.h"
#include "support/startedprogram.h"
#include "support/wait.h"

namespace {

RECT WorkArea()
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

::testing::AssertionResult Inside(const RECT& window, const RECT& work)
{
    if (window.left >= work.left && window.top >= work.top && window.right <= work.right &&
        window.bottom <= work.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << window.left << "," << window.top << "-" << window.right << "," << window.bottom
           << " is not inside " << work.left << "," << work.top << "-" << work.right << ","
           << work.bottom;
}

}  // namespace

using SmallScreen = StartedProgramTest;

TEST_F(SmallScreen, AStoredWindowLargerThanOrOffTheScreenOpensWholeOnIt)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    const RECT work = WorkArea();
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    struct Case {
        const char* what;
        WindowRect stored;
        SIZE opened;
    } const cases[] = {
        {"saved at 490,330 on 1280 x 1024", {490, 330, 1080, 770}, {590, 440}},
        {"saved 1160 x 680", {40, 30, 1200, 710}, {workWidth, workHeight}},
        {"saved left of and above the screen", {-300, -200, 290, 240}, {590, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reinstall();
        ASSERT_TRUE(StoreRegistryValue(WindowKeyPath, "Size", REG_BINARY, BytesOf(c.stored)));
        ASSERT_TRUE(Start());
        RECT rect;
        ASSERT_TRUE(GetWindowRect(window_, &rect));
        EXPECT_TRUE(Inside(rect, work));
        EXPECT_EQ(rect.right - rect.left, c.opened.cx);
        EXPECT_EQ(rect.bottom - rect.top, c.opened.cy);
        // The close box answers where the system puts it.
        const POINT closeBox = {rect.right - GetSystemMetrics(SM_CXSIZE) / 2 - 4,
                                rect.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
        EXPECT_EQ(SendMessageA(window_, WM_NCHITTEST, 0, MAKELPARAM(closeBox.x, closeBox.y)),
                  HTCLOSE);
        ASSERT_TRUE(Close());
    }
}

TEST_F(SmallScreen, AWindowClosedMaximisedComesBackMaximised)
{
    const WindowRect normal = {490, 330, 1080, 770};  // from a larger screen
    ASSERT_TRUE(StoreRegistryValue(WindowKeyPath, "Size", REG_BINARY, BytesOf(normal)));
    ASSERT_TRUE(Start());
    RECT opened;
    ASSERT_TRUE(GetWindowRect(window_, &opened));
    ShowWindow(window_, SW_MAXIMIZE);
    ASSERT_TRUE(WaitFor([this] { return IsZoomed(window_) != FALSE; }));
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "Maximized").bytes, BytesOf(uint32_t{1}));

    ASSERT_TRUE(Start());
    EXPECT_TRUE(IsZoomed(window_));
    // The restore gives the normal size it had, on this screen.
    ShowWindow(window_, SW_RESTORE);
    ASSERT_TRUE(WaitFor([this] { return IsZoomed(window_) == FALSE; }));
    RECT restored;
    ASSERT_TRUE(GetWindowRect(window_, &restored));
    EXPECT_TRUE(EqualRect(&restored, &opened));
    EXPECT_TRUE(Inside(restored, WorkArea()));
    // Closed restored, the next start opens it so.
    ASSERT_TRUE(Close());
    EXPECT_EQ(ReadRegistryValue(WindowKeyPath, "Maximized").bytes, BytesOf(uint32_t{0}));
    ASSERT_TRUE(Start());
    EXPECT_FALSE(IsZoomed(window_));
    ASSERT_TRUE(Close());
}
