// Page caption and text-field cut of the record editor.
#include "catalogue/recordpage.h"

#include <cstdio>
#include <cstring>

#include "common/textfield.h"

void FormatPageCaption(char* buffer, int page, int pageCount)
{
    snprintf(buffer, PageCaptionSize, "データ設定  [PAGE: %4d/%4d]", page, pageCount);
}

void StoreTextInField(char* field, size_t width, const char* text)
{
    char cut[ContentsSize];
    // One byte is held back for the NUL, so width must be at least 1. A width of 43 takes 42
    // bytes, or 41 when the 42nd is a lone lead byte.
    size_t length = strnlen(text, (width < sizeof cut ? width : sizeof cut) - 1);
    memcpy(cut, text, length);
    cut[length] = '\0';
    length = DropSplitLeadByte(cut);
    memcpy(field, cut, length + 1);
}
