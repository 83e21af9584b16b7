// The printout-font chooser: the font dialog on a document's printout
// font, in which the document's printed texts and annotations are drawn.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;
class CWnd;

// The font dialog starts from the document's printout font and font
// colour; on OK both are stored in the document (which is marked changed)
// and TRUE is returned. The parent owns the dialog; without one the main
// window does.
BOOL ChoosePrintoutFont(CTavelDoc* document, CWnd* parent);
