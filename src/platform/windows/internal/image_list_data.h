// The images of an image list, for the controls that show them.
// Platform-internal.
#pragma once

#include "platform/windows/tree_view_messages.h"

#include <QIcon>
#include <QImage>

// The image at the index (transparent where masked); null when none.
QImage ImageListImage(HIMAGELIST list, int index);

// The image at the index as an icon, showing the image at selectedIndex
// while selected (when there is one); null when the first is missing.
// Made once per pair and shared until the list's images change.
QIcon ImageListIcon(HIMAGELIST list, int index, int selectedIndex);

// The pixels of a bitmap handle; null for none.
QImage ImageOfBitmap(HBITMAP bitmap);
