// A window's client area as the screen shows it, one grey level a pixel,
// for tests that look at what a control drew.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

struct ScreenGrey {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> grey;  // row by row from the top, 0 black to 255 white
    int At(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
};

// Redraws the window at once, then copies its client area off the screen.
ScreenGrey CaptureClient(HWND window);
