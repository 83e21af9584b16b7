// The accessors of the section "Program Settings": one getter and one
// setter per key, named after the key. Where a getter answers for the
// active design's type, or keeps its first value for the whole run, the
// line says so.
#pragma once

#include "platform/base/cstring.h"

// Display and view.
int GetDisplayGrid();                   void SetDisplayGrid(int value);
int GetDisplayJumps();                  void SetDisplayJumps(int value);
// 1 for Long Stitch designs whatever is stored.
int GetAlternateGridSetting();          void SetAlternateGridSetting(int value);
int GetGridSpacing();                   void SetGridSpacing(int value);
int GetSmoothScrolling();               void SetSmoothScrolling(int value);
int GetPaletteType();                   void SetPaletteType(int value);
int GetPaletteWidth();                  void SetPaletteWidth(int value);
int GetUseOldShowHideColour();
int GetShowTrueThreadWidth();           void SetShowTrueThreadWidth(int value);
int GetUseOldStitchLines();             void SetUseOldStitchLines(int value);
int GetQuickRedrawMode();               void SetQuickRedrawMode(int value);
int GetBackgroundJumps();               void SetBackgroundJumps(int value);    // read once
int GetShowCopyEcho();                  void SetShowCopyEcho(int value);       // read once
int GetRulerMeasurements();             void SetRulerMeasurements(int value);
int GetRulerShowRuler();                void SetRulerShowRuler(int value);
int GetRulerShowCentre();               void SetRulerShowCentre(int value);
int GetRulerShowGuides();               void SetRulerShowGuides(int value);
int GetRulerSnap();                     void SetRulerSnap(int value);
int GetFrenchKnotSize();                void SetFrenchKnotSize(int value);     // read once
int GetGimpSize();                      void SetGimpSize(int value);
int GetFullSymbolSize();                void SetFullSymbolSize(int value);
int GetPartSymbolSize();                void SetPartSymbolSize(int value);
int GetFKSymbolSize();                  void SetFKSymbolSize(int value);
int GetMetric();                        void SetMetric(int value);
// The value of "Metric" for lace and torchon lace designs.
int GetStitchCountsAreMetric();         void SetStitchCountsAreMetric(int value);
// "OffsetHardanger" for Hardanger designs (128), "OffsetNeedlepoint" for
// Needlepoint (16), 0 for any other type; each read once.
int GetStitchOffset(int designType);
int GetBrowserPreviewSize();            void SetBrowserPreviewSize(int value);
int GetResetFileBrowser();              void SetResetFileBrowser(int value);
int GetUseNormalFonts();

// Printing.
int GetPrintPagesAcross();
int GetPrintSeparateThreeQuarter();     // read once
int GetPrintBoxesAsLines();             // read once
int GetUsePrintWizard();                void SetUsePrintWizard(int value);
int GetAlternatePrintingMethod();       void SetAlternatePrintingMethod(int value);
int GetUseOldPrint();
int GetFineAdjustPrintScale();
int GetMaxLayoutScreenSize();

// Editing and tools.
int GetCopyCrossStitch();               void SetCopyCrossStitch(int value);
void ToggleCopyCrossStitch();
// 1 for torchon lace designs whatever is stored.
int GetCopyBackStitch();                void SetCopyBackStitch(int value);
void ToggleCopyBackStitch();
int GetReplaceBackStitch();             void SetReplaceBackStitch(int value);
int GetCopyAnnotations();               void SetCopyAnnotations(int value);
// 0 for template kinds, the thread organiser and page layouts; else read
// once.
int GetUseObjects();                    void SetUseObjects(int value);
// 0 for the same design types as GetUseObjects.
int GetShowObjectBorderOnlyWhenEditing(); void SetShowObjectBorderOnlyWhenEditing(int value);
int GetMaxObjects();                    void SetMaxObjects(int value);
int GetSprayBrushSize();                void SetSprayBrushSize(int value);     // read once
int GetRandomiseBrushSize();            void SetRandomiseBrushSize(int value);
int GetMergeAreaBrushSize();            void SetMergeAreaBrushSize(int value);
int GetTallyWidth();                    void SetTallyWidth(int value);
int GetTallyHeight();                   void SetTallyHeight(int value);
int GetSpaceAlongArc();                 void SetSpaceAlongArc(int value);
int GetMaxBSLength();                   void SetMaxBSLength(int value);
double GetBSRepeatLength();             void SetBSRepeatLength(double value);
int GetAutoSplitBackstitch();           void SetAutoSplitBackstitch(int value);
int GetNewPatternWidth();               void SetNewPatternWidth(int value);
int GetNewPatternHeight();              void SetNewPatternHeight(int value);
CString GetEnlargeTTSymbol();           void SetEnlargeTTSymbol(const char* value);

// Files, import, reminders and defaults.
CString GetDefaultSymbolFile();         void SetDefaultSymbolFile(const char* value);
CString GetPaletteFile();               void SetPaletteFile(const char* value);
CString GetLastPath();                  void SetLastPath(const char* value);
int GetCompressionLevel();
int GetMotifFromLibrary();              void SetMotifFromLibrary(int value);
int GetBorderFromLibrary();             void SetBorderFromLibrary(int value);
int GetBrowseFiles();
int GetBrowseMotifs();                  void SetBrowseMotifs(int value);
int GetBrowseBorders();                 void SetBrowseBorders(int value);
int GetUseImportWizard();               void SetUseImportWizard(int value);
int GetScanningMethod();                void SetScanningMethod(int value);
int GetImportStitchType();              void SetImportStitchType(int value);
CString GetImportStitchDescription();   void SetImportStitchDescription(const char* value);
// The key is "Import" and the name without white space, "/" written as
// "up" and "\" as "down".
CString GetImportStitchMapping(const char* name);
void SetImportStitchMapping(const char* name, const char* value);
int GetImportAreaBrushSize();           void SetImportAreaBrushSize(int value);
int GetPartialBrushSize();              void SetPartialBrushSize(int value);
int GetImportAreaPreviewMode();         void SetImportAreaPreviewMode(int value);
void SetZoomType(int value);
int GetDontDisplayControl1();           void SetDontDisplayControl1(int value);
void SetDontDisplayControl2(int value);
int GetEnableAutoBackup();              void SetEnableAutoBackup(int value);   // read once
int GetRemindSaveOn();                  void SetRemindSaveOn(int value);
int GetRemindSaveMinutes();             void SetRemindSaveMinutes(int value);
CString GetDefaultDesigner();           void SetDefaultDesigner(const char* value);
CString GetDefaultCopyright();          void SetDefaultCopyright(const char* value);
CString GetDefaultNotes();              void SetDefaultNotes(const char* value);
int GetChartOrder();                    void SetChartOrder(int value);
int GetHasSetChartPreference();         void SetHasSetChartPreference(int value);
int GetWarnEditKnitEmbeddedDoc();       void SetWarnEditKnitEmbeddedDoc(int value);
int GetDefaultMachineFormat();          void SetDefaultMachineFormat(int value);

// Forgets the values the read-once accessors keep, so that the next call
// reads the file again; for tests.
void ResetReadOnceSettings();
