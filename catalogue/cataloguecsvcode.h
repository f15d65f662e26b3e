// The code of a CSV file: code page 932 or UTF-8, which of the two a file
// without a byte-order mark is read as, and how a UTF-8 character finds its
// way into code page 932.
#pragma once

#include <cstddef>

// One character into code page 932, as the platform converts it: its one or
// two bytes into `bytes`, returning how many; 0 when code page 932 has no
// code for it, never "?" or a look-alike. Asked only for characters of the
// Basic Multilingual Plane outside the surrogates.
using CharToCp932 = int (*)(char16_t character, char (&bytes)[2]);

// Whether a file (without its byte-order mark) is read as UTF-8: when it is
// UTF-8 throughout and holds at least one character of more than one byte.
// A code page 932 file with a header never is: its column names begin, after
// a comma, a quote or a line start, with a byte that UTF-8 takes only inside
// a character.
bool ReadsAsUtf8(const char* bytes, size_t size);

// Every byte of the text belongs to a UTF-8 character, strictly: no overlong
// form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(const char* text, size_t length);
// The next UTF-8 character at `at`, which moves past it; false, with `at`
// unmoved, for bytes that are no UTF-8 character (as IsUtf8 tells).
bool TakeUtf8Character(const char*& at, const char* end, char32_t* character);

// Every lead byte of a code page 932 text has its trail byte.
bool IsWholeCp932(const char* text, size_t length);

// A character's code page 932 form depends on the converter that made the
// file: other systems' JIS tables give 〜 − ‖ ¢ £ ¬ — ¥ for ～ － ∥ ￠ ￡ ￢ ―
// ￥, which this gives for them. Any other character comes back as it is.
char32_t Cp932AliasOf(char32_t character);
