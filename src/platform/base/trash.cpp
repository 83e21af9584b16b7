#include "platform/base/trash.h"

#include "platform/base/paths.h"

#include <QDateTime>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The user's trash: $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
fs::path HomeTrash()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) / ".local/share/Trash" : fs::path();
}

} // namespace

BOOL MoveFileToTrash(const char* path)
{
    const std::string native = ResolveWindowsPath(path);
    std::error_code error;
    if (native.empty() || !fs::is_regular_file(native, error))
        return FALSE;
    const fs::path trash = HomeTrash();
    if (trash.empty())
        return FALSE;
    fs::create_directories(trash / "files", error);
    fs::create_directories(trash / "info", error);
    // A name not yet in the trash: "name", then "name.2", "name.3", ...
    const std::string name = fs::path(native).filename().string();
    std::string chosen = name;
    for (int n = 2; fs::exists(trash / "files" / chosen, error) || fs::exists(trash / "info" / (chosen + ".trashinfo"), error); ++n)
        chosen = name + "." + std::to_string(n);
    // The information file first: a desktop that finds a file in the trash
    // without one cannot say where it came from or put it back.
    {
        std::ofstream info(trash / "info" / (chosen + ".trashinfo"), std::ios::binary);
        const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(fs::absolute(native).string()), "/");
        info << "[Trash Info]\nPath=" << encoded.toStdString() << "\nDeletionDate="
             << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() << "\n";
        if (!info)
            return FALSE;
    }
    fs::rename(native, trash / "files" / chosen, error);
    if (error) {
        // Another file system: copied, then removed.
        error.clear();
        fs::copy_file(native, trash / "files" / chosen, error);
        if (!error)
            fs::remove(native, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(trash / "info" / (chosen + ".trashinfo"), ignored);
        fs::remove(trash / "files" / chosen, ignored);
        return FALSE;
    }
    return TRUE;
}
