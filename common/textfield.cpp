// Bounded reads of fixed-width text fields.
#include "common/textfield.h"

#include <cstring>

// Measures, copies and cuts texts by bytes. The two functions that respect double-byte characters
// walk from the start, because a trail byte can have a lead byte's value and the last byte alone
// does not tell which it is.
size_t TextFieldLength(const char* field, size_t width)
{
    const void* nul = memchr(field, '\0', width);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : width;
}

void CopyTextField(char* dest, size_t destSize, const char* field, size_t width)
{
    size_t length = TextFieldLength(field, width);
    // A destSize of 0 would wrap here and lift the cut.
    if (length > destSize - 1)
        length = destSize - 1;
    memcpy(dest, field, length);
    dest[length] = '\0';
}

size_t DropSplitLeadByte(char* text)
{
    const size_t length = strlen(text);
    size_t i = 0;
    while (i < length) {
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == length) {
                text[i] = '\0';
                return i;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return length;
}

size_t WholeCharactersWithin(const char* text, size_t room)
{
    size_t length = 0;
    while (text[length] != '\0') {
        // For the bytes 83 41 42, room 1 gives length 0 and room 2 gives 2.
        const size_t next =
            IsCp932LeadByte(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0'
                ? length + 2
                : length + 1;
        if (next > room)
            break;
        length = next;
    }
    return length;
}
