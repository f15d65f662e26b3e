// The settings table against the current user's registry: read once at start,
// written once at the end of the run. Neither reports anything: a key that
// cannot be opened skips its row, a value that cannot be read leaves its
// variable as it was.
#pragma once

// Start-up step: reads every stored value over its variable's default, then
// counts the start in LoadExe. Creates the keys it reads from. Always 1.
int ReadSettings();
// Stores every variable of the table, each with its row's type and size.
void WriteSettings();
