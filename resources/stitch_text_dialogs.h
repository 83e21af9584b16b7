// The dialogs of stitched text, TrueType text and stitch fonts: Text (273),
// True Type Text (173), Text Style (280), Convert True Type Font (281), Create
// Cross Stitch Font (272), Font Attributes (274), Alter Character Size (276),
// Font Selector (433).
#pragma once

void RegisterStitchTextDialogTemplates();
