// The File > Template commands (New, Open, Save, Save As) and the control
// logic the template dialogs share with New Design: one set of dialog
// state, valid while one of them runs, with the template list it loaded.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>

class CBoundDialog;
class CTemplateList;
class CWnd;

// Category and aperture name hold at most 40 characters; the description
// buffer also takes a whole line of a line list ("%s - %s").
constexpr int TEMPLATE_NAME_SIZE = 41;
constexpr int TEMPLATE_LINE_SIZE = 82;

// Card templates are measured in centimetres at 2.5 to the inch, so that
// the ten cells of a template inch make four cells to the centimetre.
constexpr double TEMPLATE_CENTIMETRES_PER_INCH = 2.5;

struct CTemplateDialogState {
    std::unique_ptr<CTemplateList> list;
    char category[TEMPLATE_NAME_SIZE] = "";
    char description[TEMPLATE_LINE_SIZE] = "";
    char aperture[TEMPLATE_NAME_SIZE] = "";
    CString initialCategory, initialDescription, initialAperture;
    CString lastCategory, lastDescription, lastAperture;
    // 1: the description control is a list of lines (Open, New Design).
    int listMode = 0;
    // 1 while New Template's dialog runs: its size fields are tested.
    int newTemplateMode = 0;
    // The aperture label reads "Size" (knitting templates, crochet).
    int apertureLabel = 0;
    int showFramecraft = 0;
    int showImpress = 0;
    int framecraftAvailable = 0;
    int impressAvailable = 0;
    // The template kind New Design reloads the list for.
    int reloadKind = 512;
    // Rename or Delete ended Open Template's dialog: it is shown again.
    int reopen = 0;
    // The size fields of New Template, inches (or centimetres).
    double width = 0.0;
    double height = 0.0;
};

CTemplateDialogState& GetTemplateDialogState();
// Everything back to its start, the list deleted.
void ResetTemplateDialogState();
// Creates and loads the list; the current and initial names become empty
// and new-template mode is cleared.
void ResetTemplateList(int kind, BOOL showFramecraft, BOOL showImpress);
// The same on the list that exists.
void ReloadTemplateList(int kind, BOOL showFramecraft, BOOL showImpress);

// The shared callback of the template dialogs and New Design; id -1 when
// the dialog opens.
void TemplateDialogCallback(HWND dialog, int controlId, CBoundDialog* bindings);

void NewTemplate(int kind);
void OpenTemplate(int kind);
// FALSE when the template was not stored: cancelled, refused, or its file
// could not be written (the document then keeps its change mark).
BOOL SaveTemplate(int kind);
BOOL SaveTemplateAs(int kind);
BOOL SaveTemplateFiles(int kind);

// Rename (407): edits of the three parts, the former name shown; OK writes
// them back.
class CRenameTemplateDlg {
public:
    CRenameTemplateDlg(CString& category, CString& apertureName, CString& description, CWnd* parent);
    int DoModal();

private:
    CString& m_category;
    CString& m_apertureName;
    CString& m_description;
    CWnd* m_parent;
};
