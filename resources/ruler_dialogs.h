// Templates of the Guide Position and Ruler Settings dialogs.
#pragma once

void RegisterRulerDialogTemplates();
