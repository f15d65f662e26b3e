// Printer enumeration for tests, replacing printing/printerenum.cpp at link
// time.
#include "support/fakeprinterenum.h"

#include "common/moduleentry.h"
#include "support/seamreset.h"

namespace {
EnumPrintersFunction replacement;  // null: the spooler's own
}

void ReplacePrinterEnumeration(EnumPrintersFunction enumeration) { replacement = enumeration; }
const SeamResetEntry reset([] { ReplacePrinterEnumeration(nullptr); });

EnumPrintersFunction PrinterEnumeration(HMODULE spooler)
{
    if (replacement != nullptr)
        return replacement;
    return ModuleEntry<EnumPrintersFunction>(spooler, "EnumPrintersA");
}
