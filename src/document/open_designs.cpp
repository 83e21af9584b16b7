/*
 * Gathers the open designs by walking the framework's document templates and each template's
 * documents. The lists hold plain pointers and own nothing.
 */
#include "document/open_designs.h"

#include "document/tavel_doc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"

std::vector<CTavelDoc*> DesignsOf(CDocTemplate* docTemplate)
{
    std::vector<CTavelDoc*> designs;
    if (!docTemplate)
        return designs;
    POSITION position = docTemplate->GetFirstDocPosition();
    // GetNextDoc moves the position on and makes it null after the last document, which ends the
    // loop; the cast passes over documents of other classes.
    while (position)
        if (auto* design = dynamic_cast<CTavelDoc*>(docTemplate->GetNextDoc(position)))
            designs.push_back(design);
    return designs;
}

std::vector<CTavelDoc*> OpenDesigns()
{
    std::vector<CTavelDoc*> designs;
    CWinApp* app = AfxGetApp();
    if (!app)
        return designs;
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates) {
        const std::vector<CTavelDoc*> ofTemplate = DesignsOf(app->GetNextDocTemplate(templates));
        designs.insert(designs.end(), ofTemplate.begin(), ofTemplate.end());
    }
    return designs;
}
