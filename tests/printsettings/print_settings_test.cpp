/*
 * Checks how print settings are stored as tagged chunks, copied from object to object, and saved
 * to and loaded from files, together with the machine print options and the printer setup.
 * Expected bytes are put together by hand and compared with what an object saves, while hand-made
 * chunk lists are loaded to see which fields each chunk sets. The file tests work on real files in
 * the test program folder. Their dialog answers and expected message boxes act through objects in
 * scope, so these are set up before the call that needs them.
 */
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "platform/base/paths.h"
#include "platform/framework/file_dialog.h"
#include "printsettings/print_settings.h"
#include "printsettings/printer_setup.h"
#include "support/file_bytes.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "printsettings/chunk_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The top-level tags of a chunk list, in order.
std::vector<int> Tags(const Bytes& bytes)
{
    MemoryStream stream(bytes);
    std::vector<int> tags;
    CStream* body = nullptr;
    int tag = 0;
    // Each body that is handed out gets closed before the next read. The end marker yields no tag,
    // so a list of seven chunks gives exactly seven entries.
    while (ReadNextChunk(stream.stream, &body, &tag)) {
        tags.push_back(tag);
        CloseStream(body);
    }
    return tags;
}

// The body of one top-level chunk.
Bytes ChunkBody(const Bytes& bytes, int wanted)
{
    MemoryStream stream(bytes);
    CStream* body = nullptr;
    int tag = 0;
    Bytes out;
    // The loop runs to the end of the list instead of stopping at a match, so with a repeated tag
    // the last body wins. A tag that isn't there gives empty bytes.
    while (ReadNextChunk(stream.stream, &body, &tag)) {
        if (tag == wanted) {
            out.resize((size_t)GetStreamLength(body));
            ReadBytesAt(body, 0, out.data(), (int)out.size());
        }
        CloseStream(body);
    }
    return out;
}

// Answers the file dialogs with one path, or cancels them.
struct FileChoice {
    // Left empty, this cancels the dialog; otherwise it is the path handed back as the user's
    // choice.
    std::string chosen;
    int asked = 0;
    std::string title;
    // The handler captures this, so a FileChoice must stay where it was built and not be copied.
    // The recorder is declared last so that the members it uses are ready before it exists.
    // Requests other than file dialogs are declined, which leaves message boxes to the
    // ExpectMessageBox used beside it.
    ModalRecorder recorder{[this](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        ++asked;
        auto* file = static_cast<FileDialogRequest*>(request.data);
        title = file->title;
        if (chosen.empty())
            return IDCANCEL;
        file->chosen = {chosen};
        return IDOK;
    }};
};

std::string NativeInProgramFolder(const char* name)
{
    return TestProgramFolder() + "/" + name;
}

} // namespace

TEST(PrintSettingsTest, SavesItsMembersUnderTheirTagsAndTheSparePair)
{
    CPrintSettings settings;
    settings.Add("DMC");
    settings.GetChartOrder().SetAt(0, "Anchor");
    settings.GetMachinePrintOptions().SetShowJumps(TRUE);
    const Bytes saved = SavedBytes(settings);
    EXPECT_EQ(Tags(saved), (std::vector<int>{7235, 7237, 7238, 7239, 7240, 7241, 7242}));
    // The cast picks the base class part, because chunk 7235 holds only what CPrintOptions itself
    // saves.
    EXPECT_EQ(ChunkBody(saved, 7235), SavedBytes(static_cast<const CPrintOptions&>(settings)));
    EXPECT_EQ(ChunkBody(saved, 7241), SavedBytes(settings.GetMachinePrintOptions()));
    // The body of 7242 is a chunk list of its own: one chunk 827 with the integers 1 and 0, then
    // its own end marker.
    Bytes spare;
    PutChunk(spare, 827, Ints({1, 0}));
    EXPECT_EQ(ChunkBody(saved, 7242), Cat({spare, EndMarker()}));

    CPrintSettings read;
    LoadBytes(read, saved);
    // Saving the loaded copy again compares every stored field at once; the checks after it name
    // the three values changed above.
    EXPECT_EQ(SavedBytes(read), saved);
    EXPECT_TRUE(read.Contains("DMC"));
    EXPECT_EQ(std::string(read.GetChartOrder().GetAt(0)), "Anchor");
    EXPECT_TRUE(read.GetMachinePrintOptions().GetShowJumps());
}

TEST(PrintSettingsTest, TheTitleFontFollowsThePrintoutFontUnlessItsOwnChunkComesLater)
{
    CPrintSettings written;
    written.GetPrintFont()->SetFaceName("Courier New");
    written.GetPrintFont()->SetSize(14);
    // With only chunk 7239 in the list, its font has to reach the title font as well.
    Bytes list;
    PutChunk(list, 7239, SavedBytes(*written.GetPrintFont()));
    CPrintSettings read;
    LoadBytes(read, Cat({list, EndMarker()}));
    EXPECT_TRUE(read.GetTitleFont()->IsEqual(*written.GetPrintFont()));

    CFontDefinition title;
    title.SetFaceName("Times New Roman");
    // This is appended to the same list, so 7240 is read after 7239 and replaces the title font
    // that 7239 had set, while the print font stays as it was.
    PutChunk(list, 7240, SavedBytes(title));
    CPrintSettings both;
    LoadBytes(both, Cat({list, EndMarker()}));
    EXPECT_TRUE(both.GetTitleFont()->IsEqual(title));
    EXPECT_TRUE(both.GetPrintFont()->IsEqual(*written.GetPrintFont()));
}

TEST(PrintSettingsTest, CopyLeavesThePathAndTakesEverythingElse)
{
    CPrintSettings source;
    source.SetSettingsFilePath("C:\\a.pst");
    source.SetOption(0, 2);
    source.Add("Madeira");
    source.GetMachinePrintOptions().SetDesignSize(2);
    CPrintSettings target;
    // Both objects get a path of their own first, so a path carried over by the assignment would
    // show up as a.pst.
    target.SetSettingsFilePath("C:\\b.pst");
    target = source;
    EXPECT_EQ(std::string(target.GetSettingsFilePath()), "C:\\b.pst");
    EXPECT_EQ(target.GetOption(0), 2);
    EXPECT_TRUE(target.Contains("Madeira"));
    EXPECT_EQ(target.GetMachinePrintOptions().GetDesignSize(), 2);
}

TEST(PrintSettingsTest, SettingsFilesRoundTripAndDefaultFileKeepsThePath)
{
    // The default file the program ships goes back in place afterwards.
    const std::string shipped = ReadFileBytes(NativeInProgramFolder("default.pst"));
    // The destructor does the restoring, so it also happens when the ASSERT below leaves the test
    // early. It refers to the string declared before it, which is destroyed later and is therefore
    // still valid.
    struct PutBack {
        const std::string& bytes;
        ~PutBack()
        {
            if (!bytes.empty())
                WriteFileBytes(NativeInProgramFolder("default.pst"), bytes);
        }
    } putBack{shipped};
    CPrintSettings settings;
    settings.SetBlankBorderWidth(11);
    settings.SetSettingsFilePath("C:\\kept.pst");
    // Saving as default writes default.pst but must not make that file the object's own settings
    // path.
    ASSERT_TRUE(settings.SaveAsDefault());
    EXPECT_EQ(std::string(settings.GetSettingsFilePath()), "C:\\kept.pst");
    const std::string file = ReadFileBytes(NativeInProgramFolder("default.pst"));
    const Bytes saved = SavedBytes(settings);
    // Written uncompressed: exactly the chunk list.
    EXPECT_EQ(Bytes(file.begin(), file.end()), saved);

    CPrintSettings loaded;
    EXPECT_TRUE(loaded.LoadDefault());
    EXPECT_EQ(loaded.GetBlankBorderWidth(), 11);
    // With the file gone, the quiet load still returns true and the width is 2, not the 11 that
    // was saved. The plain load of the same missing file shows a message and returns false.
    std::remove(NativeInProgramFolder("default.pst").c_str());
    CPrintSettings quiet;
    EXPECT_TRUE(quiet.LoadDefaultQuiet());
    EXPECT_EQ(quiet.GetBlankBorderWidth(), 2);
    {
        ExpectMessageBox box("Failed to open the default print settings file", IDOK);
        EXPECT_FALSE(quiet.LoadDefault());
    }
}

TEST(PrintSettingsTest, OpenAndSaveAsUseTheFileDialogsAndReportFilesThatFail)
{
    CPrintSettings settings;
    settings.SetBlankBorderWidth(6);
    // The native form is for the C library calls, the Windows form for the dialogs and the stored
    // path.
    const std::string native = NativeInProgramFolder("mine.pst");
    const std::string windows = WindowsPathFromNative(native);
    // A file left by an earlier run would make Save As ask to replace it.
    std::remove(native.c_str());
    {
        FileChoice choice;
        choice.chosen = windows;
        EXPECT_TRUE(settings.SaveSettingsFileAs());
        EXPECT_EQ(choice.title, "Save");
    }
    EXPECT_EQ(std::string(settings.GetSettingsFilePath()), windows);

    CPrintSettings opened;
    {
        // No path is chosen here, so the dialog is cancelled: it was asked once, the call returns
        // false and the path stays empty.
        FileChoice cancel;
        EXPECT_FALSE(opened.OpenSettingsFile());
        EXPECT_EQ(cancel.asked, 1);
        EXPECT_EQ(std::string(opened.GetSettingsFilePath()), "");
    }
    {
        FileChoice choice;
        choice.chosen = windows;
        EXPECT_TRUE(opened.OpenSettingsFile());
        EXPECT_EQ(choice.title, "Open");
    }
    EXPECT_EQ(opened.GetBlankBorderWidth(), 6);
    EXPECT_EQ(std::string(opened.GetSettingsFilePath()), windows);

    // A file that cannot be opened or created is reported, and nothing
    // changes.
    const std::string missing = WindowsPathFromNative(NativeInProgramFolder("no/such/folder/x.pst"));
    // The width now differs from the 6 in the saved file, so a failed open that touched the
    // settings would be noticed.
    opened.SetBlankBorderWidth(3);
    {
        FileChoice choice;
        choice.chosen = missing;
        ExpectMessageBox box("Failed to open the print settings file " + missing, IDOK);
        EXPECT_FALSE(opened.OpenSettingsFile());
    }
    EXPECT_EQ(opened.GetBlankBorderWidth(), 3);
    EXPECT_EQ(std::string(opened.GetSettingsFilePath()), windows);
    {
        // A failed Save As keeps the earlier path; the new one is taken over only when saving
        // succeeds.
        FileChoice choice;
        choice.chosen = missing;
        ExpectMessageBox box("Failed to save the print settings file " + missing, IDOK);
        EXPECT_FALSE(opened.SaveSettingsFileAs());
    }
    EXPECT_EQ(std::string(opened.GetSettingsFilePath()), windows);
    // Plain Save goes to the stored path without asking, so the bad path is set directly and no
    // FileChoice is needed.
    opened.SetSettingsFilePath(missing.c_str());
    {
        ExpectMessageBox box("Failed to save the print settings file " + missing, IDOK);
        EXPECT_FALSE(opened.SaveSettingsFile());
    }
    std::remove(native.c_str());
}

TEST(MachinePrintOptionsTest, SavesItsThreeChunksAndKeepsFieldsOfMissingOnes)
{
    CMachinePrintOptions options;
    options.SetDesignSize(1);
    options.SetStitchStyle(1);
    options.SetShowTrueColours(TRUE);
    // Chunk 1829 is three integers followed by a double, so the 1.0 is appended after them.
    Bytes b1829 = Ints({0, 1, 1});
    PutDouble(b1829, 1.0);
    Bytes expected;
    PutChunk(expected, 1829, b1829);
    PutChunk(expected, 1830, Ints({1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    PutChunk(expected, 1831, Ints({1}));
    expected = Cat({expected, EndMarker()});
    EXPECT_EQ(SavedBytes(options), expected);

    CMachinePrintOptions read;
    Bytes without1831;
    // Only chunk 1830 is supplied. Its first integer is the design size, so 2 is read back, while
    // the true colours flag, stored in 1831, keeps the false of a new object.
    PutChunk(without1831, 1830, Ints({2, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
    LoadBytes(read, Cat({without1831, EndMarker()}));
    EXPECT_FALSE(read.GetShowTrueColours());
    EXPECT_EQ(read.GetDesignSize(), 2);
    EXPECT_TRUE(read.GetInfoOnSeparatePage());
    EXPECT_FALSE(read.GetPrintInformation());
    EXPECT_TRUE(read.GetShowJumps());
    EXPECT_EQ(read.GetStitchStyle(), 1);
    EXPECT_TRUE(read.GetPrintDesign());
}

TEST(PrinterSetupTest, ChunkAndDefaults)
{
    CPrinterSetup setup;
    // A new setup saves one chunk 384 with orientation 1, paper size 9, length 0, width 0 and
    // scale 100, in that order.
    EXPECT_EQ(SavedBytes(setup), Cat({[] {
                                          Bytes b;
                                          PutChunk(b, 384, Ints({1, 9, 0, 0, 100}));
                                          return b;
                                      }(),
                                      EndMarker()}));
    Bytes list;
    // A chunk 383 ahead of 384 must not disturb the load: its 7 ends up in none of the fields
    // checked below.
    PutChunk(list, 383, Ints({7}));
    PutChunk(list, 384, Ints({2, 5, 2970, 2100, 80}));
    LoadBytes(setup, Cat({list, EndMarker()}));
    EXPECT_EQ(setup.orientation, 2);
    EXPECT_EQ(setup.paperSize, 5);
    EXPECT_EQ(setup.paperLength, 2970);
    EXPECT_EQ(setup.paperWidth, 2100);
    EXPECT_EQ(setup.scale, 80);
}
