#include "platform/framework/application_runtime.h"

#include "platform/base/folders.h"
#include "platform/windows/internal/program_icon.h"

#include <QApplication>

#include <memory>

namespace {
// Qt keeps a reference to the argument count for the application's life.
int g_argc = 0;
std::unique_ptr<QApplication> g_application;
}

void PlatformStartup(int& argc, char** argv)
{
    if (QApplication::instance())
        return;
    g_argc = argc;
    g_application = std::make_unique<QApplication>(g_argc, argv);
    QApplication::setApplicationName("tavel");
    // Every top-level window shows the program's icon; the desktop entry
    // names the same drawing (resources/icons/tavel.svg).
    QApplication::setWindowIcon(ProgramIcon());
    // The program folder must hold the shipped data files before anything
    // looks for them. A failure shows later as missing files.
    PrepareProgramFolder();
}

void PlatformShutdown()
{
    g_application.reset();
}

bool PlatformIsStarted()
{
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
