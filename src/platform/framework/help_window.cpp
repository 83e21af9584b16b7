/*
 * Shows HTML help pages in a single text browser window that is made on demand and reused while it
 * exists. ShowHelpFile resolves the path, loads the page and then searches it for the keyword,
 * recording both in globals that the getters read. When the user closes the window those strings
 * remain, while CloseHelpWindow clears them as well.
 */
#include "platform/framework/help_window.h"

#include "platform/framework/application_runtime.h"
#include "platform/base/paths.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <string>

namespace {

// Becomes null by itself once the closed window is deleted, so the next ShowHelpFile builds a new
// one.
QPointer<QTextBrowser> g_window;
std::string g_file;
std::string g_keyword;

// The HTML form of the help file when there is one, else the file itself.
QString FindHelpFile(const char* helpFile)
{
    const std::string native = ResolveWindowsPath(helpFile);
    if (native.empty())
        return QString();
    const QFileInfo given(QString::fromStdString(native));
    // Only the last extension is replaced: "guide.v2.hlp" looks for "guide.v2.html" in the same
    // folder.
    const QString html = given.path() + "/" + given.completeBaseName() + ".html";
    if (QFileInfo(html).isReadable())
        return html;
    // A file shown as it stands must be text the window can show.
    if (given.isReadable() && (given.suffix().compare("html", Qt::CaseInsensitive) == 0 ||
                               given.suffix().compare("htm", Qt::CaseInsensitive) == 0))
        return given.filePath();
    return QString();
}

} // namespace

BOOL ShowHelpFile(const char* helpFile, UINT command, const char* keyword)
{
    EnsurePlatformStarted();
    const QString path = helpFile && *helpFile ? FindHelpFile(helpFile) : QString();
    if (path.isEmpty())
        return FALSE;
    if (!g_window) {
        g_window = new QTextBrowser;
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        g_window->setOpenExternalLinks(true);
        g_window->resize(640, 560);
    }
    g_window->setSource(QUrl::fromLocalFile(path));
    g_file = path.toStdString();
    g_keyword = (command == HELP_KEY || command == HELP_PARTIALKEY) && keyword ? keyword : "";
    g_window->setWindowTitle(g_window->documentTitle().isEmpty() ? QStringLiteral("Help") : g_window->documentTitle());
    if (!g_keyword.empty()) {
        // Keywords end in a colon the pages need not repeat.
        QString wanted = QString::fromUtf8(g_keyword.c_str());
        if (wanted.endsWith(':'))
            wanted.chop(1);
        // The search runs forward from the cursor, so it must start at the top to reach the first
        // match.
        g_window->moveCursor(QTextCursor::Start);
        g_window->find(wanted);
    }
    g_window->show();
    g_window->raise();
    return TRUE;
}

BOOL IsHelpWindowShown()
{
    // Closing hides the window before its deferred deletion, so a non-null pointer alone does not
    // mean it is open.
    return g_window && g_window->isVisible() ? TRUE : FALSE;
}

const char* GetShownHelpFile()
{
    // The pointer lasts only until the next ShowHelpFile or CloseHelpWindow changes the string.
    return g_file.c_str();
}

const char* GetShownHelpKeyword()
{
    return g_keyword.c_str();
}

void CloseHelpWindow()
{
    if (g_window)
        g_window->close();
    g_file.clear();
    g_keyword.clear();
}
