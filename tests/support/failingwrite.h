// The test side of the data file's write seam: every record write goes to the
// file until a test asks the writer to fail.
#pragma once

// The next `successes` record writes succeed, then every one fails (writing
// nothing) until AllowAllWrites(). Pass 0 to fail the very next one.
void FailWritesAfter(int successes);
void AllowAllWrites();
