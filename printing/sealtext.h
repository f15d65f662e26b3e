// The texts of a seal print: which lines of the current record each selected
// seal measures, the previews of the seal print dialog, the contents seal's
// information line and the overflow message. Record texts are read up to
// their NUL or their field width, so a damaged record cannot run over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/taperecord.h"
#include "printing/sealgeometry.h"

// One record line as a seal prints it: text and byte length (no NUL needed).
struct SealLine {
    int seal;
    const char* text;
    size_t length;
};

// The two title lines, the eight contents lines and their seals' widths.
constexpr int MaxSealLines = 2 + 2 + ContentsLines;

// The lines of the selected seals in the order they are measured: title1
// then title2 for each selected title seal, then the eight contents lines
// (empty ones too). Fills lines[MaxSealLines]; returns how many.
int SelectedSealLines(const TapeRecord& record, uint32_t selection, SealLine* lines);

// The seal's name in messages: "タイトル１", "タイトル２", "内容", and for
// InfoLinePart the information line's, "情報".
constexpr int InfoLinePart = SealContents + 1;
const char* SealName(int seal);

// Both title previews: title1, a carriage return (13), title2.
constexpr size_t TitlePreviewSize = 2 * TitleSize + 2;
void TitlePreviewText(const TapeRecord& record, char* text);  // text[TitlePreviewSize]

// The contents preview: the eight lines joined by one carriage return each.
constexpr size_t ContentsPreviewSize = ContentsLines * (ContentsSize + 1);
void ContentsPreviewText(const TapeRecord& record, char* text);  // text[ContentsPreviewSize]

// "<category>  <year>年作品"; a category without a name prints as empty.
constexpr size_t InfoLineSize = 64;
int FormatInfoLine(char* text, uint8_t category, int16_t year);  // text[InfoLineSize]; length

// The message naming the first seal whose line does not fit.
constexpr size_t OverflowMessageSize = 128;
void FormatOverflowMessage(char* text, int seal);  // text[OverflowMessageSize]

// The same for a print of several tapes, naming the tape by its place in the
// list (from 1) and its first title, read up to its NUL or width.
constexpr size_t TapeOverflowMessageSize = OverflowMessageSize + TitleSize + 64;
void FormatTapeOverflowMessage(char* text, int number, const TapeRecord& record,
                               int seal);  // text[TapeOverflowMessageSize]

// Shown when a seal could not be drawn while its job was printed (no memory
// for a vertical face's image, or a failed GDI call) and the job was
// aborted: the seal, and for a print of tapes the tape and its first title
// as above.
constexpr size_t UndrawnSealMessageSize = TapeOverflowMessageSize;
void FormatUndrawnSealMessage(char* text, int seal);  // text[UndrawnSealMessageSize]
void FormatTapeUndrawnMessage(char* text, int number, const TapeRecord& record,
                              int seal);  // text[UndrawnSealMessageSize]

// The refusal of a grid whose sets would overlap: which pitch (across or
// down) in millimetres, and the least that keeps them apart (MaxPitchMm + 1
// when none a grid can hold does).
constexpr size_t PitchMessageSize = 192;
void FormatPitchMessage(char* text, bool across, int pitchMm,
                        int leastMm);  // text[PitchMessageSize]

// The question before a job in which a seal (or the information line,
// InfoLinePart) would not lie whole on the printable area: which one, of
// which tape when the print names tapes (number 0 when it does not), and
// that its edge will be cut.
constexpr size_t CutMessageSize = TapeOverflowMessageSize + 64;
void FormatCutMessage(char* text, int number, const TapeRecord& record,
                      int part);  // text[CutMessageSize]

// Shown instead of printing when the chosen sheet's layout cannot be read.
constexpr char UnreadableLayoutMessage[] = "用紙の設定を読み込めません。";
