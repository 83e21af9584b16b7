// The thread usage dialogs: Show (166), Thread Lengths (370), Create
// Threads Table (369), Edit Thread Stock (365) and Book Out Threads (362).
#pragma once

void RegisterThreadUsageDialogTemplates();
