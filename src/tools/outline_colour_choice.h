// The outline colour choice of the "All Colours" dialog: 0 "Current
// Colour" draws every outline in the current thread colour, non-zero
// "Cross Stitch Colour" each border in the colours of the stitches beside
// it. 0 until the dialog is first confirmed; not saved.
#pragma once

int GetOutlineColourChoice();
void SetOutlineColourChoice(int choice);
