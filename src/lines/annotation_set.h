// CAnnotationSet: all annotations of one chart, one owned array per kind
// (texts, outside texts, arrows, symbols, areas; the order in which they
// are searched and drawn). It saves and loads them, lays out the outside
// texts in bands beside the design, finds and deletes the annotation at a
// point, and offers the copy, merge, move, crop and bounds operations of
// the chart.
#pragma once

#include "lines/area_annotation.h"
#include "lines/arrow_annotation.h"
#include "lines/outside_text_annotation.h"
#include "lines/symbol_annotation.h"
#include "lines/text_annotation.h"

#include <memory>
#include <vector>

constexpr int ANNOTATION_SET_CHUNK_TEXTS = 1765;
constexpr int ANNOTATION_SET_CHUNK_ARROWS = 1766;
constexpr int ANNOTATION_SET_CHUNK_OUTSIDE_TEXTS = 1767;
constexpr int ANNOTATION_SET_CHUNK_SYMBOLS = 1768;
constexpr int ANNOTATION_SET_CHUNK_AREAS = 1769;

class CAnnotationSet {
public:
    CAnnotationSet() = default;
    // Forgets its annotations wherever a redefine drag remembers them.
    ~CAnnotationSet();
    CAnnotationSet(const CAnnotationSet&) = delete;
    CAnnotationSet& operator=(const CAnnotationSet&) = delete;

    void DeleteAll();
    // Empties the target and gives it a copy of every annotation.
    void CopyTo(CAnnotationSet& target) const;
    // Empties this set and copies the source's annotations inside the
    // rectangle, moved so that its corner becomes the origin; with remove
    // set they leave the source.
    void ExtractInRect(CAnnotationSet& source, double left, double top, double right, double bottom, BOOL remove);
    void CopyInRect(const CAnnotationSet& source, double left, double top, double right, double bottom);
    // Adds moved copies of every annotation of other.
    void Merge(const CAnnotationSet& other, double dx, double dy);

    void AddText(const CTextAnnotation& annotation);
    void AddOutsideText(const COutsideTextAnnotation& annotation);
    void AddArrow(const CArrowAnnotation& annotation);
    void AddSymbol(const CSymbolAnnotation& annotation);
    void AddArea(const CAreaAnnotation& annotation);
    // The annotation's values assigned to the element at index (nothing
    // for an index outside the array); outside texts are laid out again.
    void ReplaceText(int index, const CTextAnnotation& annotation);
    void ReplaceOutsideText(int index, const COutsideTextAnnotation& annotation);
    void ReplaceArrow(int index, const CArrowAnnotation& annotation);
    void ReplaceSymbol(int index, const CSymbolAnnotation& annotation);
    void ReplaceArea(int index, const CAreaAnnotation& annotation);

    // Null for an index outside the array.
    CTextAnnotation* GetText(int index) const;
    COutsideTextAnnotation* GetOutsideText(int index) const;
    CArrowAnnotation* GetArrow(int index) const;
    CSymbolAnnotation* GetSymbol(int index) const;
    CAreaAnnotation* GetArea(int index) const;
    int GetTextCount() const { return (int)m_texts.size(); }
    int GetOutsideTextCount() const { return (int)m_outsideTexts.size(); }
    int GetArrowCount() const { return (int)m_arrows.size(); }
    int GetSymbolCount() const { return (int)m_symbols.size(); }
    int GetAreaCount() const { return (int)m_areas.size(); }
    BOOL HasAny() const;

    // Quick keys: the next free group of the texts, whether any annotation
    // has a group, and deleting those that have one.
    int NextGroup() const;
    BOOL HasGrouped() const;
    void DeleteGrouped();

    // The first annotation hit at a design point, searched texts, outside
    // texts, arrows, symbols, areas; the pointer is null when none is hit.
    const CAnnotation* FindAt(double x, double y) const;
    // Asks, then deletes the first annotation hit at a design point and
    // marks the active document changed; FALSE when nothing was deleted.
    BOOL DeleteAtPoint(double x, double y);

    // Drawing: areas, then texts (auto-sized texts of one quick key share
    // the tightest fit), arrows and symbols; outside texts on their own.
    void DrawAnnotations(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow);
    void DrawOutsideTexts(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow);

    // At a pixel point of the active view: highlight, edit, or ask and
    // delete the first annotation hit.
    void HighlightAt(int x, int y) const;
    void EditAt(int x, int y);
    void DeleteAt(int x, int y);
    // Merges moved copies of other into the active design's set.
    static void MergeIntoActiveDesign(const CAnnotationSet& other, double dx, double dy);

    void LayoutOutsideTexts(int side);
    void LayoutAllOutsideTexts();
    int GetTopOutsideTextSpace() const;
    int GetBottomOutsideTextSpace() const;
    int GetOutsideTextSpace() const;

    // The frame outside texts lie against, shared by all sets; while it is
    // empty it is the active design's grid.
    static void SetOutsideTextFrame(int left, int top, int right, int bottom);
    static void ClearOutsideTextFrame();
    static int GetFrameLeft();
    static int GetFrameTop();
    static int GetFrameRight();
    static int GetFrameBottom();

    BOOL GetAnnotationBounds(int& left, int& top, int& right, int& bottom) const;
    void OffsetAll(double dx, double dy);
    BOOL AnyOutside(int left, int top, int right, int bottom) const;
    // Deletes every annotation but the outside texts that does not fit.
    void DeleteOutside(int left, int top, int right, int bottom);
    COLORREF GetSymbolBackground(const CSymbolAnnotation& symbol) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    std::vector<std::unique_ptr<CTextAnnotation>> m_texts;
    std::vector<std::unique_ptr<COutsideTextAnnotation>> m_outsideTexts;
    std::vector<std::unique_ptr<CArrowAnnotation>> m_arrows;
    std::vector<std::unique_ptr<CSymbolAnnotation>> m_symbols;
    std::vector<std::unique_ptr<CAreaAnnotation>> m_areas;
};
