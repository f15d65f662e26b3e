// A character-to-code-page-932 converter for the native tests and the fuzz
// target, in the form the CSV import takes it (CharToCp932), that converts as
// the program's own (WideCharToMultiByte with WC_NO_BEST_FIT_CHARS under
// Wine) does: the host's iconv and a table of the characters where the two
// differ. Cp932Cases (cp932cases.h) holds both to the same answers.
#pragma once

#include "catalogue/cataloguecsv.h"

int IconvCharToCp932(char16_t character, char (&bytes)[2]);
