// The test side of the node allocation seam: record nodes come from the heap
// until a test asks the allocator to fail.
#pragma once

// The next `successes` allocations succeed, then every one fails until
// AllowAllAllocations(). Pass 0 to fail the very next one.
void FailAllocationsAfter(int successes);
void AllowAllAllocations();
