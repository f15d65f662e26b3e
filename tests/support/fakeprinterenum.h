// The test side of the printer enumeration seam: discovery asks the spooler's
// own EnumPrintersA until a test puts another enumeration in its place.
#pragma once

#include "printing/printerenum.h"

// Discovery calls `enumeration` from now on; null gives it the spooler's own
// again. Set it before discovery starts: the worker reads it as it runs.
void ReplacePrinterEnumeration(EnumPrintersFunction enumeration);
