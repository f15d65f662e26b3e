// 検索: whether a tape's titles or contents lines hold a text. Code page 932
// is compared character by character: a match starts only where a character
// starts (so "A" is not found in the trail byte of ア), ASCII letters match
// in either case, and every other character only itself (full-width Ａ and
// half-width A, ア and ｱ, are different characters). Pure.
#pragma once

#include <cstddef>

#include "catalogue/taperecord.h"

// The longest text 検索 takes, in bytes, as every contents line.
constexpr size_t SearchTextMaxBytes = ContentsSize - 1;

// Whether the field (up to its NUL or its width) holds needle, a
// NUL-terminated code page 932 text. An empty needle is found nowhere.
bool FieldHolds(const char* field, size_t width, const char* needle);
// Whether either title or any contents line of the record holds needle.
bool TapeHolds(const TapeRecord& record, const char* needle);
