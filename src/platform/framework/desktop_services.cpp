#include "platform/framework/desktop_services.h"

#include "platform/framework/application_runtime.h"
#include "platform/base/paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

BOOL OpenAddressInBrowser(const char* address)
{
    EnsurePlatformStarted();
    if (!address || !*address)
        return FALSE;
    const QUrl url = QUrl::fromUserInput(QString::fromUtf8(address));
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        return FALSE;
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

BOOL OpenFileOnDesktop(const char* path)
{
    EnsurePlatformStarted();
    const std::string native = path ? ResolveWindowsPath(path) : std::string();
    if (native.empty())
        return FALSE;
    const QFileInfo file(QString::fromStdString(native));
    if (!file.isFile())
        return FALSE;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? TRUE : FALSE;
}

BOOL StartProgram(const char* path)
{
    EnsurePlatformStarted();
    const std::string native = path ? ResolveWindowsPath(path) : std::string();
    if (native.empty())
        return FALSE;
    const QFileInfo program(QString::fromStdString(native));
    const QString suffix = program.suffix().toLower();
    if (suffix == "exe" || suffix == "com" || suffix == "bat" || !program.isExecutable())
        return FALSE;
    return QProcess::startDetached(program.filePath(), {}) ? TRUE : FALSE;
}
