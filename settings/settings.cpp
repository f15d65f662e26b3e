// The settings variables and their compiled-in defaults.
#include "settings/settings.h"

uint32_t LoadExe = 0;
WindowRect Size = DefaultSize;
uint32_t Maximized = 0;
uint16_t ListHdrWidth[ListColumns] = {240, 240, 100, 160, 160, 160, 160, 160, 160, 160, 160};
int32_t ListSort = 0;
int32_t SheetSelected = 0;
char SheetPrinted[SheetNameBufferSize] = {};
uint32_t SealSelected = 0xFFFFFFFFu;
uint32_t SealRgb[SealCount] = {0, 0, 0};
FontRecord SealFont[SealCount] = {};  // the printer step puts the defaults in place
