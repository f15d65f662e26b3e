// 検索's match over a tape's texts in code page 932.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/tapesearch.h"

// Matches must begin and end on character boundaries. アイ is the bytes 83 41 83 43, so the needle
// 41 83 43 occurs in it bytewise but starts in the middle of ア and must not be found. Case is
// folded for ASCII letters, not for full-width ones.
TEST(TapeSearch, AFieldHoldsATextCharacterByCharacter)
{
    struct Case {
        const char* what;
        const char* field;
        const char* needle;
        bool holds;
    } const cases[] = {
        {"a word inside", "ゴジラの逆襲", "逆襲", true},
        {"at the start", "ゴジラの逆襲", "ゴジラ", true},
        {"at the end, one byte", "Godzilla", "a", true},
        {"ASCII letters in either case", "Godzilla vs. Mothra", "GODZILLA VS", true},
        {"lower case typed", "MOTHRA", "mothra", true},
        {"not a trail byte: A in ア (83 41)", "アイウ", "A", false},
        {"not a trail byte: \\ in ソ and 表 (5C)", "ソ表", "\\", false},
        {"not a lead and a trail byte across two characters", "アイ", "\x41\x83\x43", false},
        {"full-width letters are not ASCII", "ＧＯＤＺＩＬＬＡ", "godzilla", false},
        {"nor folded in case", "ｇｏｄｚｉｌｌａ", "ＧＯＤＺＩＬＬＡ", false},
        {"ASCII does not find full-width", "ＧＯＤＺＩＬＬＡ", "G", false},
        {"half-width kana are not full-width", "ｺﾞｼﾞﾗ", "ゴジラ", false},
        {"full-width kana are not half-width", "ゴジラ", "ｺﾞｼﾞﾗ", false},
        {"half-width kana find themselves", "ｺﾞｼﾞﾗ対ﾓｽﾗ", "ﾓｽﾗ", true},
        {"hiragana are not katakana", "ごじら", "ゴジラ", false},
        {"a needle longer than the field", "ab", "abc", false},
        {"the empty needle", "anything", "", false},
        {"a needle ending in a lone lead byte", "ア", "\x83", false},
        {"mixed widths", "第2作 THE MOVIE ２", "the movie ２", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zero-filled, and passed below with its full width rather than the text's length, so the
        // search has to stop at the NUL by itself.
        char field[ContentsSize] = {};
        strcpy(field, c.field);
        EXPECT_EQ(FieldHolds(field, sizeof field, c.needle), c.holds);
    }
}

TEST(TapeSearch, AFieldIsReadUpToItsNulOrItsWidth)
{
    char full[TitleSize];
    memset(full, 'x', sizeof full);  // no NUL: a damaged field
    // The needle is exactly as long as the field, so it matches only if the last byte of the width
    // is compared too.
    EXPECT_TRUE(FieldHolds(full, sizeof full, std::string(TitleSize, 'x').c_str()));
    // One character more than the width can't match, whatever lies in memory behind the array.
    EXPECT_FALSE(FieldHolds(full, sizeof full, std::string(TitleSize + 1, 'x').c_str()));
    // A field cut after a lead byte: the lead byte alone matches nothing.
    char cut[4] = {'a', 'b', '\x83', '\x41'};
    // A width of 3 leaves the 0x41 outside the field, though it is there in the array. The text
    // before the split character is still found.
    EXPECT_TRUE(FieldHolds(cut, 3, "ab"));
    // Reading one byte too far would complete 83 41 and find ア.
    EXPECT_FALSE(FieldHolds(cut, 3, "ア"));
    // Nor may the lead byte be skipped and the byte after it taken for an A.
    EXPECT_FALSE(FieldHolds(cut, 3, "abA"));
    // Past the NUL there is no text.
    char early[8] = {'a', '\0', 'b', 'c'};
    EXPECT_FALSE(FieldHolds(early, sizeof early, "b"));
}

TEST(TapeSearch, ATapeIsSearchedInItsTitlesAndContentsLines)
{
    // Zeroed, so the titles and lines not set below are empty texts.
    TapeRecord tape = {};
    strcpy(tape.title1, "ゴジラ");
    strcpy(tape.title2, "第1作");
    strcpy(tape.contents[0], "本編");
    // Index 7 shows that the search goes on past the empty lines after the first.
    strcpy(tape.contents[7], "予告編 Trailer");
    tape.category = 'A';  // not a text
    for (const char* found : {"ゴジラ", "1作", "本編", "trailer"})
        EXPECT_TRUE(TapeHolds(tape, found)) << found;
    // The last needle is title1 followed directly by title2: each text is searched on its own, so
    // a match can't run from one into the next.
    for (const char* missing : {"モスラ", "Q", "ゴジラ第1作"})
        EXPECT_FALSE(TapeHolds(tape, missing)) << missing;
}
