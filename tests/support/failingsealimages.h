// The test side of the seal image seam: the memory device contexts and
// images of vertical seals are made as GDI makes them, counted, until a test
// asks for the n-th image to fail.
#pragma once

// The n-th image from now (1 = the next) is not made, as CreateDIBSection
// fails without the memory for it.
void FailSealImageAt(int n);
void AllowAllSealImages();
// Since the last AllowAllSealImages: the images made, and the images and
// memory device contexts made and not yet deleted.
int SealImagesMade();
int SealImageObjectsLeft();
