// The thread usage dialogs: Show (166) with Settings (157, 413 for long
// stitch, 4760 for knitting) and Output Settings (446), Thread Lengths
// (370), Thread Quantities Report (405), Create Threads Table (369), Edit
// Thread Stock (365) and Book Out Threads (362).
#pragma once

void RegisterThreadUsageDialogTemplates();
