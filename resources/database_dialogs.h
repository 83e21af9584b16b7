#pragma once

// The design database's dialogs: Browse (4740, and 4778 for stitch fonts),
// Matches Found (337), Search Database (338), Setup Field Names (360), the
// browser window (4741) and Batch Process (359).
void RegisterDatabaseDialogTemplates();
