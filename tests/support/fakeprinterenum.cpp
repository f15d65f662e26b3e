// Printer enumeration for tests, replacing printing/printerenum.cpp at link
// time.
#include "support/fakeprinterenum.h"

#include "common/moduleentry.h"

namespace {
EnumPrintersFunction replacement;  // null: the spooler's own
}

void ReplacePrinterEnumeration(EnumPrintersFunction enumeration) { replacement = enumeration; }

EnumPrintersFunction PrinterEnumeration(HMODULE spooler)
{
    if (replacement != nullptr)
        return replacement;
    return ModuleEntry<EnumPrintersFunction>(spooler, "EnumPrintersA");
}
