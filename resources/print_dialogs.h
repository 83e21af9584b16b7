// The print dialog of designs printed from the view (1538, pages typed as
// a list) and the print preview bars: 4456 of the view, 4492, 4493, 4494
// and 4779 of the printer, bitmap, EPS and PDF destinations, 4763 of
// garments.
#pragma once

void RegisterPrintDialogTemplates();
