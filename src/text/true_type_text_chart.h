// CTrueTypeTextChart: a TrueType text placed as an item (type id 348). It
// keeps its own copy of the settings that made it, so that it can be
// edited again and so that resizing it renders the text anew at a fitting
// point size instead of stretching the stitches.
#pragma once

#include "chart/chart_item.h"
#include "text/true_type_text.h"

constexpr int TRUETYPE_TEXT_TAG_SETTINGS = 540;

class CTrueTypeTextChart : public CPlacedChart {
public:
    // The reading constructor: a copy of the current settings.
    CTrueTypeTextChart();
    // The placing constructor: a copy of the chart (the floating copy) and
    // of the current settings.
    explicit CTrueTypeTextChart(CChart& chart);

    CPlacedChart* Clone() override;
    int GetTypeId() override { return ITEM_TYPE_TRUETYPE_TEXT; }
    BOOL Save(CStream* stream) override;
    BOOL Load(CStream* stream) override;
    BOOL IsText() override { return TRUE; }
    // The True Type Text dialog on this object.
    void Edit() override;
    // Renders the text anew at the point size that fits width x height.
    void ScaleTo(int width, int height) override;

    const CTrueTypeTextSettings& GetSettings() const { return m_settings; }
    void SetSettings(const CTrueTypeTextSettings& settings) { m_settings = settings; }
    // The colour of the first stitch, or of the first line stitch when
    // there are lines; the current thread colour when nothing is stitched.
    int GetFirstColour();
    // Every colour but 0 becomes colour.
    void SetAllColours(int colour);
    // The new design becomes the content, turned and scaled as before.
    void ReplaceContent(const CDesign& design);

private:
    CTrueTypeTextSettings m_settings;
};
