// The test side of the page-call seam: pages start and end as GDI does until
// a test asks for the n-th start or end to fail.
#pragma once

// The n-th StartPage from now (1 = the next) fails without starting a page.
void FailPageStartAt(int n);
// The n-th EndPage from now ends its page but answers SP_ERROR.
void FailPageEndAt(int n);
void AllowAllPages();
// Pages started since the last AllowAllPages (failed starts not counted).
int PagesStarted();
