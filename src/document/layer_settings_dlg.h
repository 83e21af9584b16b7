// Layers (4495): for each of the design's 16 layers whether it is shown,
// whether it is fixed, and the colour its stitches are shown in.
#pragma once

#include "foundation/base_dialog.h"

class CLayerSettingsDlg : public CHelpDialog {
public:
    explicit CLayerSettingsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    static constexpr int kLayers = 16;
    void ChooseColour(int layer);
    // The combo's entry of the layer colour: the last named colour equal
    // to it, else "User Defined".
    void SelectColourEntry(int layer);
    void RedrawButton(int layer);
    void DrawButton(const DRAWITEMSTRUCT* item);

    int m_displayed[kLayers] = {};
    int m_fixed[kLayers] = {};
    COLORREF m_colours[kLayers] = {};
};
