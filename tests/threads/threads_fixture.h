// A fixture for the thread chart tests: every test starts with an empty
// settings file, no active document, the chart modes at their initial
// state, no list files in the program folder and an unread chart-name map.
#pragma once

#include "document/active_document.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "support/file_bytes.h"
#include "support/test_environment.h"
#include "threads/chart_list_item.h"
#include "threads/chart_name_map.h"
#include "threads/chart_registry.h"
#include "threads/thread_chart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ThreadsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        SetActiveDocument(nullptr);
        SetFabricChartMode(FALSE);
        SetBeadChartMode(FALSE);
        SetIgnoreDesignTypeCharts(FALSE);
        SetIncludeBeadCharts(TRUE);
        SetChartPreferencePrompt(nullptr);
        ResetChartNameMap();
        GetSettingsCache().Clear();
        std::error_code ignored;
        std::filesystem::remove(TestConfigFolder() + "/tavel.ini", ignored);
        for (const auto& file : std::filesystem::directory_iterator(TestProgramFolder(), ignored)) {
            std::filesystem::permissions(file.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(file.path(), ignored);
        }
    }

    static std::string ProgramFile(const std::string& name) { return TestProgramFolder() + "/" + name; }

    static void WriteProgramFile(const std::string& name, const std::string& content)
    {
        WriteFileBytes(ProgramFile(name), content);
    }

    static std::string ReadProgramFile(const std::string& name) { return ReadFileBytes(ProgramFile(name)); }

    static bool ProgramFileExists(const std::string& name) { return std::filesystem::exists(ProgramFile(name)); }

    // One colour of a chart written by AddChunkedChart.
    struct ListedThread {
        const char* number;
        COLORREF rgb;
        const char* equivalent; // its number in the equivalent chart, or null
    };

    // Chart list item index naming a chart of one column, written as a
    // chunked list file, whose colours' equivalents lie in equivalentChart.
    static void AddChunkedChart(int index, const char* name, const char* file,
                                const std::vector<ListedThread>& threads, const char* equivalentChart = "Anchor")
    {
        CChartListItem item;
        item.m_menuName = name;
        item.m_fileName = file;
        item.Save(index);
        CThreadChart chart;
        chart.Load(name, 1.0, 1.0, file);
        CChartColumn column;
        for (const ListedThread& thread : threads) {
            CChartEntry entry;
            entry.SetNumber(thread.number);
            entry.SetRed(GetRValue(thread.rgb));
            entry.SetGreen(GetGValue(thread.rgb));
            entry.SetBlue(GetBValue(thread.rgb));
            column.AddEntry(entry);
        }
        chart.AddColumn(column, TRUE);
        const int equivalents = chart.FindOrAddEquivalentChart(equivalentChart);
        for (int i = 0; i < (int)threads.size(); ++i)
            if (threads[(size_t)i].equivalent)
                chart.SetEquivalent(0, i, equivalents, threads[(size_t)i].equivalent);
        ASSERT_TRUE(chart.Save());
    }
};

// A memory stream that closes itself.
class MemoryStream {
public:
    MemoryStream() : m_stream(OpenStream(nullptr, 0x41, FALSE)) {}
    ~MemoryStream() { CloseStream(m_stream); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    CStream* get() const { return m_stream; }
    operator CStream*() const { return m_stream; }

private:
    CStream* m_stream;
};

// The tags of a chunk list from the stream's position, up to its end marker.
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
