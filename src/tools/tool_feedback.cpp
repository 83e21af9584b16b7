#include "tools/tool_feedback.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/annotation_set.h"
#include "shell/info_bar.h"
#include "tools/current_tool.h"
#include "view/view_draw_scope.h"

namespace {

constexpr int kAnnotationHighlightGroup = 32;

BOOL g_shown = FALSE;
int g_lastX = -1;
int g_lastY = -1;
int g_promptX = -1;
int g_promptY = -1;
// Where the annotation highlight was drawn: hiding draws it there again,
// so the XOR figure goes exactly.
int g_highlightX = 0;
int g_highlightY = 0;

void DrawAnnotationHighlight(BOOL show, int x, int y)
{
    if (show) {
        g_highlightX = x;
        g_highlightY = y;
    }
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CDrawingSectionGuard section;
    CViewDrawScope scope;
    document->GetAnnotations().HighlightAt(g_highlightX, g_highlightY);
}

} // namespace

void DrawToolFeedback(BOOL show, int x, int y)
{
    // Showing twice or hiding twice draws nothing: the figures are XOR.
    show = show ? TRUE : FALSE;
    if (show == g_shown)
        return;
    g_shown = show;
    g_lastX = x;
    g_lastY = y;
    // The Edit Annotations tool's highlight is the one figure drawn so far.
    if (GetCurrentToolGroup() == kAnnotationHighlightGroup)
        DrawAnnotationHighlight(show, x, y);
}

void ToggleToolFeedback(BOOL show)
{
    DrawToolFeedback(show, g_lastX, g_lastY);
}

void UpdateToolPrompt(int state, int x, int y)
{
    if (x != -1 || y != -1) {
        g_promptX = x;
        g_promptY = y;
    }
    UpdateCursorInfo(state ? TRUE : FALSE, g_promptX, g_promptY);
}
