// Copy, cut and paste of designs through the desktop's clipboard: the
// program's own design data (a 32-bit byte count and the design's saved
// form), pictures (CF_DIB, CF_BITMAP) turned into stitches, and plain text.
// Every operation opens the clipboard with the main window as owner and
// closes it before it returns.
#pragma once

#include "platform/base/windows_types.h"

class CDesign;
class CDoublePoint;
class CLayoutPage;
class CStringArray;
class CTextPageArea;

// The private formats, registered once per run.
void RegisterClipboardFormats();
UINT GetDesignClipboardFormat();

// The clipboard holds design data, a DIB or a bitmap.
BOOL CanPasteDesign();

// Copies (or cuts) the cells between the view pixels of the active view to
// the clipboard as design data and, outside lace designs, as a screen
// picture; then reloads the floating copy from the clipboard. A copy lifted
// by a move (the source is cut when it is put down) takes no lines of hidden
// and fixed layers: the cut leaves them, so carrying them would double them.
BOOL CopyAreaToClipboard(int x1, int y1, int x2, int y2, BOOL cut, BOOL freehand, BOOL moved = FALSE);
// The same between two design points (torchon lace, bobbin lace and bead
// designs); outside lace designs a one-pixel-per-cell picture and a DIB go
// along. p1 and p2 come back unchanged. A copy lifted by a move takes no
// lines of hidden and fixed kinds, as above.
BOOL CopyPointAreaToClipboard(CDoublePoint* p1, CDoublePoint* p2, int x1, int y1, int x2, int y2, BOOL cut,
                              BOOL freehand, BOOL keepPosition, BOOL moved = FALSE);
// Empties the clipboard and puts the design on it as design data.
BOOL CopyDesignToClipboard(CDesign* design);
// Fills target from the design data on the clipboard (its objects merged
// into its cells unless keepObjects), else, outside lace designs, from a
// picture converted to stitches. FALSE when nothing usable is there.
BOOL PasteFromClipboard(CDesign* target, BOOL keepObjects);
// Replaces the floating copy by a new design read from the clipboard; with
// nothing to read the floating copy is gone and the answer FALSE.
BOOL LoadFloatingCopyFromClipboard(BOOL centre);
// The lines as text, each ending in CR LF.
void CopyTextLinesToClipboard(const CStringArray& lines);

// The clipboard holds a text area or plain text.
BOOL CanPasteTextArea();
// Empties the clipboard and puts the page text area on it in the private
// text-area format and as plain text.
BOOL PutTextAreaOnClipboard(CTextPageArea* pageArea);
// A new page text area from the private format, else from plain text (each
// line break starting a paragraph); null when neither is there. The caller
// deletes it.
CTextPageArea* GetTextAreaFromClipboard();

// Empties the clipboard and puts the page (the areas copied from a layout
// page) on it in the private page-area format.
BOOL CopyPageAreaToClipboard(CLayoutPage* page);
// A new page for the active document read from the private page-area
// format; null when it is not there. The caller deletes it.
CLayoutPage* PastePageAreaFromClipboard();
// The clipboard holds page areas; a text area or plain text.
BOOL ClipboardHasPageArea();

// One pixel of a DIB row: the colour index for 1, 4 and 8 bits, the colour
// (red + green * 256 + blue * 65536) for 24 bits, 0 for other depths. The
// caller keeps x and row inside the bitmap.
int GetDibPixel(const BYTE* bits, int x, int row, int stride, int bitCount);
