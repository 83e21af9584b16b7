// CPrintSettings: everything a design remembers about printing: the print
// options, the charts hidden in the printed key (its name list; the empty
// name stands for the colour-name column), the order of the key's chart
// columns, the machine worksheet options, the printout and title fonts.
// Every document holds one and saves it in its design file; it can also be
// kept in a print settings file (".pst"), and "default.pst" in the program
// folder holds the settings of new designs.
#pragma once

#include "platform/base/cstring.h"
#include "printsettings/machine_print_options.h"
#include "printsettings/print_options.h"
#include "text/font_definition.h"
#include "threads/chart_order_list.h"
#include "threads/name_list.h"

struct CStream;

// The layout of the list CPrintSettings::Load walks, from data[*at], as
// ChunkListSound checks one: each of its chunks holds a list.
bool PrintSettingsListSound(const BYTE* data, size_t size, size_t* at, bool* marked);

class CPrintSettings : public CPrintOptions, public CNameList {
public:
    CPrintSettings() = default;
    CPrintSettings(const CPrintSettings& other) : CPrintOptions(), CNameList() { Copy(other); }
    CPrintSettings& operator=(const CPrintSettings& other)
    {
        Copy(other);
        return *this;
    }

    // The print settings answer for no document.
    CTavelDoc* GetOwnerDocument() const override { return nullptr; }

    // Options, machine options, chart order, hidden charts and both fonts;
    // the spare pair and the settings file path stay.
    void Copy(const CPrintSettings& other);
    BOOL Save(CStream* stream) const;
    // Each member takes its chunk; a missing chunk leaves the member. The
    // title font follows the printout font unless the title's own chunk
    // comes after it.
    BOOL Load(CStream* stream);

    CFontDefinition* GetPrintFont() { return &m_printFont; }
    CFontDefinition* GetTitleFont() { return &m_titleFont; }
    CChartOrderList& GetChartOrder() { return m_chartOrder; }
    CMachinePrintOptions& GetMachinePrintOptions() { return m_machine; }
    const CString& GetSettingsFilePath() const { return m_settingsFilePath; }
    void SetSettingsFilePath(const CString& path) { m_settingsFilePath = path; }

    // Asks for a settings file and loads it. TRUE only when a file was
    // loaded; a file that cannot be opened is reported and changes nothing.
    BOOL OpenSettingsFile();
    // Saves into the settings file path; FALSE, reported, when the file
    // cannot be written.
    BOOL SaveSettingsFile();
    // Asks for a file name and saves there. FALSE on Cancel and, reported,
    // when the file cannot be written.
    BOOL SaveSettingsFileAs();
    // Saves as "default.pst" in the program folder; the settings file path
    // stays.
    BOOL SaveAsDefault();
    // Loads "default.pst"; when it cannot be opened, says so and returns
    // FALSE with the settings unchanged.
    BOOL LoadDefault();
    // The same without a message; TRUE.
    BOOL LoadDefaultQuiet();

    // Reads or writes a settings file; FALSE when it cannot be opened or
    // written, with the settings unchanged.
    BOOL ReadFile(const char* path);
    BOOL WriteFile(const char* path) const;

private:
    CChartOrderList m_chartOrder;
    CMachinePrintOptions m_machine;
    int m_spare[2] = {1, 0};
    CString m_settingsFilePath;
    CFontDefinition m_printFont;
    CFontDefinition m_titleFont;
};
