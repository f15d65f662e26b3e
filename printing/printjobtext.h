// The texts of a print job that every print shows alike: the progress of a
// job of several pages and the message that tells the user the printer
// refused some or all of it.
#pragma once

#include <cstddef>

// "全N枚中 n枚目を印刷しています。" for page n (from 1) of N.
constexpr size_t JobProgressSize = 80;
void FormatJobProgress(char (&text)[JobProgressSize], int page, int pages);

// Shown in the progress window once 中止 is pressed, until the job ends.
constexpr char JobStoppingText[] = "印刷を中止しています。";

// What the user is told of a job the printer refused: nothing printed, or
// `missing` of `pages` pages left out of what was printed.
constexpr size_t JobRefusalSize = 200;
void FormatJobRefusal(char (&text)[JobRefusalSize], int pages, int missing);
