// The main frame's commands of page-layout documents: pages, area tools,
// the clipboard, alignment, order and properties, each with its undo
// label; and the rules that enable them. Also the view's paint of the
// current page and the printed page of a layout.
#pragma once

#include "platform/base/windows_types.h"

class CCmdUI;
class CDC;
class COutputDevice;
class CTavelView;

// TRUE when the active document is a page layout and the command is one of
// its own, which has then run.
BOOL RunPageLayoutCommand(int id);
// TRUE when the command's state was set for a page-layout document.
BOOL UpdatePageLayoutCommand(CCmdUI* item);

// The view's paint of a layout document: the current page with its frame
// at the view's zoom and scroll position, through the area cache.
void PaintLayoutPage(CTavelView* view, CDC* dc);
// Draws printed page number page (from 1) of the active layout document.
void RenderLayoutPrintPage(COutputDevice* device, int page, double scale);
