// Writing a design as embroidery machine files: the writer chosen by the
// file's extension, and the files of a design split into sections.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class CMachineWriter;
class CTavelDoc;

// The writer for fileName by its extension in any case: pcs, exp, dst,
// pes, or txt for the text list; any other a PCS writer. The setting
// "DefaultMachineFormat" follows the four machine formats.
std::unique_ptr<CMachineWriter> CreateMachineWriter(const char* fileName);

// The file of section number (1-based) of a design split into several:
// the number before the extension of the file name, or appended when it
// has none. A design in one section keeps the path.
CString MachineSectionName(const char* path, int number, BOOL single);

// The section numbers in the order their files are written: sections are
// numbered row by row but written column by column.
std::vector<int> MachineSectionOrder(int across, int down);

// Writes the active document's design to path as one machine file per
// section of its machine output settings, with the section-join markers
// they ask for, and with saveDesignAlso the design files beside them.
// Every file that could not be created or written is reported; FALSE
// when any was. written, when given, receives the machine files written
// whole.
BOOL SaveMachineFiles(CTavelDoc* document, const char* path, BOOL saveDesignAlso,
                      std::vector<CString>* written = nullptr);

// What the status bar says after a save: the files written by name (a
// single one with its format), "Wrote nothing" when none was.
CString MachineFilesWrittenText(const std::vector<CString>& written);
