#include "document/save_command_kinds.h"

#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"

BOOL RefuseOtherDocumentKind(const CTavelDoc* document, SaveCommandKind command)
{
    const SaveCommandKind kind = document->IsTemplate()      ? SaveCommandKind::Template
                                 : document->IsStitchFont() ? SaveCommandKind::Font
                                                            : SaveCommandKind::Design;
    if (kind == command)
        return FALSE;
    // The kind a document is, and the menu that saves it, when the command
    // is another's; else what the command's own kind is not.
    if (kind == SaveCommandKind::Template)
        ShowError("Incorrect Design Type\nThe current design is a template\nUse the template menu to save the design");
    else if (kind == SaveCommandKind::Font)
        ShowError("Incorrect Design Type\nThe current design is a font\nUse the text menu to save the design");
    else if (command == SaveCommandKind::Template)
        ShowError("Incorrect Design Type\nThe current design is not a template\nUse the file menu to save the design");
    else
        ShowError("Incorrect Design Type\nThe current design is not a font\nUse the file menu to save the design");
    return TRUE;
}
