// The program started as the shell tests start it, with helpers for the
// design database's files: designs saved through File > Save As, the bytes
// of "filedb.dat" and the database as the program reads it.
#pragma once

#include "shell/shell_fixture.h"

#include "database/file_database.h"
#include "platform/base/files.h"
#include "shell/file_dialogs.h"
#include "support/file_bytes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Little-endian words and counted strings, as the database files hold them.
inline std::string Le32(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += (char)((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string Le64(uint64_t value)
{
    return Le32((uint32_t)value) + Le32((uint32_t)(value >> 32));
}

inline std::string Counted(const std::string& text)
{
    return std::string{(char)(text.size() & 0xFF), (char)(text.size() >> 8)} + text;
}

// One chunk: its tag, its body's length and the body; and the end marker
// of a chunk list.
inline std::string Chunk(int tag, const std::string& body)
{
    return Le32((uint32_t)tag) + Le32((uint32_t)body.size()) + body;
}

inline std::string EndOfChunks()
{
    return Le32(0xFFFFFFFF);
}

class DatabaseTest : public ShellTest {
protected:
    static std::string DatabaseFile() { return TestProgramFolder() + "/filedb.dat"; }

    // A new cross-stitch design with the title, saved under the native
    // path through File > Save As and closed; its Windows path.
    std::string SaveDesign(const std::string& nativePath, const std::string& title, int active = 1)
    {
        return SaveNewDesign(4093, nativePath, [&](CTavelDoc* document) {
            document->GetDesignInfo().SetTitle(title.c_str());
            document->GetDesignInfo().SetActive(&active);
            document->SetCellAt(1, 1, CCell(1));
        });
    }

    // A design made by the New command, filled, saved through File > Save
    // As and closed; its Windows path.
    std::string SaveNewDesign(int newCommand, const std::string& nativePath,
                              const std::function<void(CTavelDoc*)>& fill = {})
    {
        std::filesystem::create_directories(std::filesystem::path(nativePath).parent_path());
        EXPECT_TRUE(Choose(newCommand));
        if (fill)
            fill(GetActiveDocument());
        const std::string path = WindowsPathFromNative(nativePath);
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder recorder(files.Hook());
        EXPECT_TRUE(Choose(4003));
        EXPECT_TRUE(Choose(4070));
        return path;
    }

    // A file of the type opened from the folder through the standard open
    // dialog, as a user's earlier open leaves it: the dialogs of that type,
    // Browse among them, start there for the rest of the run.
    static void OpenedBeforeFrom(int fileType, const std::string& nativeFolder)
    {
        FileDialogAnswers files;
        files.answers = {{WindowsPathFromNative(nativeFolder + "/earlier")}};
        ModalRecorder recorder(files.Hook());
        char path[MAX_PATH] = "";
        EXPECT_TRUE(RunOpenFileDialog(FALSE, path, "Open", fileType, FALSE, FALSE));
    }

    static CFileDatabase LoadedDatabase()
    {
        CFileDatabase database;
        database.Load();
        return database;
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        char current[MAX_PATH] = "";
        GetCurrentDirectory(sizeof current, current);
        startFolder = current;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(TestProgramFolder(), ignored))
            programFolderEntries.insert(entry.path().filename().string());
    }

    // Every suite runs in one process, in any order: each test leaves the
    // current folder and the program folder as it found them, so that no
    // later test meets its designs, folders or caches (a backup would copy
    // them, a folder tree would list them).
    void TearDown() override
    {
        ShellTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(DatabaseFile(), ignored);
        SetCurrentDirectory(startFolder.c_str());
        std::vector<std::filesystem::path> added;
        for (const auto& entry : std::filesystem::directory_iterator(TestProgramFolder(), ignored))
            if (!programFolderEntries.count(entry.path().filename().string()))
                added.push_back(entry.path());
        for (const std::filesystem::path& path : added)
            std::filesystem::remove_all(path, ignored);
    }

private:
    std::string startFolder;
    std::set<std::string> programFolderEntries;
};
