#pragma once

// The design database's dialogs: Browse (4740, and 4778 for stitch fonts),
// Matches Found (337), Search Database (338) and Setup Field Names (360).
void RegisterDatabaseDialogTemplates();
