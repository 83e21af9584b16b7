// The built-in key layout template of a design without a template of its
// own, and the inches-and-eighths field of the key's design size line.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printing/inch_fraction.h"
#include "printing/key_layout_template.h"
#include "printsettings/print_options.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kInformation = "<stitch count:Stitch Count >\r\n<fabric counts:Design Area >\r\n\r\n";
const std::string kCredits = "<notes:Note: >\r\n\r\n<design by:Design By: >\r\n\r\n<copyright:Copyright<c>By: >\r\n";

std::string StitchKeys(const std::string& fullKey, const std::string& lineTerm)
{
    return fullKey +
           "<cross stitch over 1 title:Cross Stitch Over 1 in:>\r\n<cross stitch over 1 key>\r\n\r\n"
           "<half stitch forward title:Half Stitch (forward) in:>\r\n<half stitch forward key>\r\n\r\n"
           "<half stitch backward title:Half Stitch (backward) in:>\r\n<half stitch backward key>\r\n\r\n"
           "<back stitch title:" +
           lineTerm +
           " in:>\r\n<back stitch key>\r\n\r\n"
           "<french knot title:French Knots in:>\r\n<french knot key>\r\n\r\n";
}

const std::string kBeads = "<bead title:Beads in:>\r\n<bead key>\r\n\r\n";
const std::string kHead = "\r\n<title>\r\n<chart titles>\r\n";

} // namespace

TEST(KeyLayoutTemplateTest, DefaultTemplateFollowsTheDesignTypeAndStitchStyle)
{
    const std::string untitled = "<cross stitch title:><cross stitch key>\r\n\r\n";
    const std::string titled = "<cross stitch title:Cross Stitch in:>\r\n<cross stitch key>\r\n\r\n";
    const struct {
        int type;
        int fullStitchStyle;
        std::string expected;
    } cases[] = {
        // Cross stitch: plain crosses need no title; beads can be placed.
        {1, 0, kHead + StitchKeys(untitled, "Backstitch") + kBeads + kInformation + kCredits},
        // Tent stitches are named over their key.
        {1, 1, kHead + StitchKeys(titled, "Backstitch") + kBeads + kInformation + kCredits},
        // Needlepoint: the specialty stitch key first, the full stitch titled.
        {16, 0,
         kHead + "<needlepoint key>\r\n\r\n" + StitchKeys(titled, "Backstitch") + kBeads + kInformation + kCredits},
        // Knitting: untitled, its lines are embroidery, no beads.
        {2, 0, kHead + StitchKeys(untitled, "Embroidery") + kInformation + kCredits},
        // Lace: only the gimp key and the credits.
        {8192, 0, kHead + "<gimp title:Gimp in:>\r\n<gmip key>\r\n\r\n" + kCredits},
    };
    for (const auto& c : cases) {
        CTavelDoc doc;
        SetActiveDocument(&doc);
        doc.SetDesignType(c.type);
        doc.SetFullStitchStyle(c.fullStitchStyle);
        EXPECT_EQ(BuildDefaultKeyLayout().str(), c.expected) << "type " << c.type << " style " << c.fullStitchStyle;
        // A document without a template of its own prints this one.
        EXPECT_EQ(doc.GetPrintOptions().GetKeyLayout().str(), c.expected);
        SetActiveDocument(nullptr);
    }
}

TEST(KeyLayoutTemplateTest, InchFractionsFillTheSevenCharacterField)
{
    const struct {
        double inches;
        const char* expected;
    } cases[] = {
        {12.4, "12 3/8 "},  {3.96, " 4     "}, {123.0, "23     "}, {0.5, "   1/2 "}, {0.0, "       "},
        {1.1875, " 1 1/4 "}, {7.95, " 8     "}, {2.875, " 2 7/8 "},
    };
    for (const auto& c : cases) {
        char field[] = "    /  x     /  inches ";
        FormatInchFraction(field, c.inches);
        EXPECT_EQ(std::string(field, 7), c.expected) << c.inches;
        EXPECT_STREQ(field + 7, "x     /  inches ") << "only the first seven characters change";
    }
}
