// The texts of a record editor page that need no window: the page caption and
// the cut of an edit's text into a record's fixed-width text field.
#pragma once

#include <cstddef>

#include "catalogue/taperecord.h"

// Room for the longest page caption and its NUL.
constexpr size_t PageCaptionSize = 40;

// "データ設定  [PAGE: %4d/%4d]" with the 1-based page and the page count, into
// a buffer of PageCaptionSize bytes.
void FormatPageCaption(char* buffer, int page, int pageCount);

// Stores a NUL-terminated text into a field of `width` bytes: at most
// width - 1 bytes of it and a NUL, cut before a double-byte character that
// would not fit whole (a lone lead byte would swallow the NUL for later
// readers). The bytes after the NUL keep what they held. width is at most
// ContentsSize, the widest text field of a record.
void StoreTextInField(char* field, size_t width, const char* text);
