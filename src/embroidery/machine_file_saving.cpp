/*
 * Produces embroidery machine files from a document's design, one file for the whole design or one
 * per section of a grid. SaveMachineFiles drives the rest: for each section number it builds a
 * file name, gets a writer chosen by the extension, lets the writer generate from the design or
 * from a copied area, and closes it. A section that fails is reported and skipped while the others
 * go on, so the result is FALSE even if some files were written. The names of files that closed
 * well are collected in writing order, and MachineFilesWrittenText turns that list into a
 * sentence.
 */
#include "embroidery/machine_file_saving.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "embroidery/dst_writer.h"
#include "embroidery/exp_writer.h"
#include "embroidery/pcs_writer.h"
#include "embroidery/pes_writer.h"
#include "embroidery/stitch_list_writer.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "platform/base/files.h"
#include "tools/edit_settings_scope.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace {

// Where the file name's extension starts (its dot); npos when it has none.
size_t ExtensionDot(const std::string& path)
{
    // Both kinds of separator count, and a dot before the last one belongs to a folder: in
    // "a.b/rose" the dot is at 1 and the slash at 3, so there is no extension.
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

// Gives the extension without its dot, or an empty string for a null name or one without a dot.
// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string LowerExtension(const char* fileName)
{
    const std::string path = fileName ? fileName : "";
    const size_t dot = ExtensionDot(path);
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : extension)
        c = (char)std::tolower((unsigned char)c);
    return extension;
}

// The extension passed in brings its own dot: "rose3.pcs" with ".bsq" becomes "rose3.bsq", and a
// name without an extension just has it appended.
CString WithExtension(const char* path, const char* extension)
{
    std::string name = path;
    const size_t dot = ExtensionDot(name);
    if (dot != std::string::npos)
        name.erase(dot);
    return CString((name + extension).c_str());
}

// Here r is the section's column and s its row, both from 0. An edge gets a marker only where
// another section adjoins it: left and top edges as leading markers, right and bottom as trailing
// ones. With 2 across and 1 down, column 0 gets one at x = width and column 1 one at x = 0.
// Coordinates are relative to the section, and each marker runs from -1 to one past its size.
void AddSectionMarkers(CMachineWriter* writer, int r, int s, int across, int down, int width, int height)
{
    if (across > 1 && r > 0)
        writer->AddLeadingMarker(0, -1, 0, height + 1);
    if (down > 1 && s > 0)
        writer->AddLeadingMarker(-1, 0, width + 1, 0);
    if (across > 1 && r < across - 1)
        writer->AddTrailingMarker(width, -1, width, height + 1);
    if (down > 1 && s < down - 1)
        writer->AddTrailingMarker(-1, height, width + 1, height);
}

} // namespace

// Besides making the writer, this changes the stored default format, so calling it merely to look
// at a file has a lasting effect.
std::unique_ptr<CMachineWriter> CreateMachineWriter(const char* fileName)
{
    const std::string extension = LowerExtension(fileName);
    if (extension == "exp") {
        SetDefaultMachineFormat(2);
        return std::make_unique<CExpWriter>(fileName);
    }
    if (extension == "dst") {
        SetDefaultMachineFormat(3);
        return std::make_unique<CDstWriter>(fileName);
    }
    if (extension == "pes") {
        SetDefaultMachineFormat(4);
        return std::make_unique<CPesWriter>(fileName);
    }
    // The text list is not a machine format, so the stored default stays as it was.
    if (extension == "txt")
        return std::make_unique<CStitchListWriter>(fileName);
    // An unknown extension also ends in the PCS writer below, but only a real "pcs" is recorded as
    // the default.
    if (extension == "pcs")
        SetDefaultMachineFormat(1);
    return std::make_unique<CPcsWriter>(fileName);
}

// Number 3 turns "rose.pcs" into "rose3.pcs" and "rose" into "rose3". A null path is treated as an
// empty one.
CString MachineSectionName(const char* path, int number, BOOL single)
{
    std::string name = path ? path : "";
    if (single)
        return CString(name.c_str());
    const size_t dot = ExtensionDot(name);
    name.insert(dot == std::string::npos ? name.size() : dot, std::to_string(number));
    return CString(name.c_str());
}

// For 3 across and 2 down the order is 1, 4, 2, 5, 3, 6.
std::vector<int> MachineSectionOrder(int across, int down)
{
    std::vector<int> order;
    for (int r = 0; r < across; ++r)
        for (int s = 0; s < down; ++s)
            order.push_back(s * across + r + 1);
    return order;
}

// Names are appended to written without clearing it first, so the caller should pass an empty
// list. The used area is taken from the active design, so document has to be the active one.
BOOL SaveMachineFiles(CTavelDoc* document, const char* path, BOOL saveDesignAlso, std::vector<CString>* written)
{
    if (!document || !path)
        return FALSE;
    const CMachineOutputSettings& settings = document->GetMachineOutputSettings();
    // Counts read from a design file are bounded as the dialog bounds them.
    const int across = std::clamp(settings.GetSectionsAcross(), 1, 10);
    const int down = std::clamp(settings.GetSectionsDown(), 1, 10);
    const BOOL single = across == 1 && down == 1;
    int left = 0, top = 0, right = 0, bottom = 0;
    GetActiveDesignUsedArea(&left, &top, &right, &bottom);
    // Rounded up, so that the sections together cover the whole used area: from 0 to 100 with 3
    // across gives (100 + 3 - 0 - 1) / 3 = 34, and the last section reaches 2 past the edge.
    const int width = (right + across - left - 1) / across;
    const int height = (bottom + down - top - 1) / down;

    BOOL allWritten = TRUE;
    CEditSettingsScope copyEverything;
    for (int number : MachineSectionOrder(across, down)) {
        // Undoes the row-by-row numbering: with 3 across, number 5 is column 1, row 1.
        const int r = (number - 1) % across, s = (number - 1) / across;
        const CString name = MachineSectionName(path, number, single);
        std::unique_ptr<CMachineWriter> writer = CreateMachineWriter(name.GetString());
        if (!writer->HasStream()) {
            ShowErrorForFile("Could not create the machine file %s!", name.GetString());
            allWritten = FALSE;
            continue;
        }
        // An unsplit design is generated straight from the document, without a copy or join
        // markers; its design file is written after the loop.
        if (single) {
            writer->GenerateFromDesign(*document);
        } else {
            std::unique_ptr<CDesign> section(document->CopyArea(r * width + left, s * height + top, width, height));
            if (saveDesignAlso) {
                // The section is written as the document's design for the
                // moment of writing; the design is put back afterwards.
                std::unique_ptr<CDesign> whole(document->Clone());
                section->CDesign::CopyTo(static_cast<CDesign*>(document));
                // The write stands on the left of && so that it still happens when an earlier file
                // has failed.
                allWritten = WriteDesignImageFile(document, WithExtension(name.GetString(), ".bsq").GetString()) &&
                             allWritten;
                whole->CDesign::CopyTo(static_cast<CDesign*>(document));
            }
            if (settings.GetMarkSectionJoins())
                AddSectionMarkers(writer.get(), r, s, across, down, width, height);
            writer->GenerateFromDesign(*section);
        }
        if (!writer->GetFailureMessage().IsEmpty()) {
            // Nothing of a refused design is written.
            writer->Close();
            ShowError(writer->GetFailureMessage().GetString());
            allWritten = FALSE;
            continue;
        }
        // A file counts as written only once Close has succeeded.
        if (!writer->Close()) {
            ShowErrorForFile("Could not write the machine file %s!", name.GetString());
            allWritten = FALSE;
        } else if (written) {
            written->push_back(name);
        }
    }
    copyEverything.End();
    // The whole design goes under the unnumbered name, for split designs too: "rose.bsq" beside
    // "rose1.bsq", "rose2.bsq" and so on.
    if (saveDesignAlso)
        allWritten = WriteDesignImageFile(document, WithExtension(path, ".bsq").GetString()) && allWritten;
    return allWritten;
}

// Up to four files are all named, as in "Wrote a1.pcs, a2.pcs and a3.pcs"; from five on, only the
// count with the first and last name.
CString MachineFilesWrittenText(const std::vector<CString>& written)
{
    if (written.empty())
        return "Wrote nothing";
    auto nameOf = [](const CString& path) {
        const std::string text = path.GetString();
        const size_t slash = text.find_last_of("/\\");
        return slash == std::string::npos ? text : text.substr(slash + 1);
    };
    std::string text = "Wrote " + nameOf(written.front());
    if (written.size() == 1) {
        static const struct {
            const char* extension;
            const char* format;
        } kFormats[] = {{"pcs", "Pfaff PCS"},      {"exp", "Melco Expanded EXP"}, {"dst", "Tajima DST"},
                        {"pes", "Brother PES"},    {"txt", "stitch list"}};
        const std::string extension = LowerExtension(written.front().GetString());
        // Stays in place for an unlisted extension, matching the writer CreateMachineWriter falls
        // back to.
        const char* format = "Pfaff PCS";
        for (const auto& f : kFormats)
            if (extension == f.extension)
                format = f.format;
        text += std::string(" (") + format + ")";
    } else if (written.size() <= 4) {
        for (size_t i = 1; i < written.size(); ++i)
            text += (i + 1 == written.size() ? " and " : ", ") + nameOf(written[i]);
    } else {
        text = "Wrote " + std::to_string(written.size()) + " machine files, " + nameOf(written.front()) + " to " +
               nameOf(written.back());
    }
    return CString(text.c_str());
}
