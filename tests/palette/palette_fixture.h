// Shared pieces of the palette tests: a document that carries a design, an
// active-document fixture, and memory streams that close themselves.
#pragma once

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "shell/program_files.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class TestDesignDoc : public CTavelDoc {};

// The path of a file of the program folder.
inline CString ProgramPath(const char* name)
{
    CString path;
    return *GetProgramFilePath(&path, name);
}

class MemoryStream {
public:
    MemoryStream() : m_stream(OpenStream(nullptr, 0x41, FALSE)) {}
    ~MemoryStream() { CloseStream(m_stream); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    operator CStream*() const { return m_stream; }

private:
    CStream* m_stream;
};

inline std::vector<int> ChunkTags(CStream* stream)
{
    std::vector<int> tags;
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        tags.push_back(tag);
        CloseStream(body);
    }
    return tags;
}

// Every test starts with an empty settings file and an active design of
// 10 x 10 cells whose last colour index is 255. The files a test saves in
// the program folder (symbol files, palettes) go when it is over, so that
// the next test's lists and loads find the folder as it was.
class PaletteTest : public ::testing::Test {
    ProgramFolderAdditionsRemover m_programFolderAdditions;

protected:
    void SetUp() override
    {
        GetSettingsCache().Clear();
        m_doc = std::make_unique<TestDesignDoc>();
        m_doc->CDesign::AllocateGrid(10, 10);
        m_doc->CTavelDoc::AllocateGrid(10, 10);
        SetActiveDocument(m_doc.get());
    }
    void TearDown() override { SetActiveDocument(nullptr); }

    TestDesignDoc& Doc() { return *m_doc; }
    CPaletteColour& Colour(int i) { return m_doc->GetColourRef(m_doc->GetChartName(), i); }

    std::unique_ptr<TestDesignDoc> m_doc;
};
