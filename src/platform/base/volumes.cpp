/*
 * Lists the mounted volumes a user would work with and gives each a text identity for noticing a
 * change of medium. Qt's mount list is filtered by drive type and mount folder, and paths are
 * turned into Windows form on the way out. Both public functions build the identity through the
 * same helper, so a listed identity can be compared with one asked for later.
 */
#include "platform/base/volumes.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QStorageInfo>

#include <algorithm>

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Where removable media and other mounts a user works with appear.
bool IsUserMount(const std::string& root)
{
    return StartsWith(root, "/media/") || StartsWith(root, "/run/media/") || StartsWith(root, "/mnt/");
}

// The order decides: a network share under /media/ is remote and a disc there is a CD-ROM, before
// the folder makes it removable. Volumes under /mnt/ fall through to fixed.
UINT DriveTypeOf(const QStorageInfo& volume, const std::string& root)
{
    const std::string type = volume.fileSystemType().toStdString();
    for (const char* network : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs"})
        if (type == network)
            return DRIVE_REMOTE;
    if (type == "iso9660" || type == "udf")
        return DRIVE_CDROM;
    if (StartsWith(root, "/media/") || StartsWith(root, "/run/media/"))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

// Free space is left out, so writing files to the volume does not change its identity.
std::string IdentityOf(const QStorageInfo& volume)
{
    return (volume.device() + "|" + volume.name().toUtf8() + "|" + volume.fileSystemType() + "|" +
            QByteArray::number(volume.bytesTotal()))
        .toStdString();
}

} // namespace

std::vector<MountedVolume> GetMountedVolumes()
{
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const std::string root = volume.rootPath().toStdString();
        const UINT kind = DriveTypeOf(volume, root);
        // Network mounts are kept wherever they are; other volumes need a user mount folder.
        if (root == "/" || (kind != DRIVE_REMOTE && !IsUserMount(root)))
            continue;
        volumes.push_back({WindowsPathFromNative(root), kind, IdentityOf(volume)});
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const MountedVolume& a, const MountedVolume& b) { return a.path < b.path; });
    return volumes;
}

std::string GetVolumeIdentity(const char* mountPath)
{
    const std::string native = NativePathFromWindows(mountPath);
    if (native.empty())
        return std::string();
    QStorageInfo volume(QString::fromStdString(native));
    // Qt answers for the volume that contains the folder, so an unmounted folder would yield its
    // parent volume. Comparing the root path with the folder rules that out.
    if (!volume.isValid() || !volume.isReady() || volume.rootPath().toStdString() != native)
        return std::string();
    return IdentityOf(volume);
}
