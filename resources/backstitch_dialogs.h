// The dialog template of the backstitch conversion of pictures.
#pragma once

void RegisterBackstitchDialogTemplates();
