// The seal print's texts, built from bounded reads of the record's fields.
#include "printing/sealtext.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "common/textfield.h"

namespace {

// Indexed by the seal's own value, so the order must follow SealTitle1, SealTitle2, SealContents
// and then InfoLinePart.
const char* const SealNames[] = {"タイトル１", "タイトル２", "内容", "情報"};

// The result points into the record's field instead of copying it, so the record must outlive the
// line.
SealLine LineOf(int seal, const char* field, size_t width)
{
    return {seal, field, TextFieldLength(field, width)};
}

// Appends a field's text at *end and moves *end past it.
void AppendField(char** end, const char* field, size_t width)
{
    // Copies at most `width` bytes and writes no NUL; the caller ends the text after its last
    // field.
    const size_t length = TextFieldLength(field, width);
    memcpy(*end, field, length);
    *end += length;
}

// "<number>番目のテープ「<title1>」の<seal>", the title left out when empty,
// then `rest`.
void FormatTapeSealMessage(char* text, size_t size, int number, const TapeRecord& record,
                           int seal, const char* rest)
{
    char title[TitleSize + 1];
    CopyTextField(title, sizeof title, record.title1, TitleSize);
    // A title cut at the field's width can end in the first half of a two-byte character, which
    // would garble the bracket after it.
    DropSplitLeadByte(title);
    if (title[0] != '\0')
        snprintf(text, size, "%d番目のテープ「%s」の%s%s", number, title, SealName(seal), rest);
    else
        snprintf(text, size, "%d番目のテープの%s%s", number, SealName(seal), rest);
}

}  // namespace

int SelectedSealLines(const TapeRecord& record, uint32_t selection, SealLine* lines)
{
    int count = 0;
    // Each title seal carries both titles, so the two seals together give four lines; with the
    // contents' eight that makes twelve, exactly MaxSealLines.
    for (int seal = SealTitle1; seal <= SealTitle2; ++seal) {
        if (selection & (1u << seal)) {
            lines[count++] = LineOf(seal, record.title1, TitleSize);
            lines[count++] = LineOf(seal, record.title2, TitleSize);
        }
    }
    if (selection & (1u << SealContents)) {
        // Empty lines are kept, so a line's position among the contents lines stays its index in
        // the record.
        for (const char* line : record.contents)
            lines[count++] = LineOf(SealContents, line, ContentsSize);
    }
    return count;
}

const char* SealName(int seal)
{
    // Not range-checked: a search's -1 for "none" must be handled before calling.
    return SealNames[seal];
}

void TitlePreviewText(const TapeRecord& record, char* text)
{
    // Two full titles, the carriage return and the NUL fill TitlePreviewSize exactly.
    char* end = text;
    AppendField(&end, record.title1, TitleSize);
    *end++ = '\r';
    AppendField(&end, record.title2, TitleSize);
    *end = '\0';
}

void ContentsPreviewText(const TapeRecord& record, char* text)
{
    char* end = text;
    for (int i = 0; i < ContentsLines; ++i) {
        // Eight lines take seven separators, which with the final NUL makes one extra byte per
        // line, as ContentsPreviewSize counts.
        if (i > 0)
            *end++ = '\r';
        AppendField(&end, record.contents[i], ContentsSize);
    }
    *end = '\0';
}

int FormatInfoLine(char* text, uint8_t category, int16_t year)
{
    const char* name = CategoryName(category);
    const int length = snprintf(text, InfoLineSize, "%s  %d年作品", name ? name : "", year);
    // snprintf returns the length it wanted, not what it wrote: a wanted 70 becomes 63, the bytes
    // really in the buffer.
    return length < static_cast<int>(InfoLineSize) ? length : static_cast<int>(InfoLineSize) - 1;
}

void FormatOverflowMessage(char* text, int seal)
{
    snprintf(text, OverflowMessageSize,
             "%sの印字幅が超過しています。\r\nフォントサイズを調整して下さい。", SealName(seal));
}

void FormatTapeOverflowMessage(char* text, int number, const TapeRecord& record, int seal)
{
    FormatTapeSealMessage(text, TapeOverflowMessageSize, number, record, seal,
                          "の印字幅が超過しています。\r\nフォントサイズを調整して下さい。");
}

// After the seal's name or the tape's.
constexpr char UndrawnTail[] = "を印字できません。\r\nメモリが足りないため、印刷を中止しました。";

void FormatUndrawnSealMessage(char* text, int seal)
{
    snprintf(text, UndrawnSealMessageSize, "%s%s", SealName(seal), UndrawnTail);
}

void FormatTapeUndrawnMessage(char* text, int number, const TapeRecord& record, int seal)
{
    FormatTapeSealMessage(text, UndrawnSealMessageSize, number, record, seal, UndrawnTail);
}

void FormatPitchMessage(char* text, bool across, int pitchMm, int leastMm)
{
    const char* axis = across ? "横" : "縦";
    // No pitch a grid can hold is enough, so the advice is one set along this axis, which
    // OverlapOn then no longer checks.
    if (leastMm > MaxPitchMm)
        snprintf(text, PitchMessageSize,
                 "面付けの%sの間隔 %dmm ではセットが重なります。\r\n"
                 "%sのセット数を1にして下さい。",
                 axis, pitchMm, axis);
    else
        snprintf(text, PitchMessageSize,
                 "面付けの%sの間隔 %dmm ではセットが重なります。\r\n"
                 "%sの間隔を %dmm 以上にして下さい。",
                 axis, pitchMm, axis, leastMm);
}

// After the seal's name or the tape's.
constexpr char CutTail[] =
    "が印刷できる範囲からはみ出すため、端が切れます。\r\nこのまま印刷しますか？";

void FormatCutMessage(char* text, int number, const TapeRecord& record, int part)
{
    // Tape numbers start at 1, so 0 is free to mean that the print names no tapes.
    if (number > 0)
        FormatTapeSealMessage(text, CutMessageSize, number, record, part, CutTail);
    else
        snprintf(text, CutMessageSize, "%s%s", SealName(part), CutTail);
}
