// Templates of the dialogs that add annotations to a design.
#pragma once

void RegisterAnnotationDialogTemplates();
