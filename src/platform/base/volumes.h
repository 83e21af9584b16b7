// The volumes mounted below the Linux root, which the program shows beside
// drive C: (the root itself): removable media, optical discs and network
// mounts, each at its mount folder in Windows form, with an identity that
// changes when another medium is mounted there (Windows' volume serial
// numbers have no equal here).
#pragma once

#include "platform/base/windows_types.h"

#include <string>
#include <vector>

struct MountedVolume {
    std::string path; // the mount folder, e.g. "C:\media\ann\USB"
    UINT driveType;   // DRIVE_REMOVABLE, DRIVE_CDROM, DRIVE_REMOTE or DRIVE_FIXED
    std::string identity;
};

// The mounted volumes other than the root and the system's own file
// systems, in the order of their mount folders.
std::vector<MountedVolume> GetMountedVolumes();
// The identity of the volume mounted at the folder (Windows form) now;
// empty when nothing is mounted there.
std::string GetVolumeIdentity(const char* mountPath);
