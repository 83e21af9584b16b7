// The dialogs of stitched text and stitch fonts: Text (273), Create
// Cross Stitch Font (272), Font Attributes (274), Alter Character Size (276).
#pragma once

void RegisterStitchTextDialogTemplates();
