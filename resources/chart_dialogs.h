// The dialog templates of the thread chart dialogs and the strands bar.
#pragma once

void RegisterChartDialogTemplates();
