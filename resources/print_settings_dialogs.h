// The print settings dialogs: Print Settings (152, lace designs 296) with
// its menu 322, Tiling (206), the print borders (154 in centimetres, 212
// in inches), Design Information (143, 243 without the design area; 499
// for garments),
// Design Defaults (372), Chart Order (282), and the print option dialogs
// Printout Colour (208), Fonts (440), Numbering (228) and Advanced Stitch
// Display (442), Centre Marks (374), Grid/Line Settings (376), Key Layout
// (180), Fabric Count Display (353), Select Stitches (207), and the pages
// of the Print Wizard (377 to 400).
#pragma once

void RegisterPrintSettingsDialogTemplates();
