#include "platform/framework/application_runtime.h"

#include "platform/base/folders.h"
#include "platform/windows/internal/program_icon.h"

#include <QApplication>
#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {
// Qt keeps a reference to the argument count for the application's life.
int g_argc = 0;
// Deleted only by PlatformShutdown. When the process exits without it (the
// toolkit ends the process once its display connection breaks), an
// application destroyed among the exit handlers would outlive the
// toolkit's own statics and crash.
QApplication* g_application = nullptr;
// The arguments kept by PlatformStartupOnFirstUse until the application is
// needed; null once it has been created.
char** g_deferredArgv = nullptr;

void StartApplication(int& argc, char** argv)
{
    g_argc = argc;
    g_application = new QApplication(g_argc, argv);
    QApplication::setApplicationName("tavel");
    // Every top-level window shows the program's icon; the desktop entry
    // names the same drawing (resources/icons/tavel.svg).
    QApplication::setWindowIcon(ProgramIcon());
}
}

void PlatformStartup(int& argc, char** argv)
{
    if (QApplication::instance())
        return;
    StartApplication(argc, argv);
    // The program folder must hold the shipped data files before anything
    // looks for them. A failure shows later as missing files.
    PrepareProgramFolder();
}

void PlatformStartupOnFirstUse(int& argc, char** argv)
{
    if (QApplication::instance())
        return;
    g_argc = argc;
    g_deferredArgv = argv;
    PrepareProgramFolder();
}

void EnsurePlatformStarted()
{
    if (!g_deferredArgv || QApplication::instance())
        return;
    char** argv = g_deferredArgv;
    g_deferredArgv = nullptr;
    int argc = g_argc;
    StartApplication(argc, argv);
}

namespace {
// The toolkit names its pool's threads so; they are detached, and one may
// still be ending after the pool has let it go.
bool AnyPooledThreadRuns()
{
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name == "Thread (pooled)")
            return true;
    }
    return false;
}
}

void WaitForWorkerThreadsToEnd()
{
    if (!QApplication::instance())
        return;
    QThreadPool::globalInstance()->waitForDone();
    // A pool thread that has finished its work still runs its own ending
    // after waitForDone returns; a process that exits beneath it (the leak
    // checker stops every thread at exit) can crash. Give it a moment. A
    // thread just started shows the pool's name only once it runs, so the
    // pool counts as ended after 50 ms in which none showed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int quietChecks = 0;
    while (quietChecks < 10 && std::chrono::steady_clock::now() < deadline) {
        if (AnyPooledThreadRuns()) {
            quietChecks = 0;
            QThreadPool::globalInstance()->waitForDone(5);
        } else {
            ++quietChecks;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PlatformShutdown()
{
    WaitForWorkerThreadsToEnd();
    delete g_application;
    g_application = nullptr;
}

bool PlatformIsStarted()
{
    EnsurePlatformStarted();
    return QApplication::instance() != nullptr;
}

int PlatformRunEventLoop()
{
    return QApplication::exec();
}

void PlatformQuit(int exitCode)
{
    QApplication::exit(exitCode);
}
