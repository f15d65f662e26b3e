// A UTF-8 to code page 932 converter for the native tests and the fuzz
// target, in the form the CSV import takes it (Utf8ToCp932), on the host's
// iconv: bytes that are not UTF-8 are Broken, a character without a code in
// code page 932 is Unconvertible.
#pragma once

#include "catalogue/cataloguecsv.h"

TextConversion IconvUtf8ToCp932(const char* text, size_t length, char* out, size_t outSize,
                                size_t* converted);
