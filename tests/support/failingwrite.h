// The test side of the data file's write seam: every save's write goes to the
// file until a test asks the writer to fail, counted in records.
#pragma once

// The next `successes` records written succeed, then the write breaks off:
// the call that reaches the next record writes the records before it and
// fails, and every later one fails writing nothing, until AllowAllWrites().
// Pass 0 to fail the very next write before its first record.
void FailWritesAfter(int successes);
void AllowAllWrites();
