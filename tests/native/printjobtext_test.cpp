// A print job's texts: the progress of page n of N and the one message of a
// refused job, nothing or a part of it printed.
#include <gtest/gtest.h>

#include <string>

#include "printing/printjobtext.h"

TEST(PrintJobText, ProgressNamesThePageAndThePages)
{
    const struct {
        int page, pages;
        const char* text;
    } cases[] = {
        {1, 2, "全2枚中 1枚目を印刷しています。"},
        {10, 10, "全10枚中 10枚目を印刷しています。"},
        {3, 64, "全64枚中 3枚目を印刷しています。"},
    };
    for (const auto& c : cases) {
        char text[JobProgressSize];
        FormatJobProgress(text, c.page, c.pages);
        EXPECT_EQ(std::string(text), c.text);
    }
}

TEST(PrintJobText, ARefusalSaysWhetherAnythingWasPrinted)
{
    const std::string nothing = "プリンターが印刷を受け付けませんでした。\r\n何も印刷されていません。";
    const struct {
        int pages, missing;
        std::string text;
    } cases[] = {
        {1, 1, nothing},
        {3, 3, nothing},
        {0, 0, nothing},  // refused before the pages were known
        {3, 0, nothing},  // failed after its pages: nothing is known to have gone out
        {3, 1, "プリンターが印刷の一部を受け付けませんでした。\r\n全3枚のうち1枚は印刷されていません。"},
        {64, 63,
         "プリンターが印刷の一部を受け付けませんでした。\r\n全64枚のうち63枚は印刷されていません。"},
    };
    for (const auto& c : cases) {
        char text[JobRefusalSize];
        FormatJobRefusal(text, c.pages, c.missing);
        EXPECT_EQ(std::string(text), c.text) << c.pages << " " << c.missing;
    }
}
