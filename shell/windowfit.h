// Where the main window opens: its stored rectangle fitted into the work area
// of the monitor it lands on, so that its caption and its close box are on
// the screen. Pure: screen pixels in and out.
#pragma once

#include "settings/settings.h"

// The window moved, and cut where it is larger, into workArea: as wide and as
// high as it was where the work area has the room, else as wide or as high as
// the work area, and as near its old place as that allows. A window of no
// width or height (a damaged value) takes DefaultSize's.
WindowRect FitIntoWorkArea(const WindowRect& window, const WindowRect& workArea);
