// The garment pattern's fixed wording, case by case: how the making-up
// section joins the seams for each style, and the headings the pockets
// get before their own instructions. Every expected text is the wording
// the knitter is meant to read, written out here by hand.
#include "knitting/knit_garment.h"
#include "knitting/knit_defaults.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_pattern_text.h"
#include "foundation/program_settings.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct StatedGarment {
    StatedGarment()
    {
        SetMetric(0);
        garment.Create(nullptr);
    }
    CKnitStyle& Style() { return *garment.GetStyle(); }
    CKnitGarment garment;
};

// The paragraphs written (zero bytes end them); the last entry is the
// paragraph left open.
std::vector<std::string> ParagraphsOf(const std::function<void(CStream*)>& write)
{
    MemoryStream memory;
    write(memory.stream);
    std::vector<std::string> paragraphs(1);
    for (BYTE b : memory.Bytes()) {
        if (b == 0)
            paragraphs.emplace_back();
        else
            paragraphs.back().push_back((char)b);
    }
    return paragraphs;
}

// The whole pattern's paragraphs.
std::vector<std::string> PatternParagraphs(CKnitGarment& garment)
{
    return ParagraphsOf([&](CStream* s) { garment.GetInstructionsPiece()->AssembleInstructions(s); });
}

// The paragraphs from the making-up heading to the end.
std::vector<std::string> FromToComplete(CKnitGarment& garment)
{
    const std::vector<std::string> all = PatternParagraphs(garment);
    const auto at = std::find(all.begin(), all.end(), "\n<b>TO COMPLETE");
    return at == all.end() ? std::vector<std::string>{} : std::vector<std::string>(at, all.end());
}

// The paragraphs one piece writes in a pass.
std::vector<std::string> PieceParagraphs(CGarmentPiece& piece, int pass)
{
    return ParagraphsOf([&](CStream* s) { piece.WriteInstructions(s, pass); });
}

} // namespace

// With no piece in the garment, the making-up section is the heading, the
// seam sentence for the style, the remaining shoulder when one was left
// open for a neckband, and "Sew on buttons.  " for a cardigan or a front
// placket that has a band. Seam sentences as the knitter should read them:
// a jumper with a neckband (ribbed, folded, flat band, rolled edge,
// turtleneck) keeps one shoulder open; a cardigan, a front placket or any
// other collar joins everything at once; a boat neck or a dolman has no
// seam to join there.
TEST(GarmentStatedValues, TheMakingUpSectionJoinsTheSeamsEachStyleNeeds)
{
    struct Case {
        int type;
        const char* neckline;
        const char* sleeve;
        int saddle;
        const char* collar;
        const char* band;
        std::vector<std::string> expected;
    };
    const std::string head = "\n<b>TO COMPLETE", rest = "Join remaining shoulder seam.  ";
    const std::vector<Case> cases = {
        {kJumper, "Crew", "Raglan", 0, "Folded", "No band",
         {head, "Join both right and front left raglan seams.  ", rest, ""}},
        {kJumper, "Crew", "Set-in", 1, "Turtleneck", "No band",
         {head, "Join both right and front left saddle shoulder seams.  ", rest, ""}},
        {kJumper, "Square", "Drop", 0, "Rolled edge", "No band", {head, "Join left shoulder seam.  ", rest, ""}},
        {kJumper, "Crew", "Set-in", 0, "Shawl collar", "No band", {head, "Join both shoulder seams.  ", ""}},
        {kJumper, "Crew", "Set-in", 1, "Cowl neck", "No band", {head, "Join all saddle shoulder seams.  ", ""}},
        {kJumper, "Front placket", "Raglan", 0, "Ribbed", "Vertical rib",
         {head, "Join all raglan seams.  ", "Sew on buttons.  ", ""}},
        {kCardigan, "Crew", "Set-in", 0, "Ribbed", "Folded",
         {head, "Join both shoulder seams.  ", "Sew on buttons.  ", ""}},
        {kCardigan, "V-neck", "Raglan", 0, "Ribbed", "No band", {head, "Join all raglan seams.  ", ""}},
        {kJumper, "Boat", "Set-in", 0, "Ribbed", "No band", {head, ""}},
        {kJumper, "Crew", "Dolman", 0, "Ribbed", "No band", {head, ""}},
        {kCardigan, "Boat", "Set-in", 0, "Ribbed", "Flat band", {head, "Sew on buttons.  ", ""}},
    };
    for (const Case& c : cases) {
        StatedGarment g;
        g.Style().SetGarmentType(c.type);
        g.Style().SetNecklineByName(c.neckline);
        g.Style().SetSleeveStyleByName(c.sleeve);
        g.Style().SetSaddleShoulder(c.saddle);
        g.Style().SetCollarStyleByName(c.collar);
        g.Style().SetFrontBandStyleByName(c.band);
        EXPECT_EQ(FromToComplete(g.garment), c.expected)
            << c.type << " " << c.neckline << " " << c.sleeve << " saddle " << c.saddle << " " << c.collar;
    }
}

// A pocket in the garment is introduced by its heading: a set-in pocket's
// knitting is its lining, a pair gets the plural and one sentence for both;
// a set-in pocket's band has its own heading in the making-up section.
TEST(GarmentStatedValues, PocketsAreHeadedByStyleAndCount)
{
    struct Case {
        int index;
        const char* style;
        const char* pockets;
        std::vector<std::string> headings;  // in order, each followed as listed
        const char* band;                   // the band heading, or null for none
    };
    const std::vector<Case> cases = {
        {kPieceHipPocket, "Set-in", "Two pockets", {"\n<b>HIP POCKET LININGS", "Work two pockets the same.  "},
         "\n<b>HIP POCKET BAND"},
        {kPieceHipPocket, "Patch", "Two pockets", {"\n<b>HIP POCKETS", "Work two pockets the same.  "}, nullptr},
        {kPieceHipPocket, "Set-in", "Left pocket", {"\n<b>HIP POCKET LINING"}, "\n<b>HIP POCKET BAND"},
        {kPieceHipPocket, "Patch", "Right pocket", {"\n<b>HIP POCKET"}, nullptr},
        {kPieceBreastPocket, "Set-in", "Two pockets",
         {"\n<b>BREAST POCKET LININGS", "Work two pockets the same.  "}, "\n<b>BREAST POCKET BAND"},
        {kPieceBreastPocket, "Patch", "Two pockets", {"\n<b>BREAST POCKETS", "Work two pockets the same.  "}, nullptr},
        {kPieceBreastPocket, "Set-in", "Right pocket", {"\n<b>BREAST POCKET LINING"}, "\n<b>BREAST POCKET BAND"},
        {kPieceBreastPocket, "Patch", "Left pocket", {"\n<b>BREAST POCKET"}, nullptr},
    };
    for (const Case& c : cases) {
        StatedGarment g;
        g.Style().SetGarmentType(kJumper);
        g.Style().SetNecklineByName("Crew");
        g.Style().SetSleeveStyleByName("Set-in");
        if (c.index == kPieceHipPocket) {
            g.Style().SetHipPocketStyleByName(c.style);
            g.Style().SetHipPocketsByName(c.pockets);
        } else {
            g.Style().SetBreastPocketStyleByName(c.style);
            g.Style().SetBreastPocketsByName(c.pockets);
        }
        g.garment.GetPiece(c.index)->SetInGarment(TRUE);
        const std::vector<std::string> all = PatternParagraphs(g.garment);
        const auto at = std::find(all.begin(), all.end(), c.headings.front());
        ASSERT_NE(at, all.end()) << c.headings.front();
        ASSERT_LE(c.headings.size(), (size_t)(all.end() - at));
        EXPECT_EQ(std::vector<std::string>(at, at + c.headings.size()), c.headings);
        // The heading comes before the making-up section, the band heading after it.
        const auto toComplete = std::find(all.begin(), all.end(), "\n<b>TO COMPLETE");
        EXPECT_LT(at, toComplete) << c.headings.front();
        const std::string bandHeading = c.index == kPieceHipPocket ? "\n<b>HIP POCKET BAND" : "\n<b>BREAST POCKET BAND";
        const auto band = std::find(all.begin(), all.end(), bandHeading);
        if (c.band) {
            EXPECT_GT(band, toComplete) << c.band;
            EXPECT_NE(band, all.end()) << c.band;
        } else {
            EXPECT_EQ(band, all.end()) << c.headings.front();
        }
    }
}

// Sewing the sleeves in: a drop sleeve is sewn between markers placed the
// sleeve top's half width down from the shoulder (3.25 in, printed 3.2: the
// exact tie rounds to even; 3.25 x 2.54 =
// 8.255, written 8.3 cm), and the inch sentence keeps its historic
// "shoudler" spelling; a raglan sleeve is already joined by its seams.
TEST(GarmentStatedValues, SleevesAreSewnInByTheirStyle)
{
    struct Case {
        const char* sleeve;
        int metric;
        std::vector<std::string> expected;
    };
    const std::string sides = "Sew side and sleeve seams.  ";
    const std::vector<Case> cases = {
        {"Drop", 0, {"Place markers 3.2in down from shoudler seams.  Sew sleeves between markers.  ", sides, ""}},
        {"Drop", 1, {"Place markers 8.3cm down from shoulder seams.  Sew sleeves between markers.  ", sides, ""}},
        {"Set-in", 0, {"Sew sleeves into armholes.  " + sides, ""}},
        {"Raglan", 1, {sides, ""}},
    };
    for (const Case& c : cases) {
        StatedGarment g;
        g.Style().SetSleeveStyleByName(c.sleeve);
        CGarmentPiece& sleeve = *g.garment.GetPiece(kPieceSleeve);
        const CDoublePoint seamA{3.0, 14.0}, seamB{3.25, 0.0}, topA{3.25, 0.0}, topB{0.0, 0.0};
        sleeve.SetOutlineSegment(&seamA, &seamB, 7);
        sleeve.SetOutlineSegment(&topA, &topB, 8);
        SetMetric(c.metric);
        EXPECT_EQ(PieceParagraphs(sleeve, 1), c.expected) << c.sleeve << " metric " << c.metric;
    }
    SetMetric(0);
}

// A dolman cardigan's right front is worked to match the left; the
// sentence then names what differs: both set-in pockets on the left front
// only are left out together (", " then " omitting pockets.  ", two blanks
// after the comma), a hip pocket alone on the left is left out by name,
// and with no pocket the sentence ends with "." and runs on into the back's
// heading in the same paragraph.
TEST(GarmentStatedValues, ADolmanCardigansRightFrontNamesThePocketsItOmits)
{
    struct Case {
        const char* hip;
        const char* breast;
        std::string expected;
    };
    const std::string match = "\n<b>RIGHT FRONT";
    const std::vector<Case> cases = {
        {"Left pocket", "Left pocket", "Work to match left front, reversing all shaping,  omitting pockets.  "},
        {"Left pocket", "No pockets", "Work to match left front, reversing all shaping,  omitting hip pocket.  "},
        {"No pockets", "No pockets", "Work to match left front, reversing all shaping.\n<b>BACK"},
    };
    for (const Case& c : cases) {
        StatedGarment g;
        g.Style().SetGarmentType(kCardigan);
        g.Style().SetNecklineByName("Crew");
        g.Style().SetSleeveStyleByName("Dolman");
        g.Style().SetHipPocketStyleByName("Set-in");
        g.Style().SetBreastPocketStyleByName("Set-in");
        g.Style().SetHipPocketsByName(c.hip);
        g.Style().SetBreastPocketsByName(c.breast);
        g.garment.CalculateShapes();
        const std::vector<std::string> all = PieceParagraphs(*g.garment.GetPiece(kPieceDolman), 0);
        // The heading ends the paragraph the left front left open.
        const auto at = std::find_if(all.begin(), all.end(), [&](const std::string& p) {
            return p.size() >= match.size() && p.compare(p.size() - match.size(), match.size(), match) == 0;
        });
        ASSERT_NE(at, all.end()) << c.hip << " / " << c.breast;
        ASSERT_NE(at + 1, all.end());
        EXPECT_EQ(*(at + 1), c.expected) << c.hip << " / " << c.breast;
    }
}

// A vertical-rib front band on a crew-neck cardigan leaves its stitches on
// a holder to go on into the neckband; on a V-neck it runs round to the
// centre back and is cast off.
TEST(GarmentStatedValues, AVerticalRibBandIsHeldForTheNeckbandOrCastOff)
{
    const struct {
        const char* neckline;
        const char* ending;
        const char* notWritten;
    } cases[] = {
        {"Crew", "when slightly stretched.  Place remaining sts on holder.  ", "Cast off all sts.  "},
        {"V-neck", "until work fits along front to centre back when slightly stretched.  Cast off all sts.  ",
         "Place remaining sts on holder.  "},
    };
    for (const auto& c : cases) {
        StatedGarment g;
        g.Style().SetGarmentType(kCardigan);
        g.Style().SetNecklineByName(c.neckline);
        g.Style().SetSleeveStyleByName("Set-in");
        g.Style().SetCollarStyleByName("Ribbed");
        g.Style().SetFrontBandStyleByName("Vertical rib");
        g.garment.CalculateShapes();
        std::string text;
        for (const std::string& p : PieceParagraphs(*g.garment.GetPiece(kPieceFrontBand), 0))
            text += p;
        EXPECT_NE(text.find(c.ending), std::string::npos) << c.neckline << ": " << text;
        EXPECT_EQ(text.find(c.notWritten), std::string::npos) << c.neckline << ": " << text;
    }
}
