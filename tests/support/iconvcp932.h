// A character-to-code-page-932 converter for the native tests and the fuzz
// target, in the form the CSV import takes it (CharToCp932), that converts as
// the program's own (WideCharToMultiByte with WC_NO_BEST_FIT_CHARS under
// Wine) does: the host's iconv and a table of the characters where the two
// differ. Cp932Cases (cp932cases.h) holds both to the same answers.
#pragma once

#include "catalogue/cataloguecsv.h"

int IconvCharToCp932(char16_t character, char (&bytes)[2]);
// A double-byte character by the host's iconv.
bool IconvCp932ToChar(const char (&pair)[2], char16_t* character);
// A stand-in for the platform's normalisation that knows only what the
// native tests ask of it: the composed forms of a few kana and é, and in the
// compatibility form also full-width ASCII, the ideographic space and the
// half-width katakana of ﾌｫｰﾏｯﾄ. The platform's own is tested under Wine.
int StandInNormalize(NormalForm form, const char16_t* text, int length, char16_t* out,
                     int room);

// The three, as the import takes them.
extern const CsvCharacters NativeCsvCharacters;
