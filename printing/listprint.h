// The catalogue list printout on the default printer.
#pragma once

void PrintCatalogueList();
