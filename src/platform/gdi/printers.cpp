/*
 * Lists printers, builds their default settings, opens drawing contexts on them and packs both
 * records into memory blocks for the print dialog. The printer's name picks the path: the built-in
 * PDF name leads to a PDF writer, any other name to a desktop printer looked up through Qt. A
 * DEVMODE carries paper, orientation and resolution along either path, and one paper table
 * translates its codes to and from Qt's sizes. Contexts gain behaviour by hook wrapping: the old
 * hook is copied out, then called from the new one. The block readers check sizes and offsets
 * before they use what a block holds.
 */
#include "platform/gdi/printers.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/file_dialog.h"
#include "platform/base/folders.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/internal/dc_data.h"
#include "platform/gdi/internal/paged_device_dc.h"
#include "platform/base/internal/qt_text.h"
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"
#include "platform/gdi/printer_dc.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <atomic>
#include <cstring>
#include <memory>

// Compared exactly, and before the desktop is asked, so this name wins over an installed printer
// called the same.
const char* const PdfPrinterName = "PDF File";

namespace {
struct PaperCode {
    SHORT code;
    QPageSize::PageSizeId id;
    int widthMm10;
    int heightMm10;
};
// Sizes are portrait, in tenths of a millimetre: Letter's 8.5 inches are 215.9 mm, hence 2159. B5
// is the JIS size, 182 by 257 mm, not the smaller ISO one.
const PaperCode kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter, 2159, 2794}, {DMPAPER_TABLOID, QPageSize::Tabloid, 2794, 4318},
    {DMPAPER_LEGAL, QPageSize::Legal, 2159, 3556},   {DMPAPER_A3, QPageSize::A3, 2970, 4200},
    {DMPAPER_A4, QPageSize::A4, 2100, 2970},         {DMPAPER_A5, QPageSize::A5, 1480, 2100},
    {DMPAPER_B5, QPageSize::JisB5, 1820, 2570},
};

bool IsPdfPrinter(const std::string& name)
{
    return name == PdfPrinterName;
}

// The result is a null info when the desktop has no printer of that name, so callers test isNull.
QPrinterInfo DesktopPrinter(const std::string& name)
{
    EnsurePlatformStarted();
    return QPrinterInfo::printerInfo(ToQString(name.c_str()));
}

// The mode's paper as Qt's page size.
QPageSize PageSizeOf(const DEVMODE& mode)
{
    // The mode's own measures overrule a known paper code here only when both are flagged and
    // positive.
    const bool ownSize = (mode.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) &&
                         mode.dmPaperLength > 0 && mode.dmPaperWidth > 0;
    if (!ownSize)
        for (const PaperCode& paper : kPapers)
            if (paper.code == mode.dmPaperSize)
                return QPageSize(paper.id);
    // Reached with own measures or with a code outside the table; PaperSizeOf fills in both
    // numbers either way.
    int width, height;
    PaperSizeOf(mode, &width, &height);
    return QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter);
}

// Leaves dmFields alone: a caller that ends up with DMPAPER_USER must flag the width and length
// itself, or readers pass over them.
void SetPaper(DEVMODE& mode, const QPageSize& size)
{
    for (const PaperCode& paper : kPapers) {
        if (paper.id == size.id()) {
            mode.dmPaperSize = paper.code;
            return;
        }
    }
    const QSizeF mm = size.size(QPageSize::Millimeter);
    mode.dmPaperSize = DMPAPER_USER;
    // The fields are 16-bit, so the size is held to 1..32767, about 3.27 m at most; the lower
    // bound keeps it positive, as the readers require. A width of 101.6 mm is stored as 1016.
    mode.dmPaperWidth = (SHORT)qBound(1, qRound(mm.width() * 10), 32767);
    mode.dmPaperLength = (SHORT)qBound(1, qRound(mm.height() * 10), 32767);
}

// The file a PDF document goes to, asked when the document starts, as a
// printer whose port asks for the file does; empty when the user cancels.
std::string AskForPdfFile()
{
    char path[MAX_PATH] = {};
    OPENFILENAME record{};
    record.lStructSize = sizeof record;
    // Pairs of label and pattern, each ended by a null; the literal's own null after the last one
    // closes the list.
    record.lpstrFilter = "PDF Files (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0";
    record.lpstrFile = path;
    record.nMaxFile = sizeof path;
    record.lpstrTitle = "Save Print Output As";
    record.lpstrDefExt = "pdf";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return GetSaveFileName(&record) ? std::string(path) : std::string();
}

// A PDF printer context without a file yet: it can be measured at once;
// the document is written to a temporary file and moved to the file named
// in DOCINFO, or asked for, when it ends.
HDC CreateDeferredPdfContext(const PrinterSetup& setup)
{
    EnsurePlatformStarted();
    static std::atomic<int> serial{0};
    // The process id keeps running programs apart, the serial keeps apart the contexts of one
    // program.
    const QString temporary = QStringLiteral("%1/tavel-print-%2-%3.pdf")
                                  .arg(QString::fromStdString(GetTempFolder()))
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(serial++);
    HDC dc = CreatePdfPrinterDC(WindowsPathFromNative(temporary.toStdString()).c_str(), setup);
    gdi::Dc* data = gdi::LookupDc(dc);
    if (!data)
        return nullptr;
    // Shared by two hooks: startDoc stores the destination and endDoc reads it.
    auto target = std::make_shared<std::string>();
    std::function<int(const DOCINFO*)> startDoc = data->startDoc;
    data->startDoc = [startDoc, target](const DOCINFO* info) {
        *target = info && info->lpszOutput && *info->lpszOutput ? std::string(info->lpszOutput) : AskForPdfFile();
        // Refused before the job's own startDoc runs, so after a cancel the job is still outside a
        // document and StartDoc can be tried again.
        if (target->empty())
            return SP_ERROR;
        return startDoc(info);
    };
    std::function<int()> endDoc = data->endDoc;
    data->endDoc = [endDoc, target, temporary]() {
        // Must come first: it ends the painting and completes the temporary file, which is copied
        // only after that.
        const int result = endDoc();
        if (result <= 0)
            return result;
        // The finished document takes the place of the file named only when
        // copied whole: a full disk leaves that file as it was.
        QFile written(temporary);
        CReplacingFile file;
        if (!written.open(QIODevice::ReadOnly) || !file.Open(target->c_str()))
            return SP_ERROR;
        while (!written.atEnd()) {
            // Copied in parts of up to 1 MiB, so a file of 2.5 MiB takes three. An empty part
            // before the end means a failed read, and stopping there also keeps the loop from
            // running forever.
            const QByteArray part = written.read(1 << 20);
            if (part.isEmpty() || !file.Write(part.constData(), (size_t)part.size()))
                return SP_ERROR;
        }
        return file.Commit() ? result : SP_ERROR;
    };
    std::function<void()> onDelete = data->onDelete;
    data->onDelete = [onDelete, temporary]() {
        // The earlier hook may still finish an unended document into the temporary file, so the
        // removal has to follow it.
        if (onDelete)
            onDelete();
        QFile::remove(temporary);
    };
    return dc;
}

// Makes the context own the printer it draws on.
HDC KeepDeviceWithContext(HDC dc, std::shared_ptr<QPrinter> printer)
{
    gdi::Dc* data = gdi::LookupDc(dc);
    if (!data)
        return nullptr;
    std::function<void()> previous = data->onDelete;
    // The job holds only a bare pointer to the printer. Capturing the shared pointer keeps the
    // printer alive while the earlier hook ends any painting on it.
    data->onDelete = [previous, printer]() {
        if (previous)
            previous();
    };
    return dc;
}
}

void PaperSizeOf(const DEVMODE& mode, int* widthMm10, int* heightMm10)
{
    int width = 2100, height = 2970;
    for (const PaperCode& paper : kPapers) {
        if (paper.code == mode.dmPaperSize) {
            width = paper.widthMm10;
            height = paper.heightMm10;
        }
    }
    // Each measure overrides on its own: A5 with only a width of 1000 flagged gives 1000 by 2100.
    // Orientation is not applied here.
    if ((mode.dmFields & DM_PAPERWIDTH) && mode.dmPaperWidth > 0)
        width = mode.dmPaperWidth;
    if ((mode.dmFields & DM_PAPERLENGTH) && mode.dmPaperLength > 0)
        height = mode.dmPaperLength;
    *widthMm10 = width;
    *heightMm10 = height;
}

std::vector<std::string> AvailablePrinterNames()
{
    EnsurePlatformStarted();
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(ToCString(name).GetString());
    // Added last, so the list has a name even on a desktop without printers.
    names.push_back(PdfPrinterName);
    return names;
}

std::string DefaultPrinterName()
{
    EnsurePlatformStarted();
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? std::string(PdfPrinterName) : std::string(ToCString(name).GetString());
}

DEVMODE DefaultDevMode(const std::string& printer)
{
    DEVMODE mode{};
    // Copies at most 31 characters; the zeroed record supplies the closing null, and a longer name
    // is cut.
    std::strncpy(mode.dmDeviceName, printer.c_str(), CCHDEVICENAME - 1);
    mode.dmSpecVersion = 0x0401;
    mode.dmSize = sizeof(DEVMODE);
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_COLLATE | DM_PRINTQUALITY;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmScale = 100;
    mode.dmCopies = 1;
    mode.dmCollate = DMCOLLATE_FALSE;
    mode.dmPrintQuality = 600;
    QPageSize paper = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                          ? QPageSize(QPageSize::Letter)
                          : QPageSize(QPageSize::A4);
    if (!IsPdfPrinter(printer)) {
        const QPrinterInfo info = DesktopPrinter(printer);
        if (!info.isNull() && info.defaultPageSize().isValid())
            paper = info.defaultPageSize();
    }
    SetPaper(mode, paper);
    // Without these flags PaperSizeOf would find no table row for DMPAPER_USER and answer A4.
    if (mode.dmPaperSize == DMPAPER_USER)
        mode.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    return mode;
}

HDC CreatePrinterContext(LPCSTR printer, LPCSTR output, const DEVMODE* given)
{
    EnsurePlatformStarted();
    if (!printer || !*printer)
        return nullptr;
    const DEVMODE mode = given ? *given : DefaultDevMode(printer);
    const bool landscape = (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == DMORIENT_LANDSCAPE;
    if (IsPdfPrinter(printer)) {
        PrinterSetup setup;
        PaperSizeOf(mode, &setup.paperWidthMm10, &setup.paperHeightMm10);
        setup.landscape = landscape;
        // A quality that is not positive is no dots-per-inch figure, so the setup's 600 stays.
        if ((mode.dmFields & DM_PRINTQUALITY) && mode.dmPrintQuality > 0)
            setup.dpi = mode.dmPrintQuality;
        if (!output || !*output)
            return CreateDeferredPdfContext(setup);
        return CreatePdfPrinterDC(output, setup);
    }
    const QPrinterInfo info = DesktopPrinter(printer);
    if (info.isNull())
        return nullptr;
    auto device = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    // Paper and orientation are set before the context is made, because it reads its page measures
    // from the device once, at creation.
    device->setPageSize(PageSizeOf(mode));
    device->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Copies are the program's to repeat.
    device->setCopyCount(1);
    return KeepDeviceWithContext(CreatePagedDeviceDC(device.get()), device);
}

// The record is followed by the driver, device and output names, each with its null. For printer
// "PDF File" and output "a.pdf" the offsets are 8, 17 and 26, and the size is 8 + 8 + 8 + 5 + 3 =
// 32.
HGLOBAL MakeDevNamesBlock(const std::string& printer, const std::string& output, bool isDefault)
{
    const std::string driver = "winspool";
    const size_t size = sizeof(DEVNAMES) + driver.size() + printer.size() + output.size() + 3;
    // Offsets are 16-bit, so a block they could not span is refused before anything is allocated.
    if (size > 0xFFFF)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes)
        return nullptr;
    DEVNAMES names{};
    names.wDriverOffset = sizeof(DEVNAMES);
    names.wDeviceOffset = (WORD)(names.wDriverOffset + driver.size() + 1);
    names.wOutputOffset = (WORD)(names.wDeviceOffset + printer.size() + 1);
    names.wDefault = isDefault ? DN_DEFAULTPRN : 0;
    std::memcpy(bytes, &names, sizeof names);
    std::memcpy(bytes + names.wDriverOffset, driver.c_str(), driver.size() + 1);
    std::memcpy(bytes + names.wDeviceOffset, printer.c_str(), printer.size() + 1);
    std::memcpy(bytes + names.wOutputOffset, output.c_str(), output.size() + 1);
    GlobalUnlock(block);
    return block;
}

HGLOBAL MakeDevModeBlock(const DEVMODE& mode)
{
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    void* bytes = GlobalLock(block);
    if (!bytes)
        return nullptr;
    std::memcpy(bytes, &mode, sizeof mode);
    GlobalUnlock(block);
    return block;
}

// Either result may be null when not wanted. On false the printer may already have been set, since
// it is read before the output.
bool ReadDevNamesBlock(HGLOBAL block, std::string* printer, std::string* output)
{
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return false;
    bool sound = size >= sizeof(DEVNAMES);
    if (sound) {
        DEVNAMES names;
        std::memcpy(&names, bytes, sizeof names);
        auto textAt = [&](WORD offset, std::string* text) {
            if (offset < sizeof(DEVNAMES) || offset >= size)
                return false;
            // The search ends with the block: in one of 32 bytes, a name at offset 26 must have
            // its null within 6 bytes.
            const void* end = std::memchr(bytes + offset, '\0', size - offset);
            if (!end)
                return false;
            if (text)
                text->assign(bytes + offset, static_cast<const char*>(end));
            return true;
        };
        sound = textAt(names.wDeviceOffset, printer) && textAt(names.wOutputOffset, output);
    }
    GlobalUnlock(block);
    return sound;
}

bool ReadDevModeBlock(HGLOBAL block, DEVMODE* mode)
{
    const void* bytes = GlobalLock(block);
    if (!bytes)
        return false;
    // A larger block is accepted and only the record is copied from it; a smaller one leaves the
    // caller's mode untouched.
    const bool sound = GlobalSize(block) >= sizeof(DEVMODE);
    if (sound) {
        std::memcpy(mode, bytes, sizeof *mode);
        // A name may fill its whole array without a null, so the last character is forced to one,
        // which ends string reads inside the array.
        mode->dmDeviceName[CCHDEVICENAME - 1] = '\0';
        mode->dmFormName[CCHFORMNAME - 1] = '\0';
    }
    GlobalUnlock(block);
    return sound;
}
