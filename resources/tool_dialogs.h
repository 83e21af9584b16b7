// The dialog templates of the drawing tools.
#pragma once

void RegisterToolDialogTemplates();
