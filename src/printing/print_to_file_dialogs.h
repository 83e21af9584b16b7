// The print-to-file dialogs: Print to File (355, a bitmap file in one of
// thirteen formats), Print to File (PDF) (4781) and Print to File
// (Postscript) (411). They keep their settings in the settings section
// "PrintToFile" and share its "Width" and "Height"; each opens the save-file
// dialog for its output file as soon as it shows.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"

// One bitmap format of the Print to File dialog.
struct CBitmapFileFormat {
    const char* name;
    const char* extension;
    BOOL bits1, bits4, bits8, bits24;
    int code;  // the format number of the picture file writer
};
// The formats in the order of the dialog's list, ended by a record without
// a name.
extern const CBitmapFileFormat g_bitmapFileFormats[];

// One paper of the PDF dialog, in millimetres.
struct CPaperSize {
    const char* name;
    double widthMm;
    double heightMm;
};
// The papers after "Custom", ended by a record without a name.
extern const CPaperSize g_pdfPaperSizes[];
// The paper of a name (the later row where a name occurs twice); FALSE for
// "Custom" and unknown names.
BOOL FindPdfPaperSize(const char* name, double* widthMm, double* heightMm);

// What the three dialogs share: the printout's width and height, the
// output file and its "..." button.
class CPrintToFileDialogBase : public CHelpTopicDialog {
public:
    double GetWidthInches() const { return m_width; }
    double GetHeightInches() const { return m_height; }

protected:
    CPrintToFileDialogBase(UINT templateId, CWnd* parent, const char* outputKey, const char* outputDefault,
                           const char* fileTitle, int fileType);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

    // Controls to values, limits, values to controls.
    virtual void Validate();
    // The output file with the extension added when it has no ".".
    CString OutputWithExtension(const char* extension) const;
    virtual void OnOutputChosen() {}
    virtual void WriteSettings();
    void ShowSize();
    void ReadSize();
    // The output file edit: shown in the system's form, read back in the
    // program's.
    void ShowOutput();
    void ReadOutput();
    void RunChooseFile();
    void InitSizeSpins();
    // The page edit: limited to 1 .. the printout's page count.
    void ValidatePage();
    void ReadPage();

    double m_width;   // inches
    double m_height;  // inches
    int m_page = 1;
    CString m_output;
    const char* m_outputKey;
    const char* m_fileTitle;
    int m_fileType;
};

class CPrintToFileDlg : public CPrintToFileDialogBase {
public:
    explicit CPrintToFileDlg(CWnd* parent);
    int GetResolution() const;
    int GetBits() const;
    int GetPage() const { return m_page; }
    BOOL GetTrimWhite() const { return m_trim; }
    CString GetOutputPath() const;
    int GetFileTypeCode() const;
    // The text of the file size line of the current choices.
    CString FileSizeText() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Validate() override;
    void OnOutputChosen() override;
    void WriteSettings() override;

private:
    int m_format = 0;
    int m_bitsChoice = 3;  // 0 1 bit, 1 4 bits, 2 8 bits, 3 24 bits
    CString m_resolution;
    BOOL m_trim = FALSE;
};

class CPrintToFilePdfDlg : public CPrintToFileDialogBase {
public:
    explicit CPrintToFilePdfDlg(CWnd* parent);
    CString GetPaperSize() const { return m_paper; }
    CString GetOutputPath() const { return OutputWithExtension("pdf"); }
    int GetBits() const { return 24; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void WriteSettings() override;

private:
    void ApplyPaperSize();
    CString m_paper;
};

class CPrintToFilePostscriptDlg : public CPrintToFileDialogBase {
public:
    explicit CPrintToFilePostscriptDlg(CWnd* parent);
    int GetResolution() const;
    int GetPage() const { return m_page; }
    CString GetOutputPath() const { return OutputWithExtension("eps"); }
    int GetBits() const;
    BOOL GetLevel2() const { return m_level2; }
    BOOL GetEpsf3() const { return m_level2 && m_vers3; }
    BOOL GetTextAsGraphics() const { return m_textAsGraphics; }
    BOOL GetStoreBitmap() const { return m_storeBitmap; }
    int GetBitmapResolution() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Validate() override;
    void WriteSettings() override;

private:
    void EnableDependents();
    CString m_resolution;
    CString m_bitmapResolution;
    int m_quality;
    BOOL m_level2, m_vers3, m_storeBitmap, m_textAsGraphics;
};
