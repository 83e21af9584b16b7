// The thread usage dialogs: Show (166), so far its Lengths button and
// Close, and Thread Lengths (370).
#pragma once

void RegisterThreadUsageDialogTemplates();
