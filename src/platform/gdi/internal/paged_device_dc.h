// Printer contexts on any of Qt's paged devices (QPrinter, QPdfWriter),
// for the print path that sets up a QPrinter. Platform-internal; includes Qt.
#pragma once

#include <QPagedPaintDevice>

#include "platform/base/windows_types.h"

// A printer context drawing on the device, which must outlive it. Device
// units are the device's pixels; the origin is the top left of its paint
// area, whose offset from the paper's corner PHYSICALOFFSETX/Y answer.
// StartDoc begins painting, StartPage after the first page asks the device
// for a new page, EndDoc ends painting.
HDC CreatePagedDeviceDC(QPagedPaintDevice* device);
