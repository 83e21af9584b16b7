#include "platform/framework/application_runtime.h"

#include "platform/base/folders.h"
#include "platform/windows/internal/program_icon.h"

#include <QApplication>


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

void PlatformShutdown()
{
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
