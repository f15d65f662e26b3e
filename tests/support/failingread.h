// The test side of the data file's read seam: every read goes to the file
// until a test asks the reader to fail.
#pragma once

// The next `successes` reads succeed, then every one fails (reading nothing)
// until AllowAllReads(). Pass 0 to fail the very next one.
void FailReadsAfter(int successes);
void AllowAllReads();
