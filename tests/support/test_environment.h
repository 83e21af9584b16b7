// The surroundings every test program runs in.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// Sets the offscreen platform, points the program folder ($TAVEL_HOME) and
// the configuration folder ($XDG_CONFIG_HOME) at a new temporary folder and
// prepares the platform, whose toolkit starts when a test first needs it.
void PrepareTestEnvironment(int& argc, char** argv);

// Puts the settings back as the program found them at its start: the
// settings file, no configuration file, and nothing of either remembered in
// memory. Each test starts so, whether it runs alone or after others in
// one process.
void ResetTestSettings();

// The makers' thread charts and palettes that the program ships: tests
// start without them in the program folder, as most describe the program
// without makers' colours; tests of those colours install them and remove
// them again.
void RemoveShippedThreadData();
void InstallShippedThreadData();
// The starter motif, repeat, border and fill-pattern libraries: tests
// start without them, as with empty libraries; the tests of a fresh
// install put them back.
std::vector<std::string> ShippedLibraryNames();
void RemoveShippedLibraries();
// The supplied design templates (cards, knitting and rugs): tests start
// without them, as with empty template lists; the tests of the supplied
// templates install them (the program folder's additions remover takes
// them away again).
void RemoveShippedTemplates();
void InstallShippedTemplates();

// Removes, when it goes, the entries of the program folder that were not
// there when it was made: what one test saves there (a library, a type's
// default palette) must not change what the next test's program finds.
class ProgramFolderAdditionsRemover {
public:
    ProgramFolderAdditionsRemover();
    ~ProgramFolderAdditionsRemover();
    ProgramFolderAdditionsRemover(const ProgramFolderAdditionsRemover&) = delete;
    ProgramFolderAdditionsRemover& operator=(const ProgramFolderAdditionsRemover&) = delete;

private:
    std::set<std::string> m_before;
};

// Removes the temporary folder.
void CleanUpTestEnvironment();

// Removes the folders that earlier test programs made in `parent` and left
// behind when they were killed: a folder whose owner lock no live process
// holds, or one from before owner locks whose contents nothing has touched
// for `unmarkedAge` seconds. Nothing else is touched: only real folders of
// this user named like ours. Every test program does this as it starts.
// Returns how many folders it removed.
constexpr long kUnmarkedTestFolderAge = 3 * 60 * 60;
int RemoveStaleTestFolders(const std::string& parent, long unmarkedAge = kUnmarkedTestFolderAge);

// The name of the lock file that marks a test folder as owned while its
// test program runs.
extern const char* const kTestFolderOwnerFile;

// The temporary folder of this test program, and the program and
// configuration folders inside it.
const std::string& TestRootFolder();
std::string TestProgramFolder();
std::string TestConfigFolder();
// The user's documents folder the desktop names for the tests (inside the
// temporary folder), where designs and pictures dialogs start.
std::string TestDocumentsFolder();

// Puts a program folder file back as it was when this was made (its bytes,
// or its absence) when it goes: a test that changes a file every later
// run loads (the symbol file, a stitch library) leaves it as it found it.
class ProgramFileKeeper {
public:
    explicit ProgramFileKeeper(const char* name) : m_path(TestProgramFolder() + "/" + name)
    {
        std::ifstream in(m_path, std::ios::binary);
        m_existed = in.good();
        if (m_existed)
            m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~ProgramFileKeeper()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        if (m_existed)
            std::ofstream(m_path, std::ios::binary) << m_bytes;
    }
    ProgramFileKeeper(const ProgramFileKeeper&) = delete;
    ProgramFileKeeper& operator=(const ProgramFileKeeper&) = delete;

private:
    std::string m_path;
    bool m_existed = false;
    std::string m_bytes;
};
