/*
 * Hands web addresses, files and native programs over to the desktop through Qt. Addresses pass a
 * scheme check and a query for a browser before they are opened, while paths are first resolved
 * from their Windows form to a native file. The public calls report a refusal or failure as FALSE.
 */
#include "platform/framework/desktop_services.h"

#include "platform/framework/application_runtime.h"
#include "platform/base/paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstdlib>

BOOL OpenAddressInBrowser(const char* address)
{
    EnsurePlatformStarted();
    if (!address || !*address)
        return FALSE;
    const QUrl url = QUrl::fromUserInput(QString::fromUtf8(address));
    // fromUserInput completes partial input, so "example.com" becomes an http address, while a
    // local path becomes a file address and is refused here.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        return FALSE;
    // Opening hands the address to the desktop's opener, which reports
    // success though no browser then comes up.
    if (!DesktopHasBrowserFor(url.scheme().toUtf8().constData()))
        return FALSE;
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

BOOL DesktopHasBrowserFor(const char* scheme)
{
    const char* browser = getenv("BROWSER");
    if (browser && *browser)
        return TRUE;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + QString::fromUtf8(scheme ? scheme : "")});
    if (!query.waitForStarted(3000))
        return TRUE;
    // The exit code is not looked at; a normal exit with empty output means that no program is set
    // for the scheme. The caller can be blocked for several seconds while this waits.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        // The process is ended and waited for before query goes out of scope.
        query.kill();
        query.waitForFinished(1000);
        return TRUE;
    }
    return query.readAllStandardOutput().trimmed().isEmpty() ? FALSE : TRUE;
}

namespace {

// The file a program path names, with the platform started; false when
// there is no path or it resolves to no native one.
bool NativeFileOf(const char* path, QFileInfo* file)
{
    EnsurePlatformStarted();
    const std::string native = path ? ResolveWindowsPath(path) : std::string();
    if (native.empty())
        return false;
    *file = QFileInfo(QString::fromStdString(native));
    return true;
}

} // namespace

BOOL OpenFileOnDesktop(const char* path)
{
    QFileInfo file;
    if (!NativeFileOf(path, &file) || !file.isFile())
        return FALSE;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? TRUE : FALSE;
}

BOOL StartProgram(const char* path)
{
    QFileInfo program;
    if (!NativeFileOf(path, &program))
        return FALSE;
    const QString suffix = program.suffix().toLower();
    // The suffix is compared in lower case, so "Setup.EXE" is refused even when its execute
    // permission is set.
    if (suffix == "exe" || suffix == "com" || suffix == "bat" || !program.isExecutable())
        return FALSE;
    return QProcess::startDetached(program.filePath(), {}) ? TRUE : FALSE;
}
