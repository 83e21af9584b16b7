// The eleven pages of the Convert Wizard, in the order it shows them: Type
// of Image, Convert Area, Colour Match, Picture to Shaded Palette, Set
// Design Size, Backstitch, Number of Colours, Dither, Image Detail, Select
// Important Colours and Finish.
#pragma once

class DLGImportWizard;

void AddImportWizardPages(DLGImportWizard& wizard);
