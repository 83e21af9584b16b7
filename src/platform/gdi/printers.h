// The printers of the desktop (CUPS, when there is one) and the printer
// that writes a PDF file the user names, and printer contexts on them.
#pragma once

#include "platform/gdi/printer_settings.h"

#include <string>
#include <vector>

// The name of the printer that writes PDF files; its port is the file.
extern const char* const PdfPrinterName;

// The desktop's printers, then the PDF printer.
std::vector<std::string> AvailablePrinterNames();
// The desktop's default printer, else the PDF printer.
std::string DefaultPrinterName();
// A printer's default settings: portrait, its default paper, one copy.
DEVMODE DefaultDevMode(const std::string& printer);

// A printer context for the printer with the settings (null: its
// defaults). For the PDF printer `output` is the file to write; without
// one the file is the DOCINFO's lpszOutput, else the user is asked for it
// when the document starts (StartDoc fails when the user cancels). Null
// when the printer is unknown.
HDC CreatePrinterContext(LPCSTR printer, LPCSTR output, const DEVMODE* mode);

// Blocks (global_memory.h) holding a DEVNAMES with its names and a
// DEVMODE; null when the memory cannot be had.
HGLOBAL MakeDevNamesBlock(const std::string& printer, const std::string& output, bool isDefault);
HGLOBAL MakeDevModeBlock(const DEVMODE& mode);
// Read back from such blocks; false for a block that is too small or
// whose offsets point outside it.
bool ReadDevNamesBlock(HGLOBAL block, std::string* printer, std::string* output);
bool ReadDevModeBlock(HGLOBAL block, DEVMODE* mode);
