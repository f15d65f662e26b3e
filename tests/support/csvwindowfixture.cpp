// The in-process CSV tests' fixtures.
#include "support/csvwindowfixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings/settings.h"

using std::string;
using std::vector;

// Makes sample records, puts them into the global catalogue and reads them back, either as
// records, as raw bytes or by a field-wise comparison. FillCatalogue() appends to whatever the
// catalogue already holds, and CatalogueTapes() walks the same list from its first record, so the
// order of the tapes is kept. CatalogueBytes() is the strict view and SameTape() the lenient one.
TapeRecord Tape(const string& title1, const string& title2)
{
    TapeRecord tape = {};
    strncpy(tape.title1, title1.c_str(), TitleSize - 1);
    strncpy(tape.title2, title2.c_str(), TitleSize - 1);
    tape.category = 3;
    tape.source = 2;
    tape.year = 1999;
    return tape;
}

vector<TapeRecord> SampleTapes()
{
    vector<TapeRecord> tapes;
    TapeRecord a = Tape("夏の表彰式, \"特集\"", "ソフト 能力");
    strcpy(a.contents[0], "第1部\r\n第2部");
    strcpy(a.contents[1], "\"引用\"だけ");
    strcpy(a.contents[2], "改行\nだけ");
    // The longest text the field can hold: the last byte stays zero from Tape() and ends it.
    memset(a.contents[7], 'x', ContentsSize - 1);
    a.category = 0;
    a.source = 0;
    a.recordingFormat = 0;
    a.hours = 0;
    a.year = 1900;
    tapes.push_back(a);
    TapeRecord b = Tape("ｱﾆﾒ ﾃﾞﾗｯｸｽ ﾎﾞｯｸｽ", "表表表表表表表表表表表表表表表表表表表表表");
    strcpy(b.contents[3], "ｿﾌﾄ,ﾊｰﾄﾞ");
    b.category = 7;
    b.source = 4;
    b.recordingFormat = 3;
    b.hours = 999;
    b.year = 2100;
    tapes.push_back(b);
    // Together with a and b these cover categories 0 to 7, sources 0 to 4 and formats 0 to 3. For
    // k = 6 the tape gets category 6, source 1, format 2, 600 hours and the year 1986.
    for (int k = 1; k < 7; ++k) {
        TapeRecord c = Tape("Tape " + std::to_string(k));
        c.category = static_cast<uint8_t>(k);
        c.source = static_cast<uint8_t>(k % 5);
        c.recordingFormat = static_cast<uint8_t>(k % 4);
        c.hours = static_cast<int16_t>(k * 100);
        c.year = static_cast<int16_t>(1980 + k);
        tapes.push_back(c);
    }
    return tapes;
}

void FillCatalogue(const vector<TapeRecord>& tapes)
{
    for (const TapeRecord& tape : tapes) {
        RecordNode* node = AppendRecord();
        // A failed assertion leaves only this function, so the caller goes on with the tapes
        // appended so far.
        ASSERT_NE(node, nullptr);
        node->data = tape;
    }
}

vector<TapeRecord> CatalogueTapes()
{
    vector<TapeRecord> tapes;
    for (const RecordNode* node = Catalogue.firstRecord; node != nullptr; node = node->next)
        tapes.push_back(node->data);
    return tapes;
}

string CatalogueBytes()
{
    string bytes;
    for (const TapeRecord& tape : CatalogueTapes())
        bytes.append(reinterpret_cast<const char*>(&tape), sizeof tape);
    return bytes;
}

string TextOf(const char* field, size_t width)
{
    // The width bounds the search, so a field filled to its last byte without a terminator is not
    // read past its end.
    return string(field, strnlen(field, width));
}

::testing::AssertionResult SameTape(const TapeRecord& got, const TapeRecord& expected)
{
    const auto differs = [](const char* what) {
        return ::testing::AssertionFailure() << what << " differs";
    };
    // Texts are compared up to their terminators; leftover bytes behind them make no difference
    // here, unlike in CatalogueBytes().
    if (TextOf(got.title1, TitleSize) != TextOf(expected.title1, TitleSize))
        return differs("title1");
    if (TextOf(got.title2, TitleSize) != TextOf(expected.title2, TitleSize))
        return differs("title2");
    for (int k = 0; k < ContentsLines; ++k) {
        if (TextOf(got.contents[k], ContentsSize) != TextOf(expected.contents[k], ContentsSize))
            return differs("a contents line");
    }
    if (got.category != expected.category || got.source != expected.source ||
        got.recordingFormat != expected.recordingFormat)
        return differs("an index");
    if (got.hours != expected.hours || got.year != expected.year)
        return differs("a number");
    return ::testing::AssertionSuccess();
}

string TemporaryFileIn(const string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return "";
    FindClose(search);
    // Only the first match is reported, as a bare name without the folder.
    return found.cFileName;
}

void ClearToANewInstall()
{
    ClearCatalogue();
    RecordNode* blank = AppendRecord();
    ASSERT_NE(blank, nullptr);
    SetNewRecordDefaults(blank);
}

int ThisYear()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}
