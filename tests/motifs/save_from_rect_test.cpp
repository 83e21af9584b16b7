// Save Motif, Save Repeat and Save Border from the Motif and Border menus:
// a rectangle dragged over the design is written to the file the user
// names, and the tool stays for the next rectangle.
#include "motifs/fill_dialog_fixture.h"

#include "chart/design.h"
#include "foundation/streams.h"
#include "motifs/border_generator.h"
#include "motifs/motif_files.h"
#include "platform/base/paths.h"
#include "platform/framework/file_dialog.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "tools/current_tool.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Answers every save dialog with one path (or cancels it), noting its
// title and default extension.
struct SaveDialogAnswer {
    std::string path;
    std::string title, extension;
    int asked = 0;
    ModalRecorder recorder{[this](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        auto* file = static_cast<FileDialogRequest*>(request.data);
        ++asked;
        title = file->title;
        extension = file->defaultExtension;
        if (path.empty())
            return IDCANCEL;
        file->chosen = {path};
        return IDOK;
    }};
};

std::vector<unsigned char> SavedBytes(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The design read from a motif or border file, cell by cell: '.' empty,
// else the colour number.
std::vector<std::string> SavedCells(const std::string& native, bool border)
{
    CStream* stream = OpenStream(WindowsPathFromNative(native).c_str(), 0x23, FALSE);
    if (!stream)
        return {};
    std::unique_ptr<CDesign> motif;
    CBorderGenerator generator;
    CDesign* design = nullptr;
    if (border) {
        generator.Load(stream);
        design = generator.GetAssembledDesign();
    } else {
        motif.reset(ReadMotifStream(stream));
        design = motif.get();
    }
    CloseStream(stream);
    std::vector<std::string> rows;
    for (int y = 0; design && y < design->GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < design->GetWidth(); ++x) {
            const CCell cell = *design->GetCellAt(x, y);
            row += cell == CCell() ? '.' : (char)('0' + cell.GetTopLeft());
        }
        rows.push_back(row);
    }
    return rows;
}

class SaveFromRectTest : public FillDialogTest {};

TEST_F(SaveFromRectTest, ADraggedRectangleIsWrittenToTheFileNamedAndTheToolStays)
{
    struct Case {
        int command, tool;
        const char* title;
        const char* extension;
        bool border;
        std::vector<unsigned char> start; // the file's first bytes
    };
    // Motif and repeat files start with the form word 5; border files with
    // the settings chunk, tag 395.
    const Case cases[] = {
        {4035, 53, "Save Motif", "wsy", false, {0x05, 0x00}},
        {4477, 133, "Save Repeat", "rpt", false, {0x05, 0x00}},
        {4379, 134, "Save Border", "bdr", true, {0x8B, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        doc->SetCellAt(2, 3, CCell(1));
        doc->SetCellAt(4, 4, CCell(2));
        const std::string native = TestProgramFolder() + "/saved." + c.extension;
        std::remove(native.c_str());
        SaveDialogAnswer answer{WindowsPathFromNative(native)};
        Command(c.command);
        ASSERT_EQ(GetCurrentToolId(), c.tool);
        // From the bottom-right corner up to the top-left: cells 2..4
        // across and 3..5 down.
        Drag(4, 5, 2, 3);
        EXPECT_EQ(answer.asked, 1);
        EXPECT_EQ(answer.title, c.title);
        const std::vector<unsigned char> bytes = SavedBytes(native);
        ASSERT_GE(bytes.size(), c.start.size());
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + (long)c.start.size()), c.start);
        EXPECT_EQ(SavedCells(native, c.border), (std::vector<std::string>{"1..", "..2", "..."}));
        EXPECT_EQ(GetCurrentToolId(), c.tool);

        // A cancelled dialog writes nothing, and the tool still stays.
        std::remove(native.c_str());
        answer.path.clear();
        Drag(2, 3, 3, 3);
        EXPECT_EQ(answer.asked, 2);
        EXPECT_TRUE(SavedBytes(native).empty());
        EXPECT_EQ(GetCurrentToolId(), c.tool);
        RightClick(0, 0);
    }
}

} // namespace
