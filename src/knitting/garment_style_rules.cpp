/*
 * Turns the texts now chosen in the style lists into three answers: the items a list may offer,
 * the controls that apply and a proposed collar width. Nothing is kept between calls, so a result
 * depends on the arguments alone. The lists restrict one another (sleeve length looks at sleeve
 * style, sleeve shape at sleeve length), so an answer goes stale as soon as a choice changes.
 * Choices are matched by their exact text: a spelling changed in one place silently stops matching
 * in the others.
 */
#include "knitting/garment_style_rules.h"

#include <algorithm>
#include <initializer_list>

namespace {

// An empty text matches none of the names used here, so a list without a selection passes the
// negated tests.
bool IsOneOf(const CString& text, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (text == name)
            return true;
    }
    return false;
}

// Items are appended in the order they are to be shown. A jumper with a V-neck, for example, gets
// "Ribbed", "Flat band" and "Shawl collar".
std::vector<CString> CollarItems(const GarmentStyleTexts& t)
{
    std::vector<CString> items;
    const bool jumper = t.garmentType == 0;
    const CString& neck = t.neckline;
    // On a cardigan's V-neck the collar has to be of the same kind as the front band, so one item
    // at most is added here.
    if (neck == "V-neck" && !jumper) {
        if (IsOneOf(t.frontBand, {"Vertical rib", "Horizontal rib"}))
            items.push_back("Ribbed");
        else if (t.frontBand == "Flat band")
            items.push_back("Flat band");
        else if (t.frontBand == "Folded")
            items.push_back("Folded");
    } else if (!(neck == "Boat" && t.shoulderShaping)) {
        // A Boat neck with shaped shoulders never gets here and is left with "No band" alone;
        // without shaping it has the three bands as well.
        items.push_back("Ribbed");
        items.push_back("Flat band");
        if (!(neck == "Square" || (neck == "V-neck" && jumper)))
            items.push_back("Folded");
    }
    if (neck == "Boat")
        items.push_back("No band");
    if (neck == "Crew") {
        if (jumper) {
            items.push_back("Turtleneck");
            items.push_back("Cowl neck");
        }
        items.push_back("Cycle collar");
    }
    if (jumper && !IsOneOf(neck, {"Boat", "Front placket", "V-neck", "Square"}))
        items.push_back("Rolled edge");
    if (IsOneOf(neck, {"Crew", "Front placket"})) {
        for (const char* name : {"Ribbed split collar", "Flat split collar", "Ribbed pointed collar", "Flat pointed collar"})
            items.push_back(name);
    }
    // On a cardigan the shawl collar needs a V-neck with a horizontal rib band; the list is then
    // "Ribbed", "Shawl collar".
    if ((neck == "V-neck" && (jumper || t.frontBand == "Horizontal rib")) || (neck == "Square" && jumper))
        items.push_back("Shawl collar");
    return items;
}

std::vector<CString> Sorted(std::vector<CString> items)
{
    std::sort(items.begin(), items.end(), [](const CString& a, const CString& b) {
        // Compares by character code, not by the user's language, so the order is the same
        // everywhere: "Left pocket", "No pockets", "Right pocket", "Two pockets".
        return std::string((const char*)a) < std::string((const char*)b);
    });
    return items;
}

} // namespace

// The text held for the requested list itself is not looked at. After another choice changes, the
// held text may therefore be absent from the result, and the caller has to deal with that.
std::vector<CString> GetGarmentStyleItems(GarmentStyleList list, const GarmentStyleTexts& t)
{
    std::vector<CString> items;
    auto add = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            items.push_back(name);
    };
    const bool jumper = t.garmentType == 0;
    switch (list) {
    case kListType: add({"Jumper", "Cardigan"}); break;
    case kListFit: add({"Tight", "Close", "Classic", "Slightly oversize", "Oversize"}); break;
    case kListBodyLength: add({"Cropped", "Waist", "Below waist", "Hip", "Coat"}); break;
    case kListBodyShape: add({"Straight", "Fitted"}); break;
    case kListHemStyle: add({"No hem", "Ribbed", "Folded hem", "Flat hem"}); break;
    case kListSleeveStyle:
        add({"Drop", "Indented", "Shaped indented"});
        // One place in the list, two names: the three closer fits get "Set-in", other fits, an
        // empty one included, get "Shallow cap".
        add({IsOneOf(t.fit, {"Tight", "Close", "Classic"}) ? "Set-in" : "Shallow cap"});
        // Boat and Dolman exclude each other; the neckline list has the matching test, and the two
        // must stay in step.
        if (t.neckline != "Boat")
            add({"Raglan", "Dolman"});
        break;
    case kListSleeveLength:
        if (IsOneOf(t.sleeveStyle, {"Set-in", "Shallow cap", "Raglan"}))
            add({"Sleeveless"});
        if (!IsOneOf(t.sleeveStyle, {"Shaped indented", "Dolman"}))
            add({"Cap"});
        if (t.sleeveShape != "Batwing")
            add({"Short"});
        add({"Three quarter", "Full"});
        break;
    case kListSleeveShape:
        // Leaves the list empty for the two lengths at which GetGarmentStyleEnabling also switches
        // the sleeve shape off.
        if (IsOneOf(t.sleeveLength, {"Sleeveless", "Cap"}))
            break;
        add({"Tapered", "Straight"});
        if (IsOneOf(t.sleeveStyle, {"Dolman", "Drop"}))
            add({"Batwing"});
        if (t.sleeveStyle != "Dolman")
            add({"Flared"});
        break;
    case kListSleeveHemStyle:
        add({"No hem", "Ribbed", "Folded hem", "Flat hem"});
        if (!IsOneOf(t.sleeveLength, {"Sleeveless", "Cap"}))
            add({"Fitted rib"});
        break;
    case kListNeckline:
        add({"Crew", "V-neck", "Square"});
        if (jumper) {
            add({"Front placket"});
            if (t.sleeveStyle != "Dolman")
                add({"Boat"});
        }
        break;
    case kListFrontJoin:
        add({"Overlapped edge"});
        if (t.neckline != "Front placket")
            add({"Butted edge"});
        break;
    case kListFrontBand:
        add({"Vertical rib", "Horizontal rib", "Flat band"});
        if (t.neckline != "Front placket")
            add({"Folded", "No band"});
        break;
    case kListCollar: items = CollarItems(t); break;
    case kListHipPockets:
        add({"No pockets"});
        if (!IsOneOf(t.bodyLength, {"Cropped", "Waist"}))
            add({"Left pocket", "Right pocket", "Two pockets"});
        items = Sorted(items);
        break;
    case kListBreastPockets: add({"No pockets", "Left pocket", "Right pocket", "Two pockets"}); items = Sorted(items); break;
    case kListHipPocketStyle:
    case kListBreastPocketStyle: {
        const CString& pockets = list == kListHipPocketStyle ? t.hipPockets : t.breastPockets;
        if (pockets != "No pockets")
            add({"Patch", "Set-in"});
        items = Sorted(items);
        break;
    }
    }
    return items;
}

// Each flag is assigned here, so the TRUE defaults of the struct matter only for a flag added
// later and not set.
GarmentStyleEnabling GetGarmentStyleEnabling(const GarmentStyleTexts& t)
{
    GarmentStyleEnabling on;
    const bool cardigan = t.garmentType == 1;
    on.sleeveShape = !IsOneOf(t.sleeveLength, {"Sleeveless", "Cap"});
    on.frontJoin = on.frontBand = on.buttonSpacing = cardigan;
    on.hipPocketStyle = t.hipPockets != "No pockets";
    on.breastPocketStyle = t.breastPockets != "No pockets";
    on.raglanBeadEdging = t.sleeveStyle == "Raglan";
    on.frontOverlap = cardigan && t.frontJoin == "Overlapped edge" && t.neckline == "V-neck" && t.sleeveStyle != "Dolman";
    on.collarWidth = !IsOneOf(t.collar, {"Rolled edge", "Shawl collar", "No band"});
    return on;
}

// Moving between collars of one group keeps the current width, so a width set by hand survives a
// change from "Ribbed" to "Folded". Entering the group from outside proposes its standard width, 1
// or 3 inches.
double ProposeCollarWidth(const CString& newCollar, const CString& heldCollar, double currentWidth, double bust)
{
    if (newCollar == heldCollar || newCollar == "Rolled edge")
        return currentWidth;
    const std::initializer_list<const char*> bands = {"Ribbed", "Folded", "Flat band"};
    if (IsOneOf(newCollar, bands))
        return IsOneOf(heldCollar, bands) ? currentWidth : 1.0;
    const std::initializer_list<const char*> longCollars = {"Ribbed split collar", "Flat split collar", "Ribbed pointed collar",
                                                      "Flat pointed collar"};
    if (IsOneOf(newCollar, longCollars))
        return IsOneOf(heldCollar, longCollars) ? currentWidth : 3.0;
    if (IsOneOf(newCollar, {"Turtleneck", "Cowl neck", "Cycle collar"})) {
        // Grows in a straight line with the bust: 3 inches at 18, 4.5 at 37, 6 at 56. A Cowl neck
        // doubles it, so 9 at 37. The held collar plays no part, so going from Turtleneck to Cowl
        // neck works the width out afresh.
        const double width = (bust - 18) * 3 / 38 + 3;
        return newCollar == "Cowl neck" ? 2 * width : width;
    }
    // Reached by "Shawl collar", "No band" and any text not named above.
    return 1.0;
}
