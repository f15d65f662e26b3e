// The program's registry keys under HKEY_CURRENT_USER, for tests that read
// and write them past the program's own code (support/registryvalue.h), with
// the program installed under its own base name, KORVELT.
#pragma once

#include <cstdint>

constexpr char VendorKeyPath[] = "Software\\Vantrel";
constexpr char AppKeyPath[] = "Software\\Vantrel\\KORVELT";
constexpr char WindowKeyPath[] = "Software\\Vantrel\\KORVELT\\Window";
constexpr char PrintKeyPath[] = "Software\\Vantrel\\KORVELT\\Print";
constexpr char SheetKeyPath[] = "Software\\Vantrel\\KORVELT\\Sheet";
constexpr char GridKeyPath[] = "Software\\Vantrel\\KORVELT\\SheetGrid";
constexpr char ScaleKeyPath[] = "Software\\Vantrel\\KORVELT\\SheetScale";
constexpr char CorrectionKeyPath[] = "Software\\Vantrel\\KORVELT\\PrinterCorrection";

// The stored LoadExe, the count of runs; 0 when it is missing or not four
// bytes long.
uint32_t StoredLoadExe();
// The values in the program's own, Window and Print keys together (each
// missing key counts -1).
int StoredValueCount();
