// A seal's font as the preview and the print make it, and the device context
// on which the print measures and draws a seal's lines.
//
// A stored height of 0 leaves the size to the font mapper; it is resolved
// from the screen, so the preview and the page agree on one size. A
// horizontal face is measured and printed as text on the printer's own device
// context. A vertical face ("@") is measured and drawn on a memory device
// context of the screen, into a one-bit image at the printer's resolution
// that is then put on the page: printer drivers lay vertical faces out each
// their own way (Wine's PostScript driver turns the whole line a quarter turn
// about its start and drops its half-width characters), while the screen's
// GDI lays them out as the preview shows them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "settings/settings.h"

// The font with a stored height of 0 replaced by the character height that
// the screen's font mapper gives that face at height 0, negative as the font
// dialog stores heights (the screen's "System" gives -12 at any screen's
// resolution: 9 points of hundredths of an inch), taken as stored; any other
// height held to what the font dialog can give (printing/sealfontheight.h).
// A face the screen cannot make keeps 0.
FontRecord ResolvedSealFont(FontRecord font);

// The screen's LOGPIXELSY; 96 where the screen gives none.
int32_t ScreenDpi();

// Where one seal's lines are measured and drawn, for one measurement or for
// one seal of a job.
struct SealFace {
    HDC dc;              // the printer's own, or for a vertical face a memory DC of the screen
    HFONT font;          // the seal font made for the printer, selected into dc
    HGDIOBJ previous;    // what dc had selected before
    bool asImage;        // a vertical face: the lines go on the page as an image
    int32_t lineHeight;  // tmHeight of the font, device pixels of the printer
};

// Makes the seal font for the printer, its resolved height turned from
// hundredths of an inch into printer pixels, and selects it where the seal's
// lines are measured. False, with nothing left made, when the font or the
// memory device context cannot be had.
bool OpenSealFace(HDC printer, const FontRecord& stored, SealFace* face);
// Deselects and deletes what OpenSealFace made; the printer gets the stock
// system font back.
void CloseSealFace(SealFace* face);

// The width in printer pixels of a line as the page will show it.
bool MeasureSealLine(const SealFace& face, const char* text, int length, int32_t* width);

// A line of a seal at its place.
struct PlacedLine {
    const char* text;  // code page 932, no NUL needed
    int length;
    int32_t top;       // of its text cell, device pixels; lines come from the top down
};

// Prints the lines at x in the colour, and gives in *right where the widest
// line ends (x when no line has any width). A vertical face's image covers
// its lines' cells and their glyphs' ink with paper white. False when a line
// cannot be measured or drawn, or a vertical face's image cannot be made
// (no memory for it): the seal is then not whole on the page.
bool PrintSealLines(HDC printer, const SealFace& face, int32_t x, COLORREF colour,
                    const PlacedLine* lines, int count, int32_t* right);
