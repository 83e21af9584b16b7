// The style choice rules: the items each list offers, the controls that
// apply and the proposed collar width, for the choices the rules name.
#include "knitting/garment_style_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the garment style rules by altering one base jumper and comparing what the rules answer.
// Jumper fills in the choices, a test changes some of them, and the rules are asked again with the
// altered texts. Items joins a returned list with bars, so one string comparison covers both the
// content and the order of the list, and an empty list gives an empty string. Collar widths are
// checked separately, from the two collar names and two numbers.
std::string Items(GarmentStyleList list, const GarmentStyleTexts& texts)
{
    std::string joined;
    for (const CString& item : GetGarmentStyleItems(list, texts))
        joined += std::string(joined.empty() ? "" : "|") + (const char*)item;
    return joined;
}

// Sets neither garmentType nor shoulderShaping, so both keep the values GarmentStyleTexts starts
// with. The cases rely on those being a jumper with shoulder shaping.
GarmentStyleTexts Jumper()
{
    GarmentStyleTexts t;
    t.fit = "Classic";
    t.bodyLength = "Below waist";
    t.neckline = "Crew";
    t.frontJoin = "Overlapped edge";
    t.frontBand = "Vertical rib";
    t.collar = "Ribbed";
    t.sleeveStyle = "Set-in";
    t.sleeveLength = "Full";
    t.sleeveShape = "Tapered";
    t.hipPockets = "No pockets";
    t.breastPockets = "No pockets";
    return t;
}

} // namespace

TEST(GarmentStyleRules, ListsOfferTheItemsThatGoWithTheOtherChoices)
{
    struct Case {
        const char* what;
        GarmentStyleList list;
        // The lambdas below capture nothing, so they convert to this plain function pointer; one
        // that captured a variable would not compile.
        void (*change)(GarmentStyleTexts&);
        const char* items;
    } cases[] = {
        {"boat takes no raglan or dolman", kListSleeveStyle, [](GarmentStyleTexts& t) { t.neckline = "Boat"; },
         "Drop|Indented|Shaped indented|Set-in"},
        {"oversize gives a shallow cap", kListSleeveStyle, [](GarmentStyleTexts& t) { t.fit = "Slightly oversize"; },
         "Drop|Indented|Shaped indented|Shallow cap|Raglan|Dolman"},
        {"dolman drops boat", kListNeckline, [](GarmentStyleTexts& t) { t.sleeveStyle = "Dolman"; },
         "Crew|V-neck|Square|Front placket"},
        {"dolman drops cap", kListSleeveLength, [](GarmentStyleTexts& t) { t.sleeveStyle = "Dolman"; },
         "Short|Three quarter|Full"},
        {"dolman shapes", kListSleeveShape, [](GarmentStyleTexts& t) { t.sleeveStyle = "Dolman"; },
         "Tapered|Straight|Batwing"},
        {"batwing has no short sleeve", kListSleeveLength, [](GarmentStyleTexts& t) { t.sleeveShape = "Batwing"; },
         "Sleeveless|Cap|Three quarter|Full"},
        {"sleeveless has no shape", kListSleeveShape, [](GarmentStyleTexts& t) { t.sleeveLength = "Sleeveless"; }, ""},
        {"cardigan necklines", kListNeckline, [](GarmentStyleTexts& t) { t.garmentType = 1; }, "Crew|V-neck|Square"},
        {"cropped hip pockets", kListHipPockets, [](GarmentStyleTexts& t) { t.bodyLength = "Cropped"; }, "No pockets"},
        {"pockets sorted", kListBreastPockets, [](GarmentStyleTexts&) {},
         "Left pocket|No pockets|Right pocket|Two pockets"},
        {"no hip pockets, no style", kListHipPocketStyle, [](GarmentStyleTexts&) {}, ""},
        {"crew jumper collars", kListCollar, [](GarmentStyleTexts&) {},
         "Ribbed|Flat band|Folded|Turtleneck|Cowl neck|Cycle collar|Rolled edge|Ribbed split collar|"
         "Flat split collar|Ribbed pointed collar|Flat pointed collar"},
        {"v-neck cardigan without band", kListCollar,
         [](GarmentStyleTexts& t) { t.garmentType = 1, t.neckline = "V-neck", t.frontBand = "No band"; }, ""},
        {"v-neck cardigan horizontal rib", kListCollar,
         [](GarmentStyleTexts& t) { t.garmentType = 1, t.neckline = "V-neck", t.frontBand = "Horizontal rib"; },
         "Ribbed|Shawl collar"},
        {"boat with shoulder shaping", kListCollar, [](GarmentStyleTexts& t) { t.neckline = "Boat"; }, "No band"},
        {"boat without shoulder shaping", kListCollar,
         [](GarmentStyleTexts& t) { t.neckline = "Boat", t.shoulderShaping = false; }, "Ribbed|Flat band|Folded|No band"},
        {"square jumper", kListCollar, [](GarmentStyleTexts& t) { t.neckline = "Square"; }, "Ribbed|Flat band|Shawl collar"},
        {"placket band", kListFrontBand, [](GarmentStyleTexts& t) { t.neckline = "Front placket"; },
         "Vertical rib|Horizontal rib|Flat band"},
        {"placket join", kListFrontJoin, [](GarmentStyleTexts& t) { t.neckline = "Front placket"; }, "Overlapped edge"},
        {"cap sleeve hems", kListSleeveHemStyle, [](GarmentStyleTexts& t) { t.sleeveLength = "Cap"; },
         "No hem|Ribbed|Folded hem|Flat hem"},
    };
    for (const Case& c : cases) {
        // A fresh jumper per case keeps one case's change from reaching the next.
        GarmentStyleTexts texts = Jumper();
        c.change(texts);
        EXPECT_EQ(Items(c.list, texts), c.items) << c.what;
    }
}

TEST(GarmentStyleRules, ControlsApplyOnlyWhereTheyMeanSomething)
{
    GarmentStyleTexts t = Jumper();
    GarmentStyleEnabling on = GetGarmentStyleEnabling(t);
    // An "or" under EXPECT_FALSE demands that all the flags are off, an "and" under EXPECT_TRUE
    // that all are on.
    EXPECT_FALSE(on.frontJoin || on.frontBand || on.buttonSpacing || on.frontOverlap);
    EXPECT_FALSE(on.hipPocketStyle || on.raglanBeadEdging);
    EXPECT_TRUE(on.sleeveShape && on.collarWidth);
    t.garmentType = 1;
    t.neckline = "V-neck";
    t.sleeveStyle = "Raglan";
    t.sleeveLength = "Cap";
    t.collar = "Shawl collar";
    t.hipPockets = "Left pocket";
    // The flags are a result of the texts at the time of the call, so they have to be fetched
    // again after the changes.
    on = GetGarmentStyleEnabling(t);
    EXPECT_TRUE(on.frontJoin && on.frontBand && on.buttonSpacing && on.frontOverlap);
    EXPECT_TRUE(on.hipPocketStyle && on.raglanBeadEdging);
    // The breast pockets are still "No pockets" from Jumper, so their style stays off while the
    // hip pocket style is on.
    EXPECT_FALSE(on.sleeveShape || on.collarWidth || on.breastPocketStyle);
    t.sleeveStyle = "Dolman";
    // Only the sleeve style differs from the state above, which had the front overlap on, so
    // Dolman alone turns it off.
    EXPECT_FALSE(GetGarmentStyleEnabling(t).frontOverlap);
}

TEST(GarmentStyleRules, ProposedCollarWidths)
{
    struct Case {
        const char* to;
        const char* held;
        // Expected when the width held is 1.7 and the last argument is 34. A result of 1.7 means
        // the held width is kept. Turtleneck gives 16 * 3 / 38 + 3 = 4.263 and Cowl neck twice
        // that, 8.526.
        double width;
    } cases[] = {
        {"Turtleneck", "Ribbed", (34 - 18) * 3 / 38.0 + 3},  // 4.263
        {"Cowl neck", "Ribbed", 2 * ((34 - 18) * 3 / 38.0 + 3)},
        {"Cycle collar", "Turtleneck", (34 - 18) * 3 / 38.0 + 3},
        {"Flat band", "Ribbed", 1.7},
        {"Flat pointed collar", "Ribbed", 3.0},
        {"Flat split collar", "Ribbed pointed collar", 1.7},
        {"Ribbed", "Turtleneck", 1.0},
        {"Rolled edge", "Ribbed", 1.7},
        {"Shawl collar", "Ribbed", 1.0},
        {"Ribbed", "Ribbed", 1.7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ProposeCollarWidth(c.to, c.held, 1.7, 34.0), c.width, 1e-12) << c.to << " from " << c.held;
    // The held width is 1.0 here instead of 1.7 and the result is the same, so a turtleneck's
    // proposal does not depend on it.
    EXPECT_NEAR(ProposeCollarWidth("Turtleneck", "Ribbed", 1.0, 34.0), 4.263, 5e-4);
}
