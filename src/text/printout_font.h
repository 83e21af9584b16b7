// The font dialogs: on a settings font, on a font definition with its
// colour, on a document's printout font and on a font description. Each
// returns TRUE on OK; Cancel changes nothing. The parent owns the dialog;
// without one the main window does.
#pragma once

#include "platform/base/windows_types.h"

class CDC;
class CFontDefinition;
class CFontDescription;
class CTavelDoc;
class CWnd;

// The settings font of section, written back on OK.
BOOL ChooseSettingsFont(const char* section, CWnd* parent);
// The definition and colour; the choice is also remembered in
// "PrintNotesFont".
BOOL ChooseDefinitionFont(CFontDefinition* definition, COLORREF* colour, CWnd* parent);
// The document's printout font and font colour; the document is marked
// changed.
BOOL ChoosePrintFont(CTavelDoc* document, CWnd* parent);
BOOL ChoosePrintoutFont(CTavelDoc* document, CWnd* parent);
// A font description at the resolution of the context (the parent's
// client context without one), pixels per point, mapping mode aside.
BOOL ChooseDescriptionFont(CFontDescription* description, CWnd* parent, CDC* dc = nullptr);
