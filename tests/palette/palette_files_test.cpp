// Palette files: the current form written and read back, the older forms
// read from byte fixtures, refusals that leave the design alone, the
// default palette chain and defining a colour with the colour dialog.
#include "document/clear_active_design.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/palette_files.h"
#include "platform/base/paths.h"
#include "platform/framework/colour_dialog.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "palette_fixture.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string NativeFile(const std::string& name)
{
    return TestProgramFolder() + "/" + name;
}

// The path in the program's form; kept alive for the calls that take it.
CString WindowsFile(const std::string& name)
{
    return WindowsPathFromNative(NativeFile(name)).c_str();
}

// Little-endian bytes of an older palette file.
class Bytes {
public:
    Bytes& Word(int value)
    {
        m_bytes.push_back((char)(value & 0xFF));
        m_bytes.push_back((char)((value >> 8) & 0xFF));
        return *this;
    }
    Bytes& Text(const std::string& text)
    {
        Word((int)text.size());
        m_bytes += text;
        return *this;
    }
    Bytes& Raw(size_t count, char fill)
    {
        m_bytes.append(count, fill);
        return *this;
    }
    void WriteTo(const std::string& name) const
    {
        std::ofstream out(NativeFile(name), std::ios::binary | std::ios::trunc);
        out << m_bytes;
    }

private:
    std::string m_bytes;
};

class PaletteFileTest : public PaletteTest {
protected:
    // The tests start from an empty program folder; what was there (the
    // shipped symbols, thread charts and palettes) waits aside and comes
    // back afterwards, as every later test expects it.
    void SetUp() override
    {
        PaletteTest::SetUp();
        std::error_code ignored;
        std::filesystem::remove_all(AsideFolder(), ignored);
        std::filesystem::create_directories(AsideFolder(), ignored);
        for (const auto& file : std::filesystem::directory_iterator(TestProgramFolder(), ignored))
            std::filesystem::rename(file.path(), AsideFolder() + "/" + file.path().filename().string(), ignored);
    }
    void TearDown() override
    {
        PaletteTest::TearDown();
        std::error_code ignored;
        for (const auto& file : std::filesystem::directory_iterator(TestProgramFolder(), ignored))
            std::filesystem::remove_all(file.path(), ignored);
        for (const auto& file : std::filesystem::directory_iterator(AsideFolder(), ignored))
            std::filesystem::rename(file.path(), TestProgramFolder() + "/" + file.path().filename().string(),
                                    ignored);
        std::filesystem::remove_all(AsideFolder(), ignored);
    }
    static std::string AsideFolder() { return TestRootFolder() + "/program-aside"; }

    CString Number(int index, const char* chart)
    {
        CString out;
        GetPaletteColourThreadNumber(&out, index, chart);
        return out;
    }
    CString Name(int index)
    {
        CString out;
        GetPaletteColourName(&out, index);
        return out;
    }
    COLORREF Special(int code)
    {
        int r = 0, g = 0, b = 0;
        Doc().GetSpecialColourRGB(code, &r, &g, &b);
        return RGB(r, g, b);
    }
};

} // namespace

TEST_F(PaletteFileTest, ThePaletteFileBringsBackSchemesColoursAndSpecialColours)
{
    Doc().SetLastColourIndex(12);
    SetPaletteColourRgb(3, 10, 20, 30);
    SetPaletteColourName(3, "Rose");
    SetPaletteColourThreadNumber(3, "DMC", "321");
    SetPaletteColourRgb(-6, 1, 2, 3);
    SetPaletteColourRgb(-3, 7, 8, 9);
    Doc().DuplicatePalette(0);
    Doc().SetPaletteChartName(1, "Winter");
    SavePaletteFile(WindowsFile("rose.tvp"));
    ASSERT_TRUE(std::filesystem::exists(NativeFile("rose.tvp")));

    // A different palette, then the file again.
    Doc().SetChartName("", FALSE);
    Doc().SetLastColourIndex(40);
    SetPaletteColourRgb(3, 200, 200, 200);
    SetPaletteColourName(3, "Grey");
    SetPaletteColourRgb(-6, 255, 255, 255);
    Doc().RemovePalette(1);
    ASSERT_TRUE(LoadPaletteFile(WindowsFile("rose.tvp"), FALSE));
    EXPECT_EQ(Doc().GetLastColourIndex(), 12);
    EXPECT_EQ(Doc().GetPaletteCount(), 2);
    EXPECT_EQ(std::string(Doc().GetPaletteChartName(1)), "Winter");
    EXPECT_EQ(GetPaletteColourRef(3), RGB(10, 20, 30));
    EXPECT_EQ(std::string(Name(3)), "Rose");
    EXPECT_EQ(std::string(Number(3, "DMC")), "321");
    EXPECT_EQ(Special(-6), RGB(1, 2, 3));
    EXPECT_EQ(Special(-3), RGB(7, 8, 9));
}

TEST_F(PaletteFileTest, OlderFormsAreReadFromTheirBytes)
{
    // 5235: three entries for indexes 0..2, then the special colours.
    Bytes()
        .Word(5235).Word(3).Word(0)
        .Word(0).Word(0).Word(0).Word(1).Text("").Text("").Text("")
        .Word(10).Word(20).Word(30).Word(2).Text("403").Text("310").Text("Black")
        .Word(200).Word(100).Word(50).Word(3).Text("").Text("3340").Text("Melon")
        .Word(1).Word(2).Word(3).Word(4).Word(5).Word(6).Word(7).Word(8).Word(9).Word(10).Word(11).Word(12)
        .WriteTo("old35.tvp");
    ASSERT_TRUE(LoadPaletteFile(WindowsFile("old35.tvp"), FALSE));
    EXPECT_EQ(Doc().GetLastColourIndex(), 2);
    EXPECT_EQ(GetPaletteColourRef(1), RGB(10, 20, 30));
    EXPECT_EQ(std::string(Number(1, "Anchor")), "403");
    EXPECT_EQ(std::string(Number(1, "DMC")), "310");
    EXPECT_EQ(std::string(Name(1)), "Black");
    EXPECT_EQ(GetPaletteColourRef(2), RGB(200, 100, 50));
    EXPECT_EQ(std::string(Number(2, "DMC")), "3340");
    EXPECT_EQ(Special(-6), RGB(1, 2, 3));
    EXPECT_EQ(Special(-3), RGB(10, 11, 12));

    // 5234: a 128-byte block and always 65 entries, for indexes 1..65,
    // although the palette is set to 64 colours.
    Bytes old34;
    old34.Word(5234).Word(0).Word(0).Raw(128, 0);
    for (int i = 1; i <= 65; ++i)
        old34.Word(i).Word(2 * i).Word(3 * i).Word(0).Text("").Text("").Text("");
    old34.WriteTo("old34.tvp");
    ASSERT_TRUE(LoadPaletteFile(WindowsFile("old34.tvp"), FALSE));
    EXPECT_EQ(Doc().GetLastColourIndex(), 64);
    EXPECT_EQ(GetPaletteColourRef(1), RGB(1, 2, 3));
    EXPECT_EQ(GetPaletteColourRef(65), RGB(65, 130, 195));
}

TEST_F(PaletteFileTest, AnOverlongOldTextIsSkippedWholeSoTheFieldsAfterItStayInStep)
{
    // 5236 with a Madeira number; the Anchor text of entry 1 is 150 bytes.
    Bytes()
        .Word(5236).Word(2).Word(0)
        .Word(0).Word(0).Word(0).Word(0).Text("").Text("").Text("").Text("")
        .Word(9).Word(8).Word(7).Word(0).Text(std::string(150, 'A')).Text("321").Text("Red").Text("0510")
        .Word(1).Word(1).Word(1).Word(2).Word(2).Word(2).Word(3).Word(3).Word(3).Word(4).Word(4).Word(4)
        .WriteTo("long.tvp");
    ASSERT_TRUE(LoadPaletteFile(WindowsFile("long.tvp"), FALSE));
    EXPECT_EQ(GetPaletteColourRef(1), RGB(9, 8, 7));
    EXPECT_EQ(std::string(Number(1, "Anchor")), "");
    EXPECT_EQ(std::string(Number(1, "DMC")), "321");
    EXPECT_EQ(std::string(Name(1)), "Red");
    EXPECT_EQ(std::string(Number(1, "Madeira")), "0510");
    EXPECT_EQ(Special(-3), RGB(4, 4, 4));
}

TEST_F(PaletteFileTest, RefusedFilesLeaveTheDesignAsItWas)
{
    Doc().SetLastColourIndex(20);
    SetPaletteColourRgb(3, 10, 20, 30);
    // A given path that cannot be opened fails quietly.
    EXPECT_FALSE(LoadPaletteFile(WindowsFile("missing.tvp"), FALSE));

    Bytes().Word(1234).Word(0).WriteTo("wrong.tvp");
    {
        ExpectMessageBox box("Incorrect palette file format", IDOK);
        EXPECT_FALSE(LoadPaletteFile(WindowsFile("wrong.tvp"), FALSE));
    }
    // The current format word without any colour scheme: refused before
    // the design's own schemes are dropped.
    Bytes().Word(5237).Word(0xFFFF).Word(0xFFFF).WriteTo("empty.tvp");
    {
        ExpectMessageBox box("Incorrect palette file format", IDOK);
        EXPECT_FALSE(LoadPaletteFile(WindowsFile("empty.tvp"), FALSE));
    }
    EXPECT_EQ(Doc().GetPaletteCount(), 1);
    EXPECT_EQ(Doc().GetLastColourIndex(), 20);
    EXPECT_EQ(GetPaletteColourRef(3), RGB(10, 20, 30));

    // A palette of 5 colours cannot take a design that uses 10.
    Doc().SetLastColourIndex(5);
    SavePaletteFile(WindowsFile("five.tvp"));
    Doc().SetLastColourIndex(20);
    for (int i = 1; i <= 10; ++i)
        Doc().SetCellAt(i - 1, 0, CCell(i));
    Doc().Recompute();
    {
        ExpectMessageBox box("Failed to set the palette to 5 colours.\nTry removing some colours first", IDOK);
        EXPECT_FALSE(LoadPaletteFile(WindowsFile("five.tvp"), FALSE));
    }
    EXPECT_EQ(Doc().GetLastColourIndex(), 20);
    EXPECT_EQ(GetPaletteColourRef(3), RGB(10, 20, 30));
}

TEST_F(PaletteFileTest, TheDefaultChainEndsWithTheGeneratedColours)
{
    EXPECT_FALSE(LoadDefaultPalette());
    EXPECT_EQ(Doc().GetLastColourIndex(), 64);
    EXPECT_EQ(GetPaletteColourRef(1), RGB(EgaColourTable[0][0] * 83, EgaColourTable[0][1] * 83,
                                          EgaColourTable[0][2] * 83));
    EXPECT_EQ(Special(-6), RGB(255, 255, 255));
    EXPECT_EQ(Special(-5), RGB(192, 192, 192));
    EXPECT_EQ(Special(-4), RGB(128, 128, 128));
    EXPECT_EQ(Special(-3), RGB(0, 0, 0));

    // A maker palette in the program folder is taken next.
    Doc().SetLastColourIndex(7);
    SetPaletteColourRgb(2, 1, 2, 3);
    SavePaletteFile(WindowsFile("anc60.tvp"));
    Doc().SetLastColourIndex(30);
    SetPaletteColourRgb(2, 0, 0, 0);
    EXPECT_TRUE(LoadDefaultPalette());
    EXPECT_EQ(Doc().GetLastColourIndex(), 7);
    EXPECT_EQ(GetPaletteColourRef(2), RGB(1, 2, 3));
}

// The "Palette File" setting names its file as given (here a full path) and
// is consumed by the next default palette load, even when the copy fails.
TEST_F(PaletteFileTest, ThePaletteFileSettingIsHandedOverOnceEvenWhenTheCopyFails)
{
    // A named palette that does not exist: nothing is copied, the setting
    // is emptied all the same.
    SetPaletteFile(WindowsFile("later.tvp"));
    LoadDefaultPalette();
    EXPECT_EQ(std::string(GetPaletteFile()), "");
    EXPECT_FALSE(std::filesystem::exists(NativeFile("Cross.dpl")));

    Doc().SetLastColourIndex(9);
    SetPaletteColourRgb(4, 40, 50, 60);
    SavePaletteFile(WindowsFile("later.tvp"));
    Doc().SetLastColourIndex(30);
    SetPaletteFile(WindowsFile("later.tvp"));
    EXPECT_TRUE(LoadDefaultPalette());
    EXPECT_EQ(std::string(GetPaletteFile()), "");
    EXPECT_TRUE(std::filesystem::exists(NativeFile("Cross.dpl")));
    EXPECT_EQ(Doc().GetLastColourIndex(), 9);
    EXPECT_EQ(GetPaletteColourRef(4), RGB(40, 50, 60));
}

TEST_F(PaletteFileTest, DefiningAColourReplacesItsThreadNamesUnlessTheSameColourIsChosen)
{
    Doc().SetLastColourIndex(10);
    SetPaletteColourRgb(6, 10, 20, 30);
    SetPaletteColourThreadNumber(6, "DMC", "310");
    COLORREF answer = RGB(10, 20, 30);
    ModalRecorder dialog([&answer](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::ColourDialog)
            return std::nullopt;
        auto* colour = static_cast<ColourDialogRequest*>(request.data);
        EXPECT_EQ(colour->initial, RGB(10, 20, 30));
        EXPECT_TRUE(colour->fullOpen);
        EXPECT_EQ(colour->customColours[15], RGB(255, 255, 255));
        colour->chosen = answer;
        return IDOK;
    });
    EXPECT_FALSE(DefinePaletteColourRgb(6, nullptr));
    EXPECT_EQ(std::string(Number(6, "DMC")), "310");
    answer = RGB(90, 80, 70);
    EXPECT_TRUE(DefinePaletteColourRgb(6, nullptr));
    EXPECT_EQ(GetPaletteColourRef(6), RGB(90, 80, 70));
    EXPECT_EQ(std::string(Number(6, "DMC")), "");
}

// A new start of the active design takes the palette chosen for it; with
// none, or one that cannot be read, the default chain gives the colours,
// and a lace design always starts from the default chain.
TEST_F(PaletteFileTest, ANewStartTakesTheChosenPaletteElseTheDefault)
{
    Doc().SetLastColourIndex(7);
    SetPaletteColourRgb(2, 1, 2, 3);
    SavePaletteFile(WindowsFile("chosen.tvp"));
    const COLORREF ega2 = RGB(EgaColourTable[1][0] * 83, EgaColourTable[1][1] * 83, EgaColourTable[1][2] * 83);

    Doc().SetLastColourIndex(30);
    SetPaletteColourRgb(2, 0, 0, 0);
    ClearActiveDesign(12, 9, WindowsFile("chosen.tvp"), FALSE);
    EXPECT_EQ(Doc().GetWidth(), 12);
    EXPECT_EQ(Doc().GetLastColourIndex(), 7);
    EXPECT_EQ(GetPaletteColourRef(2), RGB(1, 2, 3));

    const CString missing = WindowsFile("missing.tvp");
    for (const char* path : {(const char*)nullptr, (const char*)missing}) {
        SCOPED_TRACE(path ? path : "no palette");
        ClearActiveDesign(12, 9, path, FALSE);
        EXPECT_EQ(Doc().GetLastColourIndex(), 64);
        EXPECT_EQ(GetPaletteColourRef(2), ega2);
    }

    ClearActiveDesign(12, 9, WindowsFile("chosen.tvp"), FALSE);
    ClearActiveLaceDesign(12, 9, 0, 0, 1);
    EXPECT_EQ(Doc().GetLastColourIndex(), 64);
    EXPECT_EQ(GetPaletteColourRef(2), ega2);
}

// The default palette is kept between designs, so each new or opened
// design need not read it again; a file that changes (its write time or its
// size) is read again. The colours are the hand-chosen ones each palette
// was saved with.
TEST_F(PaletteFileTest, AChangedDefaultPaletteFileIsReadAgain)
{
    namespace fs = std::filesystem;
    Doc().SetLastColourIndex(7);
    SetPaletteColourRgb(2, 1, 2, 3);
    SavePaletteFile(WindowsFile("first.tvp"));
    SetPaletteColourRgb(2, 4, 5, 6);
    SavePaletteFile(WindowsFile("second.tvp"));
    Doc().SetLastColourIndex(9);
    SetPaletteColourRgb(2, 7, 8, 9);
    SavePaletteFile(WindowsFile("third.tvp"));
    ASSERT_NE(fs::file_size(NativeFile("second.tvp")), fs::file_size(NativeFile("third.tvp")));

    // Old write times, as the shipped palettes have: each read is kept.
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto halfHourAgo = hourAgo + std::chrono::minutes(30);
    const std::string defaultFile = NativeFile("dmc60.tvp");
    const auto placeAs = [&](const char* name, fs::file_time_type written) {
        fs::copy_file(NativeFile(name), defaultFile, fs::copy_options::overwrite_existing);
        fs::last_write_time(defaultFile, written);
    };

    placeAs("first.tvp", hourAgo);
    Doc().SetLastColourIndex(30);
    EXPECT_TRUE(LoadDefaultPalette());
    EXPECT_EQ(Doc().GetLastColourIndex(), 7);
    EXPECT_EQ(GetPaletteColourRef(2), RGB(1, 2, 3));
    // Loaded again unchanged: the same colours.
    SetPaletteColourRgb(2, 0, 0, 0);
    EXPECT_TRUE(LoadDefaultPalette());
    EXPECT_EQ(GetPaletteColourRef(2), RGB(1, 2, 3));

    // Another write time.
    placeAs("second.tvp", halfHourAgo);
    EXPECT_TRUE(LoadDefaultPalette());
    EXPECT_EQ(Doc().GetLastColourIndex(), 7);
    EXPECT_EQ(GetPaletteColourRef(2), RGB(4, 5, 6));

    // The same write time, another size.
    placeAs("third.tvp", halfHourAgo);
    EXPECT_TRUE(LoadDefaultPalette());
    EXPECT_EQ(Doc().GetLastColourIndex(), 9);
    EXPECT_EQ(GetPaletteColourRef(2), RGB(7, 8, 9));

    // Gone: the chain goes on to its generated colours.
    fs::remove(defaultFile);
    EXPECT_FALSE(LoadDefaultPalette());
    EXPECT_EQ(Doc().GetLastColourIndex(), 64);
}
