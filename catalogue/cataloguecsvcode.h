// The code of a CSV file: code page 932 or UTF-8, which of the two a file
// without a byte-order mark is read as, and how a UTF-8 character finds its
// way into code page 932.
#pragma once

#include <cstddef>
#include <cstdint>

// One character into code page 932, as the platform converts it: its one or
// two bytes into `bytes`, returning how many; 0 when code page 932 has no
// code for it, never "?" or a look-alike. Asked only for characters of the
// Basic Multilingual Plane outside the surrogates.
using CharToCp932 = int (*)(char16_t character, char (&bytes)[2]);

// The Unicode normal forms the import asks for: texts are composed (NFC)
// before they are converted, so that a decomposed ガ (カ and U+3099) is the
// code page 932 ガ; header names are compared in the compatibility form
// (NFKC), which makes ﾌｫｰﾏｯﾄ フォーマット and １ 1.
enum class NormalForm : uint8_t { Composed, Compatible };

// What the import asks of the platform about characters. The platform
// already knows code page 932 and Unicode normalisation; the CSV logic keeps
// no tables of its own for them.
struct CsvCharacters {
    CharToCp932 toCp932;
    // One double-byte character of code page 932 (a lead and a trail byte)
    // as UTF-16; false when code page 932 has no character for the pair.
    bool (*fromCp932)(const char (&pair)[2], char16_t* character);
    // The text in the normal form into out (room units): its length, or -1
    // when it does not fit or is no valid UTF-16. A platform without
    // normalisation gives the text as it is.
    int (*normalize)(NormalForm form, const char16_t* text, int length, char16_t* out, int room);
};

// Whether a file (without its byte-order mark) is read as UTF-8: when the
// first line that holds a byte past ASCII is UTF-8. That line is the header
// (the column names are Japanese), and a code page 932 header never is: its
// column names begin, after a comma, a quote or a line start, with a byte
// that UTF-8 takes only inside a character. The code so decided holds for
// the whole file (FirstBrokenByte).
bool ReadsAsUtf8(const char* bytes, size_t size);

// Whether a file without a byte-order mark is UTF-16: NUL bytes, at least
// four in its first 512 bytes and all at even or all at odd offsets, as the
// high bytes of ASCII characters fall.
bool LooksLikeUtf16(const char* bytes, size_t size);

// The first byte from `at` that belongs to no character of the file's code
// (a NUL in either), or end.
const char* FirstBrokenByte(const char* at, const char* end, bool utf8,
                            const CsvCharacters& characters);

// In a code page 932 file, the first physical line (from 1; CRLF, CR or LF
// end one) that is UTF-8 with a character of three or four bytes, as
// Japanese is in UTF-8 and code page 932 text never is; 0 when none is.
int FirstUtf8Line(const char* bytes, size_t size);

// A text of the file's code, checked by FirstBrokenByte, as UTF-16 into out
// (room units, a character past U+FFFF as its surrogates): its length, or
// -1 when it does not fit.
int TextToUtf16(const char* text, size_t length, bool utf8, const CsvCharacters& characters,
                char16_t* out, int room);

// Every byte of the text belongs to a UTF-8 character, strictly: no overlong
// form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(const char* text, size_t length);
// The next UTF-8 character at `at`, which moves past it; false, with `at`
// unmoved, for bytes that are no UTF-8 character (as IsUtf8 tells).
bool TakeUtf8Character(const char*& at, const char* end, char32_t* character);

// A byte that may follow a lead byte (IsCp932LeadByte) in code page 932.
bool IsCp932TrailByte(unsigned char byte);

// The length of the first code page 932 character at `at`: 1 or 2, or 0 when
// the bytes there are no character (a NUL, 0x80, 0xA0, 0xFD to 0xFF, a lead
// byte without its trail, or a pair the platform has no character for).
int Cp932CharacterAt(const char* at, const char* end, const CsvCharacters& characters);

// A character's code page 932 form depends on the converter that made the
// file: other systems' JIS tables give 〜 − ‖ ¢ £ ¬ — for ～ － ∥ ￠ ￡ ￢ ―,
// which this gives for them, and read the bytes 0x5C and 0x7E as ¥ and ‾,
// which this gives back as those bytes (\ and ~). Any other character comes
// back as it is.
char32_t Cp932AliasOf(char32_t character);

// A space, a tab or an ideographic space.
bool IsCsvBlank(char16_t unit);

// A header name as the user reads it, for comparing: without byte-order
// marks, in the compatibility form (where the platform has one), without
// blanks around it.
constexpr int CsvNameFormSize = 64;
struct CsvNameForm {
    char16_t text[CsvNameFormSize];
    int length;  // -1 for a name too long to be any column's
};
CsvNameForm CsvNameFormOf(const char* name, size_t length, bool utf8,
                          const CsvCharacters& characters);
bool SameCsvNameForm(const CsvNameForm& a, const CsvNameForm& b);
