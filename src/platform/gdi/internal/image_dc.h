// Device contexts that draw on a QImage someone else owns: the window
// layer builds its window contexts (CClientDC, CPaintDC, CWindowDC) on
// these. Platform-internal; includes Qt.
//
//   QImage backing(size, QImage::Format_RGB32);   // must stay RGB32
//   HDC dc = CreateImageDC(&backing);
//   CDC* cdc = CDC::FromHandle(dc);               // or CDC::Attach(dc)
//   ... draw ...
//   DeleteImageDC(dc);                            // or DeleteDC(dc)
//
// The image must outlive the context and keep Format_RGB32 (or ARGB32
// premultiplied, whose alpha the drawing sets opaque). Resizing it means
// assigning a new image to the same QImage object: the context follows
// and its clip is kept in device pixels.
#pragma once

#include <QImage>

#include "platform/base/windows_types.h"

// A new context on the image, with the default objects and attributes of a
// screen context (96 pixels per inch, 32 bits per pixel). Null for a null
// image pointer.
HDC CreateImageDC(QImage* target);
// Deletes a context made by CreateImageDC; the image is not touched.
BOOL DeleteImageDC(HDC dc);
// Limits everything the context draws to a region of device pixels, as a
// paint context is limited to the window's update region: the clip region
// (SelectClipRgn and the others) narrows it further and cannot widen it,
// and GetClipBox answers within it. A null region lifts the limit.
void SetImageDCSystemRegion(HDC dc, const QRegion* region);
// The image a context draws on: the target of an image context or the
// selected bitmap of a memory context; null for others.
QImage* ImageOfDC(HDC dc);
