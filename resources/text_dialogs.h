// The formatted text dialogs: Text Area (334), Paragraph Style (346),
// Table Properties (347), Create Table (348) and Cell Style (349).
#pragma once

void RegisterTextDialogTemplates();
