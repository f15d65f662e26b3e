// The progress and refusal texts of a print job.
#include "printing/printjobtext.h"

#include <cstdio>

void FormatJobProgress(char (&text)[JobProgressSize], int page, int pages)
{
    snprintf(text, sizeof text, "全%d枚中 %d枚目を印刷しています。", pages, page);
}

void FormatJobRefusal(char (&text)[JobRefusalSize], int pages, int missing)
{
    if (missing <= 0 || missing >= pages)
        snprintf(text, sizeof text,
                 "プリンターが印刷を受け付けませんでした。\r\n何も印刷されていません。");
    else
        snprintf(text, sizeof text,
                 "プリンターが印刷の一部を受け付けませんでした。\r\n"
                 "全%d枚のうち%d枚は印刷されていません。",
                 pages, missing);
}
