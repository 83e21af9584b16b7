// A design file damaged or cut short after its header, opened by the user:
// the design keeps what was read before the damage, the user is told once
// what that is, and saving asks for a new name so that the damaged file is
// not overwritten unasked.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

class CTavelDoc;

// What an older design (versions before the chunked format) whose packed
// grid was cut short keeps: the cells before the cut. No chunk has a
// negative tag.
constexpr int kOlderGridBeforeDamage = -2;

// TRUE when the document's last read stopped at damage after the header.
BOOL IsPartlyReadDesign(const CTavelDoc* document);
// The message for the file at path, naming the parts of a design that the
// chunks read before the damage hold.
CString DescribePartlyReadDesign(const char* path, const std::vector<int>& chunksRead);
// Marks the document to be saved under a new name and shows the message.
void ReportPartlyReadDesign(CTavelDoc* document, const char* path);
