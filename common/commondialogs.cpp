// Loading comdlg32 on first use.
#include "common/commondialogs.h"

namespace {

// Loaded once and kept for the rest of the run; null until then, and again
// after a load that failed, so the next use tries once more.
HMODULE commonDialogs;

}  // namespace

HMODULE CommonDialogsModule()
{
    if (commonDialogs == nullptr)
        commonDialogs = LoadLibraryA("comdlg32.dll");
    return commonDialogs;
}
