// CTrueTypeTextChart: a TrueType text placed as an item (type id 348). The
// settings that made it are kept as saved, so that they survive a round
// trip until the TrueType text editor reads them.
#pragma once

#include "chart/chart_item.h"

#include <vector>

constexpr int TRUETYPE_TEXT_TAG_SETTINGS = 540;

class CTrueTypeTextChart : public CPlacedChart {
public:
    CTrueTypeTextChart();

    CPlacedChart* Clone() override;
    int GetTypeId() override { return ITEM_TYPE_TRUETYPE_TEXT; }
    BOOL Save(CStream* stream) override;
    BOOL Load(CStream* stream) override;
    void Transform(int orientation, int scale, BOOL redraw) override;
    BOOL IsText() override { return TRUE; }

private:
    // The body of chunk 540 as read (the text settings' chunks).
    std::vector<BYTE> m_settings;
};
