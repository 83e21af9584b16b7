/*
 * Checks the words used for line stitches against a table of design type, template flag and
 * current stitch code. The functions under test take only a capitalisation flag, so each pass
 * first sets up the global active document and stitch code they depend on. The long terms are
 * compared in both capitalisations straight from the table, while the lower-case short terms are
 * derived from the capitalised ones. Both globals are reset after the loop, and the cloth stitch
 * term is then checked with no document active.
 */
#include "chart/line_stitch_names.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/stitch_codes.h"

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace {

// Copies the text into a std::string, so that EXPECT_EQ compares characters and prints them when
// they differ.
std::string S(const CString& s) { return std::string((const char*)s); }

} // namespace

TEST(LineStitchNamesTest, WordsByDesignType)
{
    struct Case {
        int designType;
        bool isTemplate;
        int stitchCode;
        // Index 0 is the lower-case form and index 1 the capitalised one, matching the flag passed
        // to the term functions.
        const char* singular[2];
        const char* plural[2];
        const char* singularShort;
        const char* pluralShort;
    };
    // One of the codes that turn a type 1 design's term into "long stitch". The type 64 row uses
    // it as well, to show that "embroidery" wins over the code there.
    const int longCode = 65501;
    const Case cases[] = {
        {0, false, 0x1111, {"backstitch", "Backstitch"}, {"backstitches", "Backstitches"}, "Backstitch", "Backstitches"},
        {1, false, 0x1111, {"backstitch", "Backstitch"}, {"backstitches", "Backstitches"}, "Backstitch", "Backstitches"},
        {2, false, 0x1111, {"embroidery", "Embroidery"}, {"embroidery", "Embroidery"}, "Embroidery", "Embroidery"},
        {64, false, longCode, {"embroidery", "Embroidery"}, {"embroidery", "Embroidery"}, "Embroidery", "Embroidery"},
        {0x800000, false, 0x1111, {"embroidery", "Embroidery"}, {"embroidery", "Embroidery"}, "Embroidery", "Embroidery"},
        {8192, false, 0x1111, {"gimp", "Gimp"}, {"gimps", "Gimps"}, "Backstitch", "Backstitches"},
        {2048, true, 0x1111, {"gimp", "Gimp"}, {"gimps", "Gimps"}, "Line", "Lines"},
        // A card template's lower-case singular is "Lines", the capitalised
        // plural's text.
        {1, true, 0x1111, {"Lines", "Line"}, {"lines", "Lines"}, "Line", "Lines"},
        {0x40000, false, 0x1111, {"long stitch", "Long Stitch"}, {"long stitch", "Long Stitch"}, "Backstitch", "Backstitches"},
        {1, false, longCode, {"long stitch", "Long Stitch"}, {"long stitch", "Long Stitch"}, "Backstitch", "Backstitches"},
        {1, false, 65489, {"long stitch", "Long Stitch"}, {"long stitch", "Long Stitch"}, "Backstitch", "Backstitches"},
        // Every long-stitch code as listed, and the codes beside them that are not.
        {1, false, 65500, {"long stitch", "Long Stitch"}, {"long stitch", "Long Stitch"}, "Backstitch", "Backstitches"},
        {1, false, 65502, {"long stitch", "Long Stitch"}, {"long stitch", "Long Stitch"}, "Backstitch", "Backstitches"},
        {1, false, 65503, {"long stitch", "Long Stitch"}, {"long stitch", "Long Stitch"}, "Backstitch", "Backstitches"},
        {1, false, 65499, {"backstitch", "Backstitch"}, {"backstitches", "Backstitches"}, "Backstitch", "Backstitches"},
        {1, false, 65504, {"backstitch", "Backstitch"}, {"backstitches", "Backstitches"}, "Backstitch", "Backstitches"},
        {1, false, 65490, {"backstitch", "Backstitch"}, {"backstitches", "Backstitches"}, "Backstitch", "Backstitches"},
    };
    for (const Case& c : cases) {
        CTavelDoc document;
        document.SetDesignType(c.designType);
        document.SetTemplate(c.isTemplate);
        // Type 0 stands for having no active document at all; its row expects the same words as
        // type 1.
        SetActiveDocument(c.designType ? &document : nullptr);
        // The code is global and outlives the document, so every pass sets its own.
        SetCurrentStitchCode(c.stitchCode);
        for (int cap = 0; cap < 2; cap++) {
            EXPECT_EQ(S(GetLineStitchTerm(cap)), c.singular[cap]) << c.designType;
            EXPECT_EQ(S(GetLineStitchTermPlural(cap)), c.plural[cap]) << c.designType;
        }
        EXPECT_EQ(S(GetLineStitchTermShort(TRUE)), c.singularShort) << c.designType;
        EXPECT_EQ(S(GetLineStitchTermPluralShort(TRUE)), c.pluralShort) << c.designType;
        // The lower-case short forms: the capitalised ones with a small first
        // letter, save a card template's "Lines".
        std::string lower = c.singularShort;
        // Depends on the template flag alone: the 2048 row, whose long term is "gimp", expects
        // "Lines" here too.
        if (c.isTemplate)
            lower = "Lines";
        else
            lower[0] = (char)std::tolower((unsigned char)lower[0]);
        // The plural has no exception: a template's "Lines" simply becomes "lines".
        std::string pluralLower = c.pluralShort;
        pluralLower[0] = (char)std::tolower((unsigned char)pluralLower[0]);
        EXPECT_EQ(S(GetLineStitchTermShort(FALSE)), lower) << c.designType;
        EXPECT_EQ(S(GetLineStitchTermPluralShort(FALSE)), pluralLower) << c.designType;
    }
    // The last pass's document ended with the loop, so the global must not go on pointing to it.
    SetActiveDocument(nullptr);
    SetCurrentStitchCode(0x1111);
    EXPECT_EQ(S(GetClothStitchTerm(TRUE)), "Cloth Stitch");
    EXPECT_EQ(S(GetClothStitchTerm(FALSE)), "cloth stitch");
}
