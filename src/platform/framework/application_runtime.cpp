#include "platform/framework/application_runtime.h"

#include "platform/base/folders.h"
#include "platform/windows/internal/program_icon.h"

#include <QApplication>

#include <memory>

namespace {
// Qt keeps a reference to the argument count for the application's life.
int g_argc = 0;
std::unique_ptr<QApplication> g_application;
// The arguments kept by PlatformStartupOnFirstUse until the application is
// needed; null once it has been created.
char** g_deferredArgv = nullptr;

void StartApplication(int& argc, char** argv)
{
    g_argc = argc;
    g_application = std::make_unique<QApplication>(g_argc, argv);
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

void PlatformShutdown()
{
    g_application.reset();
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
