// The dialog templates of picture import and the backdrop.
#pragma once

void RegisterImageDialogTemplates();
