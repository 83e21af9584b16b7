// The annotation set on the view and on output devices: drawing in the
// fixed order, and the edit tool's highlight, edit and delete at a pixel.
#include "lines/annotation_set.h"

#include "chart/design.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

// The pixel as design coordinates in tenths of a cell.
bool PixelToDesign(int x, int y, double& dx, double& dy)
{
    // Without an active view there is no scale to convert with; dx and dy then stay unset, so
    // callers must return before using them.
    CTavelView* view = GetActiveView();
    if (!view)
        return false;
    // The view answers in whole tenths, so 237 becomes 23.7 cells. The fraction matters to hit
    // tests because arrow ends can lie on half cells.
    dx = view->PixelToUnitsX(x, 10) / 10.0;
    dy = view->PixelToUnitsY(y, 10) / 10.0;
    return true;
}

// Returns the earliest element hit in array order, or null. The array keeps ownership, so the
// pointer is good only until that element is deleted.
template <class T>
T* FirstHit(const std::vector<std::unique_ptr<T>>& array, double x, double y)
{
    for (const auto& a : array)
        if (a->HitTest(x, y))
            return a.get();
    return nullptr;
}

} // namespace

void CAnnotationSet::DrawAnnotations(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                                     int originRow)
{
    for (const auto& area : m_areas)
        area->Draw(device, cellWidth, cellHeight, originColumn, originRow);

    // A negative factor means "not fitted yet". Factors left from an earlier draw belong to
    // another device or cell size, and the loop below would skip any text that still had one.
    for (auto& text : m_texts)
        text->SetFitFactor(-1.0);
    for (size_t i = 0; i < m_texts.size(); i++) {
        CTextAnnotation& text = *m_texts[i];
        if (!text.IsAutoSize() || text.GetFitFactor() >= 0)
            continue;
        // Group 0 is no quick key, so such a text is sized on its own.
        if (text.GetGroup() == 0) {
            text.SetFitFactor(text.ComputeFitFactor(device, cellWidth, cellHeight, originColumn, originRow));
            continue;
        }
        // One size for the whole quick key: its tightest fit.
        auto sameKey = [&](const CTextAnnotation& other) {
            return other.IsAutoSize() && other.GetGroup() == text.GetGroup();
        };
        // Fits of 0.8, 0.5 and 0.9 in one key give 0.5 to all three texts. Looking only past i is
        // enough: an earlier auto-sized text of this key would already have given this one its
        // factor.
        double tightest = text.ComputeFitFactor(device, cellWidth, cellHeight, originColumn, originRow);
        for (size_t j = i + 1; j < m_texts.size(); j++)
            if (sameKey(*m_texts[j]))
                tightest = std::min(tightest,
                                    m_texts[j]->ComputeFitFactor(device, cellWidth, cellHeight, originColumn, originRow));
        // Starting at i includes the text itself; the others are skipped when the outer loop
        // reaches them.
        for (size_t j = i; j < m_texts.size(); j++)
            if (sameKey(*m_texts[j]))
                m_texts[j]->SetFitFactor(tightest);
    }

    for (const auto& text : m_texts)
        text->Draw(device, cellWidth, cellHeight, originColumn, originRow);
    for (const auto& arrow : m_arrows)
        arrow->Draw(device, cellWidth, cellHeight, originColumn, originRow);
    for (const auto& symbol : m_symbols)
        symbol->Draw(device, cellWidth, cellHeight, originColumn, originRow);
}

void CAnnotationSet::DrawOutsideTexts(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                                      int originRow)
{
    for (const auto& text : m_outsideTexts)
        text->Draw(device, cellWidth, cellHeight, originColumn, originRow);
}

void CAnnotationSet::HighlightAt(int x, int y) const
{
    double dx, dy;
    if (!PixelToDesign(x, y, dx, dy))
        return;
    if (const CAnnotation* hit = FindAt(dx, dy))
        hit->DrawHighlight();
}

// FindAt returns a const base pointer, so the search is repeated here kind by kind to get one that
// can be edited. The branches must keep FindAt's order, or the annotation edited would differ from
// the one highlighted.
void CAnnotationSet::EditAt(int x, int y)
{
    double dx, dy;
    if (!PixelToDesign(x, y, dx, dy))
        return;
    if (CTextAnnotation* text = FirstHit(m_texts, dx, dy)) {
        text->Edit();
    } else if (COutsideTextAnnotation* outside = FirstHit(m_outsideTexts, dx, dy)) {
        outside->Edit();
        // Runs however the edit ended, since the result of Edit is not looked at.
        LayoutAllOutsideTexts();
    } else if (CArrowAnnotation* arrow = FirstHit(m_arrows, dx, dy)) {
        arrow->Edit();
    } else if (CSymbolAnnotation* symbol = FirstHit(m_symbols, dx, dy)) {
        symbol->Edit();
    } else if (CAreaAnnotation* area = FirstHit(m_areas, dx, dy)) {
        area->Edit();
    }
}

void CAnnotationSet::DeleteAt(int x, int y)
{
    double dx, dy;
    if (!PixelToDesign(x, y, dx, dy))
        return;
    // The redraw is requested only after a real deletion; a miss or a declined question leaves the
    // view alone.
    if (DeleteAtPoint(dx, dy))
        RequestViewRedraw();
}

void CAnnotationSet::MergeIntoActiveDesign(const CAnnotationSet& other, double dx, double dy)
{
    CDesign* design = GetActiveDesign();
    // Merging a set into itself would walk the arrays it appends to.
    if (design && &design->GetAnnotations() != &other)
        design->GetAnnotations().Merge(other, dx, dy);
}
