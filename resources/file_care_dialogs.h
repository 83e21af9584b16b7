#pragma once

// The design database's file-care dialogs: To Do List (357) and its Edit
// (358), Backup Files (451), Restore Files (452), Rename File (402), Batch
// Process (359) and the browser window (4741).
void RegisterFileCareDialogTemplates();
