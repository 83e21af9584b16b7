// Which style choices go together: the items each style list offers for
// the current choices, which controls apply, and the collar width proposed
// when the collar changes. They depend only on the current texts of the
// lists, so the designer panel asks here and shows what it gets.
#pragma once

#include "platform/base/cstring.h"

#include <vector>

// The current text of each list (empty when a list has no selection).
struct GarmentStyleTexts {
    int garmentType = 0; // 0 Jumper, 1 Cardigan
    bool shoulderShaping = true;
    CString fit;
    CString bodyLength;
    CString neckline;
    CString frontJoin;
    CString frontBand;
    CString collar;
    CString sleeveStyle;
    CString sleeveLength;
    CString sleeveShape;
    CString hipPockets;
    CString breastPockets;
};

enum GarmentStyleList {
    kListBodyShape,
    kListHemStyle,
    kListSleeveStyle,
    kListSleeveLength,
    kListSleeveShape,
    kListSleeveHemStyle,
    kListNeckline,
    kListFrontJoin,
    kListFrontBand,
    kListCollar,
    kListHipPockets,
    kListBreastPockets,
    kListHipPocketStyle,
    kListBreastPocketStyle,
    kListType,
    kListFit,
    kListBodyLength,
};

// The items in the order they are added; the four pocket lists show them
// sorted.
std::vector<CString> GetGarmentStyleItems(GarmentStyleList list, const GarmentStyleTexts& texts);

struct GarmentStyleEnabling {
    bool sleeveShape = true;
    bool frontJoin = true;
    bool frontBand = true;
    bool buttonSpacing = true;
    bool hipPocketStyle = true;
    bool breastPocketStyle = true;
    bool raglanBeadEdging = true;
    bool frontOverlap = true;
    bool collarWidth = true;
};

GarmentStyleEnabling GetGarmentStyleEnabling(const GarmentStyleTexts& texts);

// The collar width in inches when the list shows newCollar while the style
// holds heldCollar; the current width when nothing else is proposed.
double ProposeCollarWidth(const CString& newCollar, const CString& heldCollar, double currentWidth, double bust);
