// The toolkit ends the process with exit once its display connection
// breaks, from inside the program's message loop. The application object
// lives in static storage, so the exit handlers destroy it after statics
// its documents' windows and bars still use; a design shown at that moment
// must neither take the process down nor take its backup with it.
#include "chart/cell.h"
#include "document/tavel_doc.h"
#include "platform/base/paths.h"
#include "platform/framework/application_runtime.h"
#include "shell/document_bridge.h"
#include "shell/tavel_app.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kToolkitExitCode = 7; // unlike the sanitizers' own

// Destroyed after the application object below: looks at the backup once
// the application's end has run, and tells the test's own process through
// a file whether it was kept. The process's test folder goes with it, as
// exit skips its clean-up.
struct BackupWitness {
    std::string backup, answer, root;
    ~BackupWitness()
    {
        if (backup.empty())
            return;
        std::error_code ignored;
        if (std::filesystem::exists(backup, ignored))
            std::ofstream(answer) << "kept";
        std::filesystem::remove_all(root, ignored);
    }
};
BackupWitness g_witness;

// The program's application object is made before main, as this one is.
class ExitingApp;
std::unique_ptr<ExitingApp> g_exitingApp;

// Opens a design, changes it, writes its backup as the save reminder does
// and ends the process the way the toolkit does, at the first idle round.
class ExitingApp : public CTavelApp {
public:
    BOOL OnIdle(LONG) override
    {
        CTavelDoc* document = OpenNewDesignWindow(1);
        if (!document)
            std::_Exit(3);
        document->SetCellAt(3, 4, CCell(1));
        document->SetChanged(TRUE);
        if (!document->WriteBackupFile())
            std::_Exit(4);
        g_witness.backup = NativePathFromWindows(document->GetBackupFileName().GetString());
        std::exit(kToolkitExitCode);
    }
};

void RunProgramUntilTheToolkitEndsIt(const std::string& answer)
{
    g_witness.answer = answer;
    g_witness.root = TestRootFolder();
    PlatformIsStarted();
    g_exitingApp = std::make_unique<ExitingApp>();
    char name[] = "tavel";
    char* argv[] = {name, nullptr};
    AfxWinMain(1, argv);
    std::_Exit(5);
}

TEST(ExitInsideRun, ShownDesignKeepsItsBackupAndTheProcessEndsWithTheToolkitsCode)
{
    // The process running the test names the answer file; the one that
    // runs the program finds the name in its environment.
    if (!std::getenv("TAVEL_EXIT_ANSWER"))
        setenv("TAVEL_EXIT_ANSWER", (TestRootFolder() + "/backup kept").c_str(), 1);
    const std::string answer = std::getenv("TAVEL_EXIT_ANSWER");
    std::filesystem::remove(answer);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunProgramUntilTheToolkitEndsIt(answer), ::testing::ExitedWithCode(kToolkitExitCode), "");
    EXPECT_TRUE(std::filesystem::exists(answer));
    unsetenv("TAVEL_EXIT_ANSWER");
}

} // namespace
