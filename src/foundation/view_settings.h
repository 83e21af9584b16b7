// The accessors of the settings that belong to the view, the toolbars and
// bars, the text tools and a few dialogs.
#pragma once

#include "platform/base/cstring.h"

// "Display Settings".
int GetDisplayTypeSetting();            void SetDisplayTypeSetting(int value);
int GetBSDisplayType();                 void SetBSDisplayType(int value);
int GetFabricTypeSetting();             void SetFabricTypeSetting(int value);
int GetLastValidFabric();               void SetLastValidFabric(int value);
// "Actions": the registration step reached at start-up.
int GetRefreshOLE();                    void SetRefreshOLE(int value);
// "DefaultDesign": the design type of a new design.
int GetDefaultDesignType();             void SetDefaultDesignType(int value);
// "PatternToolbar" and "MotifToolbar".
int GetMaxPatterns();                   void SetMaxPatterns(int value);
int GetShowPatternToolbar();            void SetShowPatternToolbar(int value);
int GetMaxMotifs();                     void SetMaxMotifs(int value);
int GetMotifToolbarAutoAdd();           void SetMotifToolbarAutoAdd(int value);
int GetShowMotifToolbar();              void SetShowMotifToolbar(int value);
// "MotifBorder".
int GetMotifBorderDistance();           void SetMotifBorderDistance(int value);
int GetMotifBorderAsObjects();          void SetMotifBorderAsObjects(int value);
// "TextEffect".
int GetTextEffect();                    void SetTextEffect(int value);
int GetTextEffectNumStripes();          void SetTextEffectNumStripes(int value);
int GetTextEffectDither();              void SetTextEffectDither(int value);
int GetTextEffectIndividualLines();     void SetTextEffectIndividualLines(int value);
// "CrossStitchText".
CString GetCrossStitchTextFont();       void SetCrossStitchTextFont(const char* value);
int GetCrossStitchTextModifyColours();  void SetCrossStitchTextModifyColours(int value);

// "ViewDesigns": the three keys are read and written together.
void GetViewDesignsSettings(int* tileDirection, int* fullView, int* showRulers);
void SetViewDesignsSettings(int tileDirection, int fullView, int showRulers);
// "ToDoList": each argument's incoming value is its default.
void GetToDoListColumnWidths(int* reminder, int* design, int* completed);
void SetToDoListColumnWidths(int reminder, int design, int completed);

// "ShowMessages", key "Message<id>": whether a message the user may switch
// off is still shown.
int GetShowMessage(int messageId);
void SetShowMessage(int messageId, int show);

// The stitch names of the stitch toolbar, per kind of design: section
// "HardangerStitches" for a Hardanger design, "CrochetStitches" for
// Crochet, else "NeedlepointToolbar"; key "Stitch<index>".
CString GetToolbarStitch(int index);
void SetToolbarStitch(int index, const char* stitchName);

// "Toolbars", key "Item<command id>" ("G" added for the buttons of the main
// toolbar): whether a toolbar button is shown. Ids 0 to 9999 are answered
// from memory after their first read.
int GetToolbarItemVisible(int commandId, BOOL mainToolbar);
void SetToolbarItemVisible(int commandId, BOOL mainToolbar, int visible);
// Forgets what the toolbar item table has learnt; for tests.
void ResetToolbarItemTable();

// Fixed answers callers ask like settings.
bool GetKnotsOnHalfCells();
bool GetPrintFabricTrueColour();
