// The garment's records: body profiles and their library, the style, and
// the knitting record with the tension file, checked against the values
// worked out by hand from their definitions.
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "knitting/knit_defaults.h"
#include "knitting/knit_profile_library.h"
#include "knitting/knit_style.h"
#include "knitting/knit_tension_table.h"
#include "platform/base/folders.h"
#include "support/file_bytes.h"
#include "support/memory_stream.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Checks the knitting records by their stored bytes and by reading them back. Stream tests either
// write a record and look at fixed offsets, or build the bytes with Chunk, Int and + and let a
// record read them; the stored form is a run of chunks closed by the tag -1. Tension tests write
// tension.ini before they query CKnitTensionTable or construct CKnitDefaults, which takes its
// starting values from that file. The metric switch, the settings and the program folder are
// shared state that outlives a single test.
void WriteTensionFile(const std::string& text)
{
    WriteFileBytes(TestProgramFolder() + "/tension.ini", text);
}

// Builds one stored chunk: 4 bytes of tag, 4 bytes of length, then the body. The length counts the
// body alone, so a body of 120 bytes makes a chunk of 128 that says 120.
std::vector<BYTE> Chunk(int tag, const std::vector<BYTE>& body)
{
    std::vector<BYTE> bytes(8);
    const int length = (int)body.size();
    std::memcpy(bytes.data(), &tag, 4);
    std::memcpy(bytes.data() + 4, &length, 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::vector<BYTE> Int(int value)
{
    std::vector<BYTE> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::vector<BYTE> operator+(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The profile library's tests share the program folder's library file:
// each removes it as it ends, so the next one meets no library but its own.
class KnitProfileLibrary : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The error_code form of remove does not throw, which matters after tests that never saved
        // a library file.
        std::error_code ignored;
        std::filesystem::remove(TestProgramFolder() + "/knitprof.dat", ignored);
    }
};

} // namespace

TEST(KnitProfile, EqualityAllowsAHalfTenthOfAnInchPerMeasure)
{
    // Measures 0 and 14 are the first and last of the 15. The limit is inclusive: a difference of
    // 0.05 is still equal, 0.051 is not.
    struct Case {
        int measure;
        double difference;
        bool equal;
    } cases[] = {{0, 0.05, true}, {0, 0.051, false}, {14, -0.05, true}, {14, -0.051, false}, {7, 0.0, true}};
    for (const Case& c : cases) {
        CKnitProfile a, b;
        b.SetMeasureInches(c.measure, a.GetMeasure(c.measure) + c.difference);
        // The name and wearer are set on b alone, also in the cases expected to be equal, so the
        // comparison has to leave both out.
        b.SetName("other");
        b.SetWearer(CKnitProfile::kMan);
        EXPECT_EQ(a == b, c.equal) << c.measure << " " << c.difference;
        EXPECT_EQ(a != b, !c.equal);
    }
}

TEST(KnitProfile, SettersTakeCentimetresWhileMetricIsOn)
{
    CKnitProfile profile;
    // In this mode the setter converts, 86.36 / 2.54 = 34, while the getter still returns inches.
    SetMetric(1);
    profile.SetBust(86.36);
    EXPECT_NEAR(profile.GetBust(), 34.0, 1e-12);
    SetMetric(0);
    profile.SetBust(86.36);
    EXPECT_DOUBLE_EQ(profile.GetBust(), 86.36);
}

TEST(KnitProfile, ChunksHoldTheMeasurementsInStoredOrderThenWearerAndName)
{
    CKnitProfile profile;
    SetMetric(0);
    profile.SetWaist(27.25);
    profile.SetArmholeDepth(8.0);
    profile.SetWearer(CKnitProfile::kChild);
    profile.SetName("Kim");
    MemoryStream stream;
    profile.Write(stream.stream);
    const std::vector<BYTE> bytes = stream.Bytes();
    // Chunk 370 with its header and 15 doubles, the header of chunk 371, the wearer as an int, a
    // 16-bit name length, 3 characters and the 4-byte end marker: 149 bytes. It is an ASSERT
    // because the fixed offsets below would otherwise read past the end of a shorter result.
    ASSERT_EQ(bytes.size(), 8u + 120 + 8 + 4 + 2 + 3 + 4);
    int tag = 0, length = 0;
    std::memcpy(&tag, &bytes[0], 4);
    std::memcpy(&length, &bytes[4], 4);
    EXPECT_EQ(tag, 370);
    EXPECT_EQ(length, 120);
    double waist = 0, armhole = 0;
    // After the 8-byte header the waist is the second double, at offset 16, and the armhole depth
    // the fifteenth, at 120.
    std::memcpy(&waist, &bytes[8 + 8], 8);
    std::memcpy(&armhole, &bytes[8 + 14 * 8], 8);
    EXPECT_EQ(waist, 27.25);
    EXPECT_EQ(armhole, 8.0);
    // Chunk 371 starts at 8 + 120 = 128. Its body has the wearer at 136, the name length at 140
    // and the characters at 142.
    std::memcpy(&tag, &bytes[128], 4);
    EXPECT_EQ(tag, 371);
    EXPECT_EQ(bytes[136], 2);
    EXPECT_EQ(std::string((const char*)&bytes[142], 3), "Kim");

    CKnitProfile read;
    RewindStream(stream.stream);
    read.Read(stream.stream);
    EXPECT_EQ(read.GetWaist(), 27.25);
    EXPECT_EQ(read.GetWearer(), CKnitProfile::kChild);
    EXPECT_EQ(CString("Kim"), read.GetName());
}

TEST_F(KnitProfileLibrary, SavesLoadsAndFindsByExactName)
{
    SetMetric(0);
    CKnitProfileLibrary library;
    CKnitProfile small;
    small.SetBust(30.0);
    library.Add("Small", small);
    library.Add("Large", CKnitProfile());
    ASSERT_TRUE(library.Save());

    CKnitProfileLibrary loaded;
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(CString("Large"), loaded.GetName(1));
    EXPECT_EQ(loaded.GetProfile(0).GetBust(), 30.0);
    EXPECT_EQ(loaded.Find("Large"), 1);
    EXPECT_EQ(loaded.Find("large"), -1);
    // An index outside the list, on either side, gives an empty name. GetEntry below returns false
    // and leaves the caller's name as it was.
    EXPECT_EQ(CString(), loaded.GetName(2));
    EXPECT_EQ(CString(), loaded.GetName(-1));
    CString name = "kept";
    CKnitProfile profile;
    EXPECT_FALSE(loaded.GetEntry(5, name, profile));
    EXPECT_EQ(CString("kept"), name);

    // A library whose lists differ in length writes only the common count.
    loaded.GetNames().push_back("Orphan");
    MemoryStream stream;
    loaded.Write(stream.stream);
    const std::vector<BYTE> bytes = stream.Bytes();
    int count = 0;
    // The count comes right after the 8-byte chunk header. There are three names but two profiles
    // by now, so the third name is not counted.
    std::memcpy(&count, &bytes[8], 4);
    EXPECT_EQ(count, 2);
}

TEST_F(KnitProfileLibrary, AMissingFileLeavesTheLibraryAsItWas)
{
    CKnitProfileLibrary library;
    library.Add("Mine", CKnitProfile());
    // Needs a program folder without knitprof.dat, so it depends on the fixture's cleanup after
    // tests that save.
    EXPECT_FALSE(library.Load());
    EXPECT_EQ(library.GetCount(), 1);
}

TEST_F(KnitProfileLibrary, AnEntryWithoutChunk371TakesTheDefaultProfilesWearerAndName)
{
    CKnitProfile saved;
    saved.SetWearer(CKnitProfile::kBaby);
    saved.SetName("Default one");
    saved.SaveAsDefault();
    // Count 1; the entry: chunk 370 of zeros, end marker; name "A".
    const std::vector<BYTE> entry = Chunk(370, std::vector<BYTE>(120, 0)) + Int(-1) + std::vector<BYTE>{1, 0, 'A'};
    // There are two end markers: the one inside the entry closes that profile's chunks, so the
    // name is read after it, and the outer one closes the whole stream.
    MemoryStream stream(Chunk(928, Int(1) + entry) + Int(-1));
    CKnitProfileLibrary library;
    library.Read(stream.stream);
    ASSERT_EQ(library.GetCount(), 1);
    EXPECT_EQ(library.GetProfile(0).GetWearer(), CKnitProfile::kBaby);
    EXPECT_EQ(CString("Default one"), library.GetProfile(0).GetName());
    // The bust comes from the zeros in the entry's own chunk 370; only what chunk 371 would have
    // held falls back to the default profile.
    EXPECT_EQ(library.GetProfile(0).GetBust(), 0.0);
}

TEST_F(KnitProfileLibrary, ADeclaredCountBeyondItsBytesReadsOnlyTheSoundEntries)
{
    // A minimal entry of 8 bytes: no profile chunks, just the end marker and the name. Two of them
    // follow the count, whatever the count claims.
    const std::vector<BYTE> entry = Int(-1) + std::vector<BYTE>{2, 0, 'O', 'K'};
    for (int declared : {0x7fffffff, 5, -3}) {
        MemoryStream stream(Chunk(928, Int(declared) + entry + entry) + Int(-1));
        CKnitProfileLibrary library;
        library.Read(stream.stream);
        EXPECT_EQ(library.GetCount(), declared < 0 ? 0 : 2) << declared;
        // The declared count must not size the vector before the entries are read: reserving 5 or
        // 0x7fffffff places would break this limit, appending two entries does not.
        EXPECT_LE(library.GetProfiles().capacity(), 4u);
    }
}

TEST(KnitStyle, SettersByNameMatchExactlyAndFallBackAsEachSays)
{
    CKnitStyle style;
    style.SetNecklineByName("crew");
    EXPECT_EQ(style.GetNeckline(), 4);
    style.SetNecklineByName("Crew");
    EXPECT_EQ(style.GetNeckline(), 1);

    style.SetSleeveShapeByName("Flared");
    style.SetSleeveShapeByName("Bell");
    EXPECT_EQ(style.GetSleeveShape(), 2);
    style.SetFitByName("Loose");
    EXPECT_EQ(style.GetFit(), 4);
    // The two hem setters accept different names. "Fitted rib" is a sleeve hem, stored as 11 and
    // named back, but given to SetHemStyleByName it ends at 3.
    style.SetSleeveHemStyleByName("Fitted rib");
    EXPECT_EQ(style.GetSleeveHemStyle(), 11);
    EXPECT_EQ(CString("Fitted rib"), style.GetSleeveHemStyleName());
    style.SetHemStyleByName("Flat hem");
    style.SetHemStyleByName("Fitted rib");
    EXPECT_EQ(style.GetHemStyle(), 3);
    style.SetSleeveStyleByName("Batwing");
    EXPECT_EQ(style.GetSleeveStyle(), 6);
    EXPECT_EQ(CString("Dolman"), style.GetSleeveStyleName());
    style.SetCollarStyleByName("Cowl neck");
    EXPECT_EQ(style.GetCollarStyle(), 12);
    style.SetCollarStyleByName("");
    EXPECT_EQ(style.GetCollarStyle(), 0);
    style.SetHipPocketStyleByName("");
    EXPECT_EQ(style.GetHipPocketStyle(), 1);
    style.SetFrontBandStyleByName("Horizontal rib");
    EXPECT_EQ(style.GetFrontBandStyle(), 4);
}

TEST(KnitStyle, UnknownValuesHaveTheirFallBackNames)
{
    CKnitStyle style;
    MemoryStream stream;
    style.Write(stream.stream);
    std::vector<BYTE> bytes = stream.Bytes();
    // Collar style is the 16th int of chunk 360, sleeve length the 4th.
    for (int collar : {4, 11}) {
        // Past the 8-byte header and 15 ints, at offset 68; the sleeve length below is at 8 + 12 =
        // 20. Patching the bytes puts numbers into the record that bypass the setters by name.
        std::memcpy(&bytes[8 + 15 * 4], &collar, 4);
        int sleeveLength = 9;
        std::memcpy(&bytes[8 + 3 * 4], &sleeveLength, 4);
        MemoryStream damaged(bytes);
        CKnitStyle read;
        read.Read(damaged.stream);
        EXPECT_EQ(CString("Ribbed"), read.GetCollarStyleName());
        EXPECT_EQ(CString("Full"), read.GetSleeveLengthName());
    }
}

// The button spacing the user set (2.0 in, not the default 3.0) comes
// back with the style: without its own chunk it was lost on every save.
TEST(KnitStyle, AReopenedStyleKeepsItsButtonSpacing)
{
    SetMetric(0);
    CKnitStyle style;
    style.SetGarmentType(kCardigan);
    style.SetFitByName("Close");
    style.SetCollarWidth(2.5);
    style.SetHemWidth(1.5);
    style.SetFrontOverlap(0.75);
    style.SetButtonSpacing(2.0);
    style.SetRaglanBeadEdging(1);
    MemoryStream stream;
    style.Write(stream.stream);

    // Chunk 360 holds the 21 ints it lists and the collar width: 92 bytes.
    const std::vector<BYTE> bytes = stream.Bytes();
    int tag = 0, length = 0;
    std::memcpy(&tag, &bytes[0], 4);
    std::memcpy(&length, &bytes[4], 4);
    EXPECT_EQ(tag, 360);
    // 21 * 4 + 8 = 92 leaves no room for the hem width, front overlap or button spacing, so these
    // have to come back from what follows chunk 360.
    EXPECT_EQ(length, 92);

    CKnitStyle read;
    RewindStream(stream.stream);
    read.Read(stream.stream);
    EXPECT_EQ(read.GetGarmentType(), kCardigan);
    EXPECT_EQ(read.GetFit(), 1);
    EXPECT_EQ(read.GetCollarWidth(), 2.5);
    EXPECT_EQ(read.GetHemWidth(), 1.5);
    EXPECT_EQ(read.GetFrontOverlap(), 0.75);
    EXPECT_EQ(read.GetRaglanBeadEdging(), 1);
    EXPECT_EQ(read.GetButtonSpacing(), 2.0);
}

// A choices chunk longer than the fields it is known to hold, as a later
// writer may store: the known fields are read, the rest is left alone.
TEST(KnitStyle, AChoicesChunkLongerThanItsFieldsReadsTheKnownOnes)
{
    // The body in stored order: 16 ints with the garment type first and the others zero, the
    // collar width at offset 64, then six ints from offset 72. That makes 96 bytes, 4 more than
    // the 92 the record itself writes.
    std::vector<BYTE> choices;
    for (int i = 0; i < 16; ++i)
        choices = choices + Int(i == 0 ? kCardigan : 0);
    const double collarWidth = 1.25;
    std::vector<BYTE> width(8);
    std::memcpy(width.data(), &collarWidth, 8);
    choices = choices + width;
    // Hip pockets 3, set-in, breast pockets 1, patch, bead edging 1, and
    // an int no field is known for.
    for (int value : {3, 1, 1, 0, 1, 77})
        choices = choices + Int(value);
    // The reader has to move on by the chunk's stated length, not by the fields it took. Otherwise
    // the leftover 77 would be read as the next tag.
    MemoryStream stream(Chunk(360, choices) + Int(-1));
    CKnitStyle read;
    read.Read(stream.stream);
    EXPECT_EQ(read.GetGarmentType(), kCardigan);
    EXPECT_EQ(read.GetCollarWidth(), 1.25);
    EXPECT_EQ(read.GetHipPockets(), 3);
    EXPECT_EQ(read.GetHipPocketStyle(), 1);
    EXPECT_EQ(read.GetBreastPockets(), 1);
    EXPECT_EQ(read.GetBreastPocketStyle(), 0);
    EXPECT_EQ(read.GetRaglanBeadEdging(), 1);
}

TEST(KnitTensionTable, KeysOfYarnsAndNeedles)
{
    // Spaces and the punctuation used here each become one underscore, and the case of the letters
    // is kept. Yarn names that differ only in these characters therefore share a key.
    EXPECT_EQ(CString("Double_Knit_Wool"), CKnitTensionTable::YarnKey("Double Knit/Wool"));
    EXPECT_EQ(CString("a_b_c_d_e"), CKnitTensionTable::YarnKey("a'b\\c+d e"));
    // 4.11 is nearer to 4.0 than to 4.5 and still gets Needle4_5, so sizes go up to the next half,
    // not to the nearest one. The decimal point turns into an underscore, and whole sizes have
    // none.
    struct Case {
        double needle;
        const char* key;
    } cases[] = {{3.95, "Needle4"}, {4.0, "Needle4"}, {3.5, "Needle3_5"}, {4.11, "Needle4_5"}, {2.0, "Needle2"}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.key), CKnitTensionTable::NeedleKey(c.needle)) << c.needle;
}

TEST(KnitTensionTable, LooksUpTensionsNeedlesAndDefaultsInTheTensionFile)
{
    const ProgramFileKeeper tensionFile("tension.ini"); // the shipped file goes back for the next test
    WriteTensionFile("[Tensions]\r\nDouble_Knit_Wool=4.0,22,28\r\nAran=5;18;24\r\nHalf=4.5,20\r\n"
                     "[NeedleTensions]\r\nNeedle4=22,30\r\nNeedle3_5=24,32\r\n"
                     "[Needles]\r\nNeedle1=2.0\r\nNeedle2=2.5\r\nNeedle3=3.0\r\nNeedle4=3.5\r\nNeedle5=4.0\r\nNeedle6=4.5\r\n"
                     "[StitchTypes]\r\nType1=Stocking\r\nType2=Rib\r\n"
                     "[Defaults]\r\nType1=Stocking\r\nType2=Rib\r\nChart=Double Knit/Wool\r\nNumber=12\r\nName=Red\r\n");
    double needle = 0;
    int stitches = 0, rows = 0;
    EXPECT_TRUE(CKnitTensionTable::GetYarnTension("Double Knit/Wool", &needle, &stitches, &rows));
    EXPECT_EQ(needle, 4.0);
    EXPECT_EQ(stitches, 22);
    EXPECT_EQ(rows, 28);
    // False does not mean the outputs are untouched. Aran, split by semicolons, yields the
    // fallbacks 3.0 and 23 instead of its 5 and 18; Half keeps the 4.5 it has and takes 30 for its
    // missing rows.
    EXPECT_FALSE(CKnitTensionTable::GetYarnTension("Aran", &needle, &stitches, &rows));
    EXPECT_EQ(needle, 3.0);
    EXPECT_EQ(stitches, 23);
    EXPECT_FALSE(CKnitTensionTable::GetYarnTension("Half", &needle, &stitches, &rows));
    EXPECT_EQ(needle, 4.5);
    EXPECT_EQ(rows, 30);

    EXPECT_TRUE(CKnitTensionTable::GetNeedleTension(3.95, &stitches, &rows));
    EXPECT_EQ(stitches, 22);
    EXPECT_TRUE(CKnitTensionTable::GetNeedleTension(3.5, &stitches, &rows));
    EXPECT_EQ(rows, 32);

    // Steps back through the [Needles] list: from 4.0, the fifth, two steps lead to the third,
    // 3.0. From 2.6 two steps end at the first size, and 9.0, above them all, gives the last, 4.5.
    EXPECT_EQ(CKnitTensionTable::GetSmallerNeedle(4.0, 2), 3.0);
    EXPECT_EQ(CKnitTensionTable::GetSmallerNeedle(2.6, 2), 2.0);
    EXPECT_EQ(CKnitTensionTable::GetSmallerNeedle(9.0, 0), 4.5);
    CString type;
    EXPECT_TRUE(CKnitTensionTable::GetStitchType(2, type));
    EXPECT_EQ(CString("Rib"), type);
    EXPECT_FALSE(CKnitTensionTable::GetStitchType(3, type));

    // A new record takes the default yarn's tension per inch.
    CKnitDefaults defaults;
    EXPECT_EQ(defaults.GetNeedle1(), 4.0);
    // Tensions in the file count over 4 inches: 22 / 4 = 5.5 stitches and 28 / 4 = 7 rows. The
    // yarn is the one [Defaults] names as Chart, and the second gauge uses it too.
    EXPECT_EQ(defaults.GetStitchesPerInch1(), 5.5);
    EXPECT_EQ(defaults.GetRowsPerInch2(), 7.0);
    EXPECT_EQ(CString("Rib"), defaults.GetStitch2Name());
    EXPECT_EQ(CString("Red"), defaults.GetColour1().GetName());
    CString number;
    EXPECT_EQ(CString("12"), *defaults.GetColour1().GetThreadNumber(&number, "Double Knit/Wool"));
}

TEST(KnitDefaults, AnEmptyTensionFileKnitsAt575By75PerInch)
{
    const ProgramFileKeeper tensionFile("tension.ini"); // the shipped file goes back for the next test
    WriteTensionFile("");
    CKnitDefaults defaults;
    EXPECT_EQ(defaults.GetNeedle1(), 3.0);
    EXPECT_EQ(defaults.GetNeedle2(), 3.0);
    // These are the fallback tension of 23 stitches and 30 rows over 4 inches: 23 / 4 = 5.75 and
    // 30 / 4 = 7.5.
    EXPECT_EQ(defaults.GetStitchesPerInch1(), 5.75);
    EXPECT_EQ(defaults.GetRowsPerInch1(), 7.5);
    EXPECT_EQ(defaults.GetStitchesPerInch2(), 5.75);
    EXPECT_EQ(defaults.GetRowsPerInch2(), 7.5);
    EXPECT_TRUE(defaults.GetStitch1Name().IsEmpty());
    EXPECT_TRUE(defaults.GetColour1().GetName().IsEmpty());
    // With no needles listed the answer is 0.0, so a caller has to check for it before using it as
    // a size.
    EXPECT_EQ(CKnitTensionTable::GetSmallerNeedle(4.0, 2), 0.0);
    EXPECT_EQ(CString("KnitOutlineDefaults"), defaults.GetSettingsSection());
}

// The tension file a new installation gets lists needles and stitch types,
// so the garment dialogs' lists are not empty.
TEST(KnitDefaults, TheShippedTensionFileFillsTheLists)
{
    const ProgramFileKeeper tensionFile("tension.ini"); // the shipped file goes back for the next test
    WriteTensionFile(ReadFileBytes(GetShippedDataFolder() + "/tension.ini"));
    double size = 0;
    EXPECT_TRUE(CKnitTensionTable::GetNeedleSize(1, &size));
    EXPECT_EQ(size, 2.0);
    // Needles are numbered from 1 and the shipped list ends at 15, so these checks have to change
    // along with that file.
    EXPECT_TRUE(CKnitTensionTable::GetNeedleSize(15, &size));
    EXPECT_EQ(size, 12.0);
    EXPECT_FALSE(CKnitTensionTable::GetNeedleSize(16, &size));
    int stitches = 0, rows = 0;
    EXPECT_TRUE(CKnitTensionTable::GetNeedleTension(4.0, &stitches, &rows));
    EXPECT_EQ(stitches, 22);
    EXPECT_EQ(rows, 28);
    double needle = 0;
    EXPECT_TRUE(CKnitTensionTable::GetYarnTension("Double Knit", &needle, &stitches, &rows));
    EXPECT_EQ(needle, 4.0);
    CString type;
    EXPECT_TRUE(CKnitTensionTable::GetStitchType(5, type));
    EXPECT_EQ(CString("Double rib"), type);
    CKnitDefaults defaults;
    EXPECT_EQ(CString("Stocking stitch"), defaults.GetStitch1Name());
    EXPECT_EQ(CString("Rib"), defaults.GetStitch2Name());
    // No default yarn is named, so the gauge stays the built-in one.
    EXPECT_EQ(defaults.GetStitchesPerInch1(), 5.75);
}

TEST(KnitDefaults, YarnWeightAndSettingsRoundTrip)
{
    CKnitDefaults defaults;
    // Fewer stitches per inch give a higher weight number. Each limit belongs to the finer side:
    // exactly 6.0 is still 0 and exactly 4.0 is still 1.
    struct Case {
        double perInch;
        int weight;
    } cases[] = {{6.0, 0}, {5.99, 1}, {4.0, 1}, {3.99, 2}};
    for (const Case& c : cases) {
        defaults.SetStitchesPerInch1(c.perInch);
        EXPECT_EQ(defaults.GetYarnWeight(), c.weight) << c.perInch;
    }
    defaults.SetNeedle2(2.75);
    defaults.SetRowsPerInch1(8.25);
    defaults.SetStitch1Name("Moss");
    defaults.GetColour1().SetName("Blue");
    defaults.GetColour1().SetThreadNumber("Aran", "7");
    // Loading selects section 2 for this record, and the values to be saved are set after it.
    // SaveToSettings takes no section itself; it writes to the one loaded, as the next record's
    // load confirms.
    defaults.LoadFromSettings(2);
    defaults.SetRowsPerInch1(8.25);
    defaults.SetStitch1Name("Moss");
    defaults.SetStitch2Name("Garter");
    defaults.GetColour1().SetName("Blue");
    defaults.GetColour1().SetThreadNumber("Aran", "7");
    defaults.SaveToSettings();

    CKnitDefaults knitting;
    knitting.LoadFromSettings(2);
    EXPECT_EQ(knitting.GetRowsPerInch1(), 8.25);
    EXPECT_EQ(CString("Moss"), knitting.GetStitch1Name());
    EXPECT_EQ(CString("Blue"), knitting.GetColour1().GetName());
    // The garment section is another.
    CKnitDefaults garment;
    // A new record does not use section 2, so the saved 8.25 does not show here and the fallback
    // 7.5 remains.
    EXPECT_EQ(garment.GetRowsPerInch1(), 7.5);

    MemoryStream stream;
    knitting.Write(stream.stream);
    CKnitDefaults read;
    RewindStream(stream.stream);
    read.Read(stream.stream);
    EXPECT_EQ(read.GetRowsPerInch1(), 8.25);
    EXPECT_EQ(CString("Moss"), read.GetStitch1Name());
    // Both stitch names are kept, not only the first (the default second
    // is "Rib").
    EXPECT_EQ(CString("Garter"), read.GetStitch2Name());
    CString number;
    EXPECT_EQ(CString("7"), *read.GetColour1().GetThreadNumber(&number, "Aran"));
}

// Chunk 382 holds the six numbers in their stored order (needles, then the
// main and the second gauge, across before down) and the two stitch names
// as 16-bit lengths and characters; chunk 383 follows with the colours.
TEST(KnitDefaults, TheNumbersChunkHoldsNeedlesGaugesAndNamesInStoredOrder)
{
    CKnitDefaults defaults;
    // Six different values, so two fields swapped in the stored order cannot go unnoticed.
    const double numbers[6] = {4.5, 3.25, 5.5, 7.25, 6.5, 8.75};
    defaults.SetNeedle1(numbers[0]);
    defaults.SetNeedle2(numbers[1]);
    defaults.SetStitchesPerInch1(numbers[2]);
    defaults.SetRowsPerInch1(numbers[3]);
    defaults.SetStitchesPerInch2(numbers[4]);
    defaults.SetRowsPerInch2(numbers[5]);
    defaults.SetStitch1Name("Moss");
    defaults.SetStitch2Name("Rib");
    MemoryStream stream;
    defaults.Write(stream.stream);

    // 48 bytes of doubles, then each name as its length, low byte first, and its characters
    // without a closing zero: 6 + 5 = 11. With the 8-byte header the chunk is 67 bytes.
    std::vector<BYTE> body(6 * 8);
    std::memcpy(body.data(), numbers, sizeof numbers);
    body = body + std::vector<BYTE>{4, 0, 'M', 'o', 's', 's', 3, 0, 'R', 'i', 'b'};
    const std::vector<BYTE> expected = Chunk(382, body);
    const std::vector<BYTE> bytes = stream.Bytes();
    // Makes sure a whole header follows the 67 bytes, so the tag read at that offset lies inside
    // the vector.
    ASSERT_GT(bytes.size(), expected.size() + 8);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)expected.size()), expected);
    int tag = 0;
    std::memcpy(&tag, &bytes[expected.size()], 4);
    EXPECT_EQ(tag, 383);
    std::memcpy(&tag, &bytes[bytes.size() - 4], 4);
    EXPECT_EQ(tag, -1);
}
