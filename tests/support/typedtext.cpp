// Texts to type and paste.
#include "support/typedtext.h"

#include <gtest/gtest.h>

#include <cstring>

// Builds long texts by repetition, empty when `times` is zero or less, and places a text on the
// clipboard.
std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

void PutOnClipboard(HWND owner, const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // One byte more for the NUL that ends CF_TEXT. The memory must be movable for the clipboard,
    // which owns it once SetClipboardData succeeds, so it is not freed here.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    ASSERT_NE(data, nullptr);
    memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    EXPECT_NE(SetClipboardData(CF_TEXT, data), nullptr);
    CloseClipboard();
}
