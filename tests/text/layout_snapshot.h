// Every laid-out place of a page text area in one list: each area's top,
// each cell's box and each paragraph's top and each character's box, so
// that two layouts of the same text compare as a whole.
#pragma once

#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"

#include <vector>

inline std::vector<int> LayoutSnapshot(const CTextPageArea& page)
{
    std::vector<int> values;
    for (int a = 0; a < page.GetAreaCount(); a++) {
        const CTextArea* area = page.GetTextArea(a);
        values.push_back(area->GetTop());
        for (int c = 0; c < area->GetCellCount(); c++) {
            const CTextCell* cell = area->GetCell(c);
            values.insert(values.end(), {cell->x, cell->y, cell->width, cell->height});
            for (int p = 0; p < cell->GetParagraphCount(); p++) {
                const CTextParagraph* paragraph = cell->GetParagraph(p);
                values.insert(values.end(), {paragraph->GetTop(), paragraph->GetHeight()});
                for (int i = 0; i < paragraph->GetCharCount(); i++) {
                    const CTextChar* ch = paragraph->GetChar(i);
                    values.insert(values.end(), {ch->x, ch->y, ch->width, ch->height, ch->raise});
                }
            }
        }
    }
    return values;
}
