// The dialogs of stitched text and stitch fonts: Text (273).
#pragma once

void RegisterStitchTextDialogTemplates();
