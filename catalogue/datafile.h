// The data file KORVELT.DAT beside the executable: a headerless sequence of
// scrambled 616-byte records. Both operations set ErrorKind on failure.
#pragma once

bool LoadCatalogue();
bool SaveCatalogue();
