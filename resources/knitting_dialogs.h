// Dialog templates of the garment designer.
#pragma once

void RegisterKnittingDialogTemplates();
