// The lines of a document's fixed, shown layers brought back among its
// visible lines for the time of one operation that reads the design's
// stitches, and parked again when it ends.
#pragma once

#include "document/tavel_doc.h"

class CFixedLayerLinesBack {
public:
    explicit CFixedLayerLinesBack(CTavelDoc* document) : m_document(document)
    {
        if (m_document)
            m_document->ApplyFixedLayers(TRUE);
    }
    ~CFixedLayerLinesBack()
    {
        if (m_document)
            m_document->ApplyFixedLayers(FALSE);
    }
    CFixedLayerLinesBack(const CFixedLayerLinesBack&) = delete;
    CFixedLayerLinesBack& operator=(const CFixedLayerLinesBack&) = delete;

private:
    CTavelDoc* m_document;
};
