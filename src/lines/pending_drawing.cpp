#include "lines/pending_drawing.h"

int CTavelView::GetCellWidth() const { return 1; }
int CTavelView::HalfCellToPixelX(int) const { return 0; }
int CTavelView::HalfCellToPixelY(int) const { return 0; }
int CTavelView::PixelToHalfCellX(int) const { return 0; }
int CTavelView::PixelToHalfCellY(int) const { return 0; }
CDoublePoint* CTavelView::PixelToDesignPoint(CDoublePoint* out, const CShortPoint&) const { return out; }
CShortPoint* CTavelView::DesignPointToPixel(CShortPoint* out, const CDoublePoint&) const { return out; }

CTavelView* GetActiveView() { return nullptr; }

CViewDrawScope::CViewDrawScope() {}
CViewDrawScope::~CViewDrawScope() {}

void DrawLine(const CLineSegment&) {}
void EraseLine(const CLineSegment&) {}
int GetLinePixelWidth(int, int) { return 1; }

void RegisterLineWithActiveDesign(const CLineSegment&) {}
