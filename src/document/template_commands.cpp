/*
 * Runs the dialogs that create, open, rename, delete and store templates, and moves them between
 * the template list and the active document. The commands and the dialog callback share one
 * g_state: a command resets it, loads the list, binds the name buffers to a dialog and acts on
 * those buffers once the dialog ends. Meanwhile TemplateDialogCallback refills the dependent lists
 * as the names change. Opening builds a document from a list entry; saving captures the active
 * document as an entry and writes the list's files.
 */
#include "document/template_commands.h"

#include "document/active_document.h"
#include "document/clear_active_design.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "document/template_list.h"
#include "foundation/base_dialog.h"
#include "foundation/bound_dialog.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "platform/windows/cdialog.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_box.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "shell/tavel_app.h"
#include "view/tavel_view.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Control ids of the template dialogs. The scroll control paired with a size field has the next
// id: 117 goes with kWidth and 119 with kHeight, which the code writes as kWidth + 1 and kHeight +
// 1.
constexpr int kCategory = 101;
constexpr int kDescription = 102;
constexpr int kAperture = 103;
constexpr int kApertureLabel = 1436;
constexpr int kMeasurementNote = 1191;
constexpr int kWidth = 116;
constexpr int kHeight = 118;
constexpr int kRename = 2046;
constexpr int kDelete = 1121;
constexpr int kShowFramecraft = 1633;
constexpr int kShowImpress = 1634;
constexpr int kKnittingTemplates = 1024;
// Template documents are drawn at 10 cells per inch.
constexpr double kTemplateCellsPerInch = 10.0;

CTemplateDialogState g_state;

// Must give the same text as ListLineOf in template_list.cpp, since a chosen line is looked up
// again by comparing strings. Description "Oval" with aperture "Small" gives "Oval - Small".
CString LineOf(const CDesignTemplate* t)
{
    return t->GetDescription() + " - " + t->GetApertureName();
}

// The first of several equal names keeps its place, so five apertures under one description give
// one description item, in list order.
void AddDistinct(std::vector<CString>& items, const CString& item)
{
    for (const CString& existing : items)
        if (existing == item)
            return;
    items.push_back(item);
}

// The templates of the list, in list order, that pass the test.
template <typename Test, typename Part>
std::vector<CString> Distinct(Test test, Part part)
{
    std::vector<CString> items;
    if (!g_state.list)
        return items;
    // Detaching a template leaves a null slot inside the count, hence the test on t before it is
    // used.
    for (int i = 0; i < g_state.list->GetCount(); ++i)
        if (const CDesignTemplate* t = g_state.list->GetAt(i); t && test(t))
            AddDistinct(items, part(t));
    return items;
}

void FillComboItems(HWND dialog, int id, const std::vector<CString>& items)
{
    CComboBinding binding(id, kBindingUnchanged, nullptr, CIntPair());
    for (const CString& item : items)
        binding.AddItem(item);
    CBoundDialog::UpdateComboItems(dialog, binding);
}

void FillCategories(HWND dialog)
{
    FillComboItems(dialog, kCategory, Distinct([](const CDesignTemplate*) { return true; },
                                               [](const CDesignTemplate* t) { return t->GetCategory(); }));
}

// Filters by the category in g_state, so that buffer must be up to date before the call.
void FillLines(HWND dialog)
{
    const CString category = g_state.category;
    CListBinding binding(kDescription, nullptr, CIntPair());
    for (const CString& line : Distinct([&](const CDesignTemplate* t) { return t->GetCategory() == category; },
                                        [](const CDesignTemplate* t) { return LineOf(t); }))
        binding.AddItem(line);
    CBoundDialog::UpdateListItems(dialog, binding);
}

void FillDescriptions(HWND dialog)
{
    const CString category = g_state.category;
    FillComboItems(dialog, kDescription,
                   Distinct([&](const CDesignTemplate* t) { return t->GetCategory() == category; },
                            [](const CDesignTemplate* t) { return t->GetDescription(); }));
}

void FillApertures(HWND dialog)
{
    const CString category = g_state.category, description = g_state.description;
    FillComboItems(dialog, kAperture, Distinct(
                                          [&](const CDesignTemplate* t) {
                                              return t->GetCategory() == category &&
                                                     t->GetDescription() == description;
                                          },
                                          [](const CDesignTemplate* t) { return t->GetApertureName(); }));
}

void FillDependentLists(HWND dialog)
{
    if (g_state.listMode) {
        FillLines(dialog);
    } else {
        FillDescriptions(dialog);
        FillApertures(dialog);
    }
}

// Shows the text in a combo (its item when it has one) or selects it in a
// list box.
void ShowText(HWND dialog, int id, const CString& text)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return;
    char name[32] = "";
    // The same id is a list box in one dialog and a combo in another, so the window class decides
    // which messages to send.
    GetClassName(control, name, sizeof name);
    if (strcasecmp(name, WC_LISTBOX) == 0) {
        // A start index of -1 searches the whole list. If the text is not there the result is
        // LB_ERR, -1, and selecting -1 clears the selection.
        const int index = (int)SendMessage(control, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.GetString());
        SendMessage(control, LB_SETCURSEL, (WPARAM)index, 0);
        return;
    }
    const int index = (int)SendMessage(control, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.GetString());
    // Text without an item of its own is put straight into the combo, so a name not yet in the
    // list can still be shown.
    if (index >= 0)
        SendMessage(control, CB_SETCURSEL, (WPARAM)index, 0);
    else
        SetWindowText(control, text);
}

double FieldValue(HWND dialog, int id)
{
    char text[20] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    // atof yields 0 for an empty field or one that does not start with a number, which the
    // callback's test for a positive size then rejects.
    return std::atof(text);
}

void SetInchField(HWND dialog, int editId, int scrollId, double value)
{
    CBoundDialog::UpdateDoubleFields(dialog, CDoubleFieldBinding(editId, scrollId, 0, 100, 0.02, value, nullptr,
                                                                 "%.2f"));
}

void CopyName(char* destination, int size, const CString& text)
{
    std::snprintf(destination, (size_t)size, "%s", text.GetString());
}

// Must follow the setting of listMode. In list mode the description receives a whole line, hence
// the larger limit, and the aperture has no control, so it keeps what the callback copied into it
// on opening.
void BindNames(CBoundDialog& dialog)
{
    dialog.AddCombo(CComboBinding(kCategory, -1, nullptr, CIntPair(g_state.category, TEMPLATE_NAME_SIZE)));
    if (g_state.listMode) {
        dialog.AddList(CListBinding(kDescription, nullptr, CIntPair(g_state.description, TEMPLATE_LINE_SIZE)));
        return;
    }
    dialog.AddCombo(CComboBinding(kDescription, -1, nullptr, CIntPair(g_state.description, TEMPLATE_NAME_SIZE)));
    dialog.AddCombo(CComboBinding(kAperture, -1, nullptr, CIntPair(g_state.aperture, TEMPLATE_NAME_SIZE)));
}

void TemplateCallback(HWND dialog, int id, void* context)
{
    TemplateDialogCallback(dialog, id, static_cast<CBoundDialog*>(context));
}

// Makes a card template document of the kind at the size in cells, holding
// the three names; it becomes the active document.
CTavelDoc* NewTemplateDocument(int kind, int width, int height)
{
    NewDesignOfType(kind);
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return nullptr;
    ClearActiveDesign(width, height, nullptr, FALSE);
    document->SetTemplate(TRUE);
    document->GetPrintOptions().SetFabricCountAcross(kTemplateCellsPerInch);
    document->GetPrintOptions().SetFabricCountDown(kTemplateCellsPerInch);
    return document;
}

CString FullName(const CTemplateTitle& title)
{
    CString path;
    path.Format("%s - %s - %s", title.GetCategory().GetString(), title.GetDescription().GetString(),
                title.GetApertureName().GetString());
    return path;
}

} // namespace

CTemplateDialogState& GetTemplateDialogState()
{
    return g_state;
}

// Destroys the list, so template pointers got from it are dead afterwards. The mode flags return
// to 0 as well and have to be set after this call.
void ResetTemplateDialogState()
{
    g_state = CTemplateDialogState();
}

void ResetTemplateList(int kind, BOOL showFramecraft, BOOL showImpress)
{
    g_state.list = std::make_unique<CTemplateList>();
    ReloadTemplateList(kind, showFramecraft, showImpress);
}

// Leaves listMode, the show flags and the last names as they were, so the callback can go on
// comparing with them.
void ReloadTemplateList(int kind, BOOL showFramecraft, BOOL showImpress)
{
    if (!g_state.list)
        return;
    g_state.list->Load(kind, showFramecraft, showImpress);
    g_state.category[0] = g_state.description[0] = g_state.aperture[0] = 0;
    g_state.initialCategory.Empty();
    g_state.initialDescription.Empty();
    g_state.initialAperture.Empty();
    g_state.newTemplateMode = 0;
}

// Reads the controls, sets up or reloads the lists, handles Rename and Delete, then reacts to
// changed names and sets the OK button. A change is found by comparing the buffers with the last
// names, not by the control id, so it does not matter which control caused it.
void TemplateDialogCallback(HWND dialog, int id, CBoundDialog*)
{
    CBoundDialog::SaveFields(dialog);
    if (g_state.apertureLabel)
        SetDlgItemText(dialog, kApertureLabel, "Size");
    if (id == -1) {
        if (GetDlgItem(dialog, kMeasurementNote))
            SetDlgItemText(dialog, kMeasurementNote, GetMetric() ? "(Measurements in cm)" : "(Measurements in inches)");
        // The buffers are set before the lists are filled, because the filling filters by them:
        // with category "Cards" only descriptions under "Cards" are offered.
        CopyName(g_state.category, TEMPLATE_NAME_SIZE, g_state.initialCategory);
        CopyName(g_state.description, g_state.listMode ? TEMPLATE_LINE_SIZE : TEMPLATE_NAME_SIZE,
                 g_state.initialDescription);
        CopyName(g_state.aperture, TEMPLATE_NAME_SIZE, g_state.initialAperture);
        FillCategories(dialog);
        ShowText(dialog, kCategory, g_state.initialCategory);
        FillDependentLists(dialog);
        ShowText(dialog, kDescription, g_state.initialDescription);
        if (!g_state.listMode)
            ShowText(dialog, kAperture, g_state.initialAperture);
        // Marks the initial names as already seen, so that opening the dialog does not count as a
        // change while the controls show them.
        g_state.lastCategory = g_state.initialCategory;
        g_state.lastDescription = g_state.initialDescription;
        g_state.lastAperture = g_state.initialAperture;
        CBoundDialog::SaveFields(dialog);
    }
    if (id == kShowFramecraft || id == kShowImpress) {
        // The two boxes exclude each other and the one just clicked wins. With the first on and
        // the second clicked, both flags are set here and showFramecraft drops to 0.
        if (g_state.showFramecraft && g_state.showImpress) {
            if (id == kShowFramecraft)
                g_state.showImpress = 0;
            else
                g_state.showFramecraft = 0;
            CheckDlgButton(dialog, kShowFramecraft, (UINT)g_state.showFramecraft);
            CheckDlgButton(dialog, kShowImpress, (UINT)g_state.showImpress);
        }
        ReloadTemplateList(g_state.reloadKind, g_state.showFramecraft, g_state.showImpress);
        FillCategories(dialog);
        FillDependentLists(dialog);
        CBoundDialog::SaveFields(dialog);
    }

    // Looked up after a possible reload, which deletes the former templates. The description
    // buffer has to hold a whole line such as "Oval - Small" for a match, as it does in list mode.
    CDesignTemplate* found = g_state.list ? g_state.list->FindByLine(g_state.category, g_state.description) : nullptr;
    CBoundDialog::DisableControl(dialog, kRename, !found);
    CBoundDialog::DisableControl(dialog, kDelete, !found);
    if (found && id == kRename) {
        CString category = found->GetCategory(), aperture = found->GetApertureName(),
                description = found->GetDescription();
        // The rename dialog takes the aperture before the description, unlike Find. All three are
        // CString references, so a swap would compile.
        CRenameTemplateDlg rename(category, aperture, description, nullptr);
        if (rename.DoModal() == IDOK) {
            found->SetCategory(category);
            found->SetApertureName(aperture);
            found->SetDescription(description);
            // Ending with 0 keeps the caller from taking this as OK, and reopen tells OpenTemplate
            // to save the files and show the dialog again with the changed list.
            g_state.reopen = 1;
            EndDialog(dialog, 0);
        }
        return;
    }
    if (found && id == kDelete) {
        if (AskYesNo("Delete Template", "Do you wish to delete the current template")) {
            // This deletes found itself, so it must not be used from here on, hence the return
            // below.
            g_state.list->DeleteByLine(g_state.category, g_state.description);
            g_state.reopen = 1;
            EndDialog(dialog, 0);
        }
        return;
    }

    BOOL changed = FALSE;
    // Category is tested first because refilling the dependent lists can alter the description;
    // SaveFields then brings the result into the buffers for the tests that follow.
    if (g_state.lastCategory != g_state.category) {
        g_state.lastCategory = g_state.category;
        FillDependentLists(dialog);
        CBoundDialog::SaveFields(dialog);
        changed = TRUE;
    }
    if (g_state.lastDescription != g_state.description) {
        g_state.lastDescription = g_state.description;
        if (!g_state.listMode)
            FillApertures(dialog);
        changed = TRUE;
    }
    if (g_state.lastAperture != g_state.aperture) {
        g_state.lastAperture = g_state.aperture;
        changed = TRUE;
    }
    // Naming a stored template copies its size into the fields. The changed test keeps a size
    // typed later from being overwritten on the next event.
    if (g_state.newTemplateMode && changed && g_state.list) {
        if (const CDesignTemplate* t = g_state.list->Find(g_state.category, g_state.description, g_state.aperture)) {
            SetInchField(dialog, kHeight, kHeight + 1, t->GetHeight());
            SetInchField(dialog, kWidth, kWidth + 1, t->GetWidth());
        }
    }
    // OK needs all three names, and for a new template both sizes above 0 too. The list mode of
    // Open leaves the button alone here.
    const BOOL named = g_state.category[0] && g_state.description[0] && g_state.aperture[0];
    if (g_state.newTemplateMode)
        CBoundDialog::DisableControl(dialog, IDOK,
                                     !(named && FieldValue(dialog, kHeight) > 0 && FieldValue(dialog, kWidth) > 0));
    else if (!g_state.listMode)
        CBoundDialog::DisableControl(dialog, IDOK, !named);
}

BOOL SaveTemplateFiles(int kind)
{
    return g_state.list ? g_state.list->Save(kind) : FALSE;
}

// Makes an empty template document of the entered size. Nothing goes into the list or its files
// here; the list serves to offer names and to notice an existing template.
void NewTemplate(int kind)
{
    ResetTemplateDialogState();
    ResetTemplateList(kind, FALSE, FALSE);
    // Has to come after ResetTemplateList, which clears the flag.
    g_state.newTemplateMode = 1;
    g_state.apertureLabel = kind == kKnittingTemplates;
    CBoundDialog dialog(nullptr, 142, TemplateCallback);
    BindNames(dialog);
    dialog.AddDoubleField(CDoubleFieldBinding(kHeight, kHeight + 1, 0, 100, 0.02, 0, &g_state.height, "%.2f"));
    dialog.AddDoubleField(CDoubleFieldBinding(kWidth, kWidth + 1, 0, 100, 0.02, 0, &g_state.width, "%.2f"));
    const int result = dialog.DoModal();
    if (result == 1 && g_state.list && g_state.width != 0 && g_state.height != 0) {
        if (g_state.list->Find(g_state.category, g_state.description, g_state.aperture) &&
            !AskYesNo("Template Exists", "The template already exists\nDo you wish to overwrite")) {
            ResetTemplateDialogState();
            return;
        }
        CNestedWaitCursor wait;
        double width = g_state.width, height = g_state.height;
        // In metric mode the fields hold centimetres, 2.5 to the inch: 10 cm become 4 inches and
        // then 40 cells. Adding 0.5 before the cast rounds to the nearest cell, so 3.27 inches
        // give 33.
        if (GetMetric()) {
            width /= TEMPLATE_CENTIMETRES_PER_INCH;
            height /= TEMPLATE_CENTIMETRES_PER_INCH;
        }
        if (CTavelDoc* document = NewTemplateDocument(kind, (int)(kTemplateCellsPerInch * width + 0.5),
                                                      (int)(kTemplateCellsPerInch * height + 0.5))) {
            document->SetCategory(g_state.category);
            // The qualified name picks the title's description, whatever SetDescription the
            // document class itself may have.
            document->CTemplateTitle::SetDescription(g_state.description);
            document->SetApertureName(g_state.aperture);
            RequestViewRedraw();
            SetActiveDocumentPath(FullName(*document));
        }
    }
    ResetTemplateDialogState();
}

void OpenTemplate(int kind)
{
    ResetTemplateDialogState();
    g_state.listMode = 1;
    ResetTemplateList(kind, FALSE, FALSE);
    g_state.apertureLabel = kind == kKnittingTemplates;
    // Starts at 1 for the first showing. The list stays loaded between rounds, so the next dialog
    // shows the renamed or shortened list.
    g_state.reopen = 1;
    while (g_state.reopen) {
        g_state.reopen = 0;
        CBoundDialog dialog(nullptr, 148, TemplateCallback);
        BindNames(dialog);
        const int result = dialog.DoModal();
        if (result == 1 && g_state.list) {
            if (CDesignTemplate* t = g_state.list->FindByLine(g_state.category, g_state.description)) {
                CNestedWaitCursor wait;
                CTavelDoc* document = NewTemplateDocument(kind, (int)(t->GetWidth() * kTemplateCellsPerInch),
                                                          (int)(t->GetHeight() * kTemplateCellsPerInch));
                if (document) {
                    // The template is given no document and draws into the active design, so this
                    // must come after NewTemplateDocument has made the new one active.
                    t->AddApertureAsLines((int)kTemplateCellsPerInch);
                    document->SetDesignTemplate(nullptr);
                    document->SetCategory(g_state.category);
                    // The buffer holds the joined line, so the title's description becomes "Oval -
                    // Small" and its aperture name stays empty. SaveTemplate accepts this form and
                    // finds the template by its line again.
                    document->CTemplateTitle::SetDescription(g_state.description);
                    document->SetApertureName("");
                    t->ApplyItemsToActiveDesign();
                    RequestViewRedraw();
                    SetActiveDocumentPath(document->GetTemplateTitle().GetDisplayName());
                    SetActiveDocumentChanged(FALSE);
                }
            }
        }
        // After a rename or delete the change is so far only in memory; the files are written
        // before the dialog returns.
        if (g_state.reopen)
            SaveTemplateFiles(kind);
    }
    ResetTemplateDialogState();
}

namespace {

// The active template document as a template of its three names; the
// content flag tells whether it has an aperture or items.
std::unique_ptr<CDesignTemplate> CaptureTemplate(BOOL* hasContent)
{
    auto captured = std::make_unique<CDesignTemplate>();
    *hasContent = captured->CaptureFromActiveDesign();
    return captured;
}

void SetNames(CDesignTemplate* t, const CString& category, const CString& description, const CString& aperture)
{
    t->SetCategory(category);
    t->SetDescription(description);
    t->SetApertureName(aperture);
}

BOOL AskRemoveBlank()
{
    return AskYesNo("Blank Template",
                    "The template has no aperture or other detail\nDo you wish to remove it from the template file?");
}

} // namespace

// Stores the document under its own names without a dialog: capture it, settle the names against
// the stored entry, set the size, put it in the list, write the files.
BOOL SaveTemplate(int kind)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !document->IsTemplate())
        return FALSE;
    const CTemplateTitle& title = document->GetTemplateTitle();
    // An empty aperture name is accepted when the description holds a dash, as after OpenTemplate:
    // "Oval - Small" goes on, plain "Oval" goes to Save As.
    if (title.GetCategory().IsEmpty() || title.GetDescription().IsEmpty() ||
        (title.GetApertureName().IsEmpty() && title.GetDescription().Find('-') < 0)) {
        return SaveTemplateAs(kind);
    }
    ResetTemplateDialogState();
    ResetTemplateList(kind, FALSE, FALSE);
    if (!g_state.list)
        return FALSE;
    BOOL hasContent = FALSE;
    std::unique_ptr<CDesignTemplate> captured = CaptureTemplate(&hasContent);
    SetNames(captured.get(), title.GetCategory(), title.GetDescription(), title.GetApertureName());
    const CDesignTemplate* stored =
        title.GetApertureName().IsEmpty()
            ? g_state.list->FindByLine(title.GetCategory(), title.GetDescription())
            : g_state.list->Find(title.GetCategory(), title.GetDescription(), title.GetApertureName());
    // Takes over the stored split of the names. A title of "Oval - Small" with no aperture becomes
    // "Oval" and "Small", so Add can match the stored entry instead of adding a second one with
    // the same line.
    if (stored)
        SetNames(captured.get(), stored->GetCategory(), stored->GetDescription(), stored->GetApertureName());
    captured->SetWidth(document->GetWidth() / document->GetPrintOptions().GetFabricCountAcross(TRUE));
    captured->SetHeight(document->GetHeight() / document->GetPrintOptions().GetFabricCountDown(TRUE));
    // Add takes ownership of the captured template and deletes it if the list is full, so a
    // separate object keeps the names and kind for Remove. Remove also goes on using its argument
    // after deleting the match, so it must not be handed the list's own entry.
    CDesignTemplate probe;
    SetNames(&probe, captured->GetCategory(), captured->GetDescription(), captured->GetApertureName());
    probe.SetKind(captured->GetKind());
    g_state.list->Add(captured.release());
    if (!hasContent && AskRemoveBlank())
        g_state.list->Remove(&probe);
    // Until the files are written the document keeps its change mark, so
    // that closing it still asks.
    const BOOL saved = SaveTemplateFiles(kind);
    if (saved)
        document->SetChanged(FALSE);
    ResetTemplateDialogState();
    SetActiveDocumentPath(FullName(title));
    return saved;
}

BOOL SaveTemplateAs(int kind)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    ResetTemplateDialogState();
    ResetTemplateList(kind, FALSE, FALSE);
    const CTemplateTitle& title = document->GetTemplateTitle();
    // Cut to 40 characters, the most a name buffer of 41 holds with its ending null.
    g_state.initialCategory = title.GetCategory().Left(40);
    g_state.initialDescription = title.GetDescription().Left(40);
    g_state.initialAperture = title.GetApertureName().Left(40);
    if (g_state.list) {
        const CDesignTemplate* stored = nullptr;
        // With an aperture name the three names are matched; without one the description is tried
        // as a joined line, which lets the dialog show "Oval" and "Small" separately.
        if (!g_state.initialAperture.IsEmpty())
            stored = g_state.list->Find(g_state.initialCategory, g_state.initialDescription, g_state.initialAperture);
        else if (!g_state.initialDescription.IsEmpty())
            stored = g_state.list->FindByLine(g_state.initialCategory, g_state.initialDescription);
        if (stored) {
            g_state.initialCategory = stored->GetCategory();
            g_state.initialDescription = stored->GetDescription();
            g_state.initialAperture = stored->GetApertureName();
        }
    }
    g_state.apertureLabel = document->GetDesignType() == kKnittingTemplates;
    CBoundDialog dialog(nullptr, 155, TemplateCallback);
    BindNames(dialog);
    BOOL saved = FALSE;
    if (dialog.DoModal() == 1 && g_state.list) {
        BOOL hasContent = FALSE;
        std::unique_ptr<CDesignTemplate> captured = CaptureTemplate(&hasContent);
        SetNames(captured.get(), g_state.category, g_state.description, g_state.aperture);
        captured->SetWidth(document->GetWidth() / kTemplateCellsPerInch);
        captured->SetHeight(document->GetHeight() / kTemplateCellsPerInch);
        if (g_state.list->FindSame(captured.get()) &&
            !AskYesNo("Template Exists", "The template already exists\nDo you wish to overwrite")) {
            ResetTemplateDialogState();
            return FALSE;
        }
        // Add takes ownership, so captured is released to it. Remove only uses captured as a
        // search key, so it stays owned here and is freed at the end of the block, while stored
        // templates of the same names leave the list.
        if (hasContent || !AskRemoveBlank())
            g_state.list->Add(captured.release());
        else
            g_state.list->Remove(captured.get());
        saved = SaveTemplateFiles(kind);
        // An ordinary design keeps its mark, since writing a copy of it to the template file does
        // not save the design itself.
        if (saved && document->IsTemplate())
            document->SetChanged(FALSE);
    }
    ResetTemplateDialogState();
    return saved;
}

// ---------------------------------------------------------------------------
// Rename

namespace {

// DDX_Text moves the names both ways, straight into the strings the dialog was given, so a caller
// passes copies if Cancel must leave the originals alone.
class CRenameTemplateDialog : public CBaseDialog {
public:
    CRenameTemplateDialog(CString& category, CString& aperture, CString& description, CWnd* parent)
        : CBaseDialog(407, parent), m_category(category), m_aperture(aperture), m_description(description),
          m_former(FormerName(category, description, aperture))
    {
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CBaseDialog::DoDataExchange(dx);
        DDX_Text(dx, 101, m_category);
        DDX_Text(dx, 1075, m_description);
        DDX_Text(dx, 103, m_aperture);
        DDX_Text(dx, 2047, m_former);
    }

private:
    // Called once, before editing, so the dialog goes on showing the old names, for example "Cards
    // Oval - Small" with two spaces after the category.
    static CString FormerName(const CString& category, const CString& description, const CString& aperture)
    {
        CString text;
        text.Format("%s  %s - %s", category.GetString(), description.GetString(), aperture.GetString());
        return text;
    }

    CString& m_category;
    CString& m_aperture;
    CString& m_description;
    CString m_former;
};

} // namespace

// Keeps references, so the three strings must outlive this object; DoModal writes the accepted
// names through them.
CRenameTemplateDlg::CRenameTemplateDlg(CString& category, CString& apertureName, CString& description, CWnd* parent)
    : m_category(category), m_apertureName(apertureName), m_description(description), m_parent(parent)
{
}

int CRenameTemplateDlg::DoModal()
{
    // The dialog works on copies: Cancel leaves the strings as they were.
    CString category = m_category, aperture = m_apertureName, description = m_description;
    CRenameTemplateDialog dialog(category, aperture, description, m_parent);
    const int result = (int)dialog.DoModal();
    if (result == IDOK) {
        m_category = category;
        m_apertureName = aperture;
        m_description = description;
    }
    return result;
}
