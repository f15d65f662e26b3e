// Reading and cutting the fixed-width text fields of records and settings.
// A field holds its text up to a NUL; a damaged field may have none, so every
// reader stops at the field's width as well.
#pragma once

#include <cstddef>

// Lead bytes of a double-byte character in code page 932.
inline bool IsCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length of the text in a field of `width` bytes: up to its NUL or its width.
size_t TextFieldLength(const char* field, size_t width);

// Copies a field's text into dest (destSize bytes, at least 1), always
// terminated; the text is cut at whatever fits.
void CopyTextField(char* dest, size_t destSize, const char* field, size_t width);

// Shortens a NUL-terminated text in place so that it does not end in the lead
// byte of a double-byte character whose trail byte was cut away. Returns the
// new length.
size_t DropSplitLeadByte(char* text);

// Length of the longest start of a NUL-terminated text that takes at most
// `room` bytes and ends on a whole character.
size_t WholeCharactersWithin(const char* text, size_t room);
