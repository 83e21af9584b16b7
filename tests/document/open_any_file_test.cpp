#include "document/open_any_file.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "database/file_database.h"
#include "document/document_parts.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "motifs/motif_files.h"
#include "platform/windows/message_box.h"
#include "shell/program_files.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include "design_windows.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace {

constexpr const char* kSecondCopy = "The file %s is already open, do you wish to load a second copy?";

class OpenAnyFileTest : public DesignWindowsTest {
protected:
    // A design file written as Save writes it: compressed on close.
    CString SaveDesign(const char* name, int colour)
    {
        CTavelDoc source;
        source.AllocateGrid(6, 5);
        source.SetCellAt(2, 3, CCell(colour));
        CString path;
        GetProgramFilePath(&path, name);
        CStream* stream = OpenStream(path, 0x11, TRUE);
        EXPECT_TRUE(stream);
        WriteDocumentImage(&source, stream);
        EXPECT_GE(CloseStream(stream), 0);
        return path;
    }
    CString WriteBytes(const char* name, const std::string& bytes)
    {
        std::ofstream(TestProgramFolder() + "/" + name, std::ios::binary) << bytes;
        CString path;
        GetProgramFilePath(&path, name);
        return path;
    }
    std::string Question(const CString& path)
    {
        CString text;
        text.Format(kSecondCopy, (const char*)path);
        return (const char*)text;
    }
};

TEST(ImportTypeTest, KindsByTheLastThreeLetters)
{
    struct Case {
        const char* name;
        int kind;
    };
    const Case cases[] = {
        {"a.WXS", 0}, {"a.wlc", 0}, {"a.xst", 1}, {"a.tif", 2}, {"a.PT5", 9}, {"a.pt5", 9}, {"a.pt", 11},
        {"a.jgg", 17}, {"a.bqm", 16}, {"a.clt", 15}, {"a.jpg", 11}, {"ab", 11}, {"a.CHT", 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImportType(c.name), c.kind) << c.name;
    EXPECT_TRUE(IsPictureFileName("a.bmp"));
    EXPECT_TRUE(IsPictureFileName("a.png"));
    EXPECT_FALSE(IsPictureFileName("a.pat"));
}

TEST_F(OpenAnyFileTest, ADesignFileOpensIntoANewDesignWithItsPath)
{
    CString path = SaveDesign("rose.wxs", 9);
    ASSERT_TRUE(OpenDesignFile(path, 0));
    ASSERT_EQ(Documents().size(), 1u);
    CTavelDoc* document = Documents()[0];
    EXPECT_EQ(GetActiveDocument(), document);
    EXPECT_EQ(*document->GetCellAt(2, 3), CCell(9));
    EXPECT_EQ(document->GetPathName(), path);
    // The window shows the path and the design type.
    EXPECT_EQ(document->GetTitle(), path + " - [Cross Stitch]");
    EXPECT_FALSE(document->IsChanged());
}

TEST_F(OpenAnyFileTest, AnOlderDesignFileGoesToTheDesignReaderAndAnUnknownEndingToTheImagingControl)
{
    // Version 2, one cell word 0x1234.
    CString older = WriteBytes("old.wxs", std::string("\x02\x00\x01\x00\x01\x00\x34\x12", 8));
    ASSERT_TRUE(OpenDesignFile(older, 0));
    EXPECT_FALSE(DidOpenYieldNothing());
    EXPECT_EQ(*GetActiveDocument()->GetCellAt(0, 0), CCell(4, 3, 1, 2));
    // A design file under a name of no known kind is offered to the
    // imaging control, which says it is no picture; the open succeeds
    // with nothing read, and no design is made.
    CString unknown = SaveDesign("rose.design", 5);
    ExpectMessageBox box("Failed to load image file", IDOK);
    EXPECT_TRUE(OpenDesignFile(unknown, 0));
    EXPECT_EQ(box.Seen().size(), 1u);
    EXPECT_TRUE(DidOpenYieldNothing());
    EXPECT_TRUE(WasOpenFailureAnswered());
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(OpenAnyFileTest, FilesThatYieldNothingKeepTheNewDesignUntitled)
{
    // A bitmap cut short in its header is reported by the imaging control
    // that reads it, once; the open succeeds with nothing read, and no
    // design is made.
    {
        ExpectMessageBox box("Failed to load image file", IDOK);
        EXPECT_TRUE(OpenDesignFile(WriteBytes("photo.bmp", "BM...."), 0));
        EXPECT_TRUE(WasOpenFailureAnswered());
        EXPECT_TRUE(DidOpenYieldNothing());
    }
    EXPECT_TRUE(Documents().empty());
    // A file that is not there makes no design.
    CString missing;
    GetProgramFilePath(&missing, "missing.wxs");
    EXPECT_FALSE(OpenDesignFile(missing, 0));
    EXPECT_FALSE(WasOpenFailureAnswered());
    EXPECT_TRUE(Documents().empty());
    // A motif file without its cells and a damaged design: the new design
    // stays, untitled and without the path, and the caller reports the
    // file.
    const std::pair<const char*, std::string> refused[] = {{"motif.wsy", "BM...."},
                                                          {"bad.wxs", std::string("\x07\x00\xFF\xFF\xFF\xFF", 6)}};
    for (const auto& [name, bytes] : refused) {
        const char* const file[] = {name};
        const size_t before = Documents().size();
        EXPECT_FALSE(OpenDesignFile(WriteBytes(name, bytes), 0)) << file[0];
        EXPECT_FALSE(WasOpenFailureAnswered()) << file[0];
        ASSERT_EQ(Documents().size(), before + 1) << file[0];
        CTavelDoc* kept = GetActiveDocument();
        ASSERT_EQ(kept, Documents().back()) << file[0];
        EXPECT_TRUE(kept->GetPathName().IsEmpty()) << file[0];
        int number = 0;
        EXPECT_EQ(std::sscanf(kept->GetTitleText(), "<untitled %d>", &number), 1)
            << file[0] << " " << (const char*)kept->GetTitleText();
    }
    // The design database records every file opened as a design, read or
    // not: the damaged design file and the motif file alike.
    CFileDatabase database;
    ASSERT_TRUE(database.Load());
    CString bad, motif;
    GetProgramFilePath(&bad, "bad.wxs");
    GetProgramFilePath(&motif, "motif.wsy");
    EXPECT_GE(database.FindIndex(bad), 0);
    EXPECT_GE(database.FindIndex(motif), 0);
}

// A motif file keeps the lines of the layers hidden when it was saved in
// its parked list. Opened as a design, where every layer is shown, that
// line must be drawn and counted with the rest: one line from (1,1) to
// (4,3) on layer 1, in the visible list, none parked (literal values of the
// fixture), and its colour 2 marked used.
TEST_F(OpenAnyFileTest, AMotifLineOfAHiddenLayerIsShownWhenTheMotifOpensAsADesign)
{
    CDesign motif;
    motif.AllocateGrid(6, 5);
    CLineSegment line;
    line.SetStartCell(CShortPoint(1, 1));
    line.SetEndCell(CShortPoint(4, 3));
    line.SetColour(2);
    line.SetLayer(1);
    motif.AddParkedLine(line);
    CString path;
    GetProgramFilePath(&path, "hidden.wsy");
    CStream* stream = OpenStream(path, 0x11, TRUE);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(WriteMotifStream(stream, &motif));
    ASSERT_GE(CloseStream(stream), 0);
    ASSERT_TRUE(OpenDesignFile(path, 0));
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->IsLayerVisible(1));
    EXPECT_EQ(opened->GetParkedLineCount(), 0);
    ASSERT_EQ(opened->GetLineCount(), 1);
    CLineSegment shown;
    opened->GetLine(&shown, 0);
    EXPECT_EQ(shown.GetLayer(), 1);
    EXPECT_EQ(shown.GetStart().x, 1);
    EXPECT_EQ(shown.GetEnd().y, 3);
    // Counted: its colour is marked used.
    EXPECT_TRUE(opened->IsUsed(2));
}

TEST_F(OpenAnyFileTest, SecondCopiesAreAskedForOncePerOpenCopy)
{
    CString path = SaveDesign("twice.wxs", 3);
    ASSERT_TRUE(OpenDesignFile(path, 0));
    {
        ExpectMessageBox box(Question(path), IDYES);
        ASSERT_TRUE(OpenDesignFile(path, 0));
    }
    {
        ExpectMessageBox box(Question(path), IDYES);
        box.Then(Question(path), IDYES);
        ASSERT_TRUE(OpenDesignFile(path, 0));
    }
    EXPECT_EQ(Documents().size(), 3u);
    {
        ExpectMessageBox box(Question(path), IDNO);
        EXPECT_FALSE(OpenDesignFile(path, 0));
    }
    EXPECT_EQ(Documents().size(), 3u);
}

TEST_F(OpenAnyFileTest, HiddenOpeningAsksNothingAndLeavesTheDocumentToTheCaller)
{
    CString path = SaveDesign("hidden.wxs", 4);
    ASSERT_TRUE(OpenDesignFile(path, 0));
    ASSERT_TRUE(OpenDesignFile(path, OPEN_HIDDEN));
    CTavelDoc* hidden = GetActiveDocument();
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(*hidden->GetCellAt(2, 3), CCell(4));
    EXPECT_EQ(GetOpeningHidden(), 0);
    SetActiveDocument(nullptr);
    delete hidden;

    // A working document goes to the slot, and the previous document is
    // active again.
    CTavelDoc* active = Documents()[0];
    SetActiveDocument(active);
    CTavelDoc* working = nullptr;
    SetWorkingDocumentOut(&working);
    EXPECT_TRUE(OpenDesignFile(path, OPEN_WORKING_DOCUMENT | OPEN_HIDDEN));
    SetWorkingDocumentOut(nullptr);
    ASSERT_TRUE(working);
    EXPECT_EQ(GetActiveDocument(), active);
    EXPECT_TRUE(working->GetPathName().IsEmpty());
    delete working;
}

TEST_F(OpenAnyFileTest, ADesignReadWithoutAWindowTakesNoUntitledNumber)
{
    // Thumbnails, page layout areas and thread organisers read design files
    // into working documents; the user's new designs go on being numbered
    // one after another.
    CString path = SaveDesign("numbering.wxs", 4);
    auto numberOf = [](CTavelDoc* document) {
        int number = 0;
        return std::sscanf(document->GetTitleText(), "<untitled %d>", &number) == 1 ? number : -1;
    };
    CTavelDoc* first = NewDesignDocument(1);
    ASSERT_TRUE(first);
    const int number = numberOf(first);
    ASSERT_GT(number, 0);
    for (int i = 0; i < 2; ++i) {
        CTavelDoc* working = nullptr;
        SetWorkingDocumentOut(&working);
        EXPECT_TRUE(OpenDesignFile(path, OPEN_WORKING_DOCUMENT | OPEN_HIDDEN));
        SetWorkingDocumentOut(nullptr);
        ASSERT_TRUE(working);
        delete working;
    }
    EXPECT_EQ(GetActiveDocument(), first);
    CTavelDoc* second = NewDesignDocument(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(numberOf(second), number + 1);
}

} // namespace
