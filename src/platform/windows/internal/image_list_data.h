// The images of an image list, for the controls that show them.
// Platform-internal.
#pragma once

#include "platform/windows/tree_view_messages.h"

#include <QImage>

// The image at the index (transparent where masked); null when none.
QImage ImageListImage(HIMAGELIST list, int index);

// The pixels of a bitmap handle; null for none.
QImage ImageOfBitmap(HBITMAP bitmap);
