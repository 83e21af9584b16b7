// Templates of the document's dialogs: the template commands (142, 148,
// 155, 407), New Design (150, 151, 183, 271, 330, 4517), Change Design
// Type (408) and the fabric counts (210, 295).
#pragma once

void RegisterDocumentDialogTemplates();
