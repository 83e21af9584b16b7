/*
 * Runs three number-entry dialogs that change the active document's stitch font. The shared base
 * keeps a table of edit and spin pairs with their limits and current values, and everything passes
 * through Refresh: read the edits, clamp, let the derived dialog adjust in Update, then show the
 * result. Derived constructors fill the table, and their OnOK calls Refresh once more before
 * handing the values to the font. Fields are addressed by position, so the order in a constructor
 * must match the indexes used in that dialog's OnOK and Update.
 */
#include "text/stitch_font_dlgs.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/clear_active_design.h"
#include "document/tavel_doc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/messages.h"
#include "shell/tavel_app.h"
#include "text/stitch_font.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Null when no document is active; callers then use fallback values or leave the font alone.
CStitchFont* ActiveStitchFont()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetStitchFont() : nullptr;
}

} // namespace

// ---- Number fields ----

BOOL CStitchFontNumbersDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The ranges go in before the positions because an up-down control limits a position to its
    // current range.
    for (const Field& field : m_fields)
        SendDlgItemMessage(field.spin, UDM_SETRANGE32, (WPARAM)field.low, (LPARAM)field.high);
    // Update works here on the values from the constructor; Refresh would read the still unfilled
    // edits instead.
    Update();
    for (const Field& field : m_fields) {
        SetDlgItemInt(field.edit, (UINT)field.value, TRUE);
        SendDlgItemMessage(field.spin, UDM_SETPOS32, 0, field.value);
    }
    return TRUE;
}

// Takes the id of either half of a pair. The result points into m_fields, so it holds only while
// that vector is not resized.
CStitchFontNumbersDlg::Field* CStitchFontNumbersDlg::FindField(int id)
{
    for (Field& field : m_fields)
        if (field.edit == id || field.spin == id)
            return &field;
    return nullptr;
}

void CStitchFontNumbersDlg::Refresh()
{
    // All fields are read before Update runs, since Update may weigh one field against another.
    for (Field& field : m_fields) {
        char text[32] = "";
        GetDlgItemText(field.edit, text, sizeof text);
        // strtol stops at the first character that is no digit and gives 0 for an empty edit, so
        // with limits 1 to 500 "12x" becomes 12 and an empty edit becomes 1.
        field.value = std::clamp((int)std::strtol(text, nullptr, 10), field.low, field.high);
    }
    Update();
    for (Field& field : m_fields) {
        // Update may have written new values, so the limits are applied again before anything is
        // shown.
        field.value = std::clamp(field.value, field.low, field.high);
        SetDlgItemInt(field.edit, (UINT)field.value, TRUE);
        SendDlgItemMessage(field.spin, UDM_SETPOS32, 0, field.value);
    }
}

BOOL CStitchFontNumbersDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_KILLFOCUS && FindField(LOWORD(wParam))) {
        Refresh();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CStitchFontNumbersDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    Field* field = header && header->code == UDN_DELTAPOS ? FindField((int)header->idFrom) : nullptr;
    // FindField also matches edit ids, but the step notification has to come from the spin itself.
    if (field && field->spin == (int)header->idFrom) {
        // The first Refresh takes up what was typed, so typing 20 and stepping by 1 gives 21. The
        // second one clamps the step: 501 in a field limited to 500 goes back to 500. The result 1
        // then stops the control from applying its own change on top.
        Refresh();
        const int stepped = field->value + ((const NMUPDOWN*)lParam)->iDelta;
        SetDlgItemInt(field->edit, (UINT)stepped, TRUE);
        Refresh();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// ---- Create Cross Stitch Font ----

CCreateStitchFontDlg::CCreateStitchFontDlg(CWnd* parent) : CStitchFontNumbersDlg(IDD_CREATE_STITCH_FONT, parent)
{
    m_fields = {{116, 1581, 1, 500, 8}, {118, 1582, 1, 500, 8}};
}

void CCreateStitchFontDlg::OnOK()
{
    // Enter can trigger OK while an edit still has the focus, so the last typed number may not
    // have been read yet.
    Refresh();
    const int width = m_fields[0].value, height = m_fields[1].value;
    // The font is looked up only after the new design is made, so the size goes to the document
    // that is active by then. The third argument is a fifth of the height in whole numbers: 8
    // gives 1, and heights below 5 give 0.
    NewDesignOfType(4096);
    ClearActiveDesign(1, 1, nullptr, FALSE);
    if (CStitchFont* font = ActiveStitchFont())
        font->SetCellSize(width, height, height / 5);
    EndDialog(IDOK);
}

// ---- Font Attributes ----

CStitchFontAttributesDlg::CStitchFontAttributesDlg(CWnd* parent)
    : CStitchFontNumbersDlg(IDD_STITCH_FONT_ATTRIBUTES, parent)
{
    CStitchFont* font = ActiveStitchFont();
    m_fields = {{1584, 1585, 0, 100, font ? font->GetWordSpacing() : 2},
                {1586, 1587, 0, 100, font ? font->GetSpacing(0, 0) : 1},
                {1588, 1589, 0, 100, font ? font->GetBorder() : 10}};
}

CStitchFontAttributesDlg::~CStitchFontAttributesDlg()
{
    // The flag is set whenever Alter Character Size was opened, however it was closed, so
    // cancelling either dialog still leads to a redraw.
    if (m_alteredSize)
        RequestViewRedraw();
}

BOOL CStitchFontAttributesDlg::OnInitDialog()
{
    CStitchFontNumbersDlg::OnInitDialog();
    CStitchFont* font = ActiveStitchFont();
    const int count = font ? font->GetCharCount() : 96;
    // List entries 0, 1 and 2 stand for 96, 128 and 256 characters, matching kCounts in OnOK; a
    // count other than 96 or 128 selects the last.
    SendDlgItemMessage(1590, CB_SETCURSEL, count == 96 ? 0 : count == 128 ? 1 : 2, 0);
    CheckDlgButton(1632, font && font->IsJoined() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CStitchFontAttributesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1346 && HIWORD(wParam) == BN_CLICKED) {
        CAlterCharacterSizeDlg alter(this);
        alter.DoModal();
        m_alteredSize = TRUE;
        return TRUE;
    }
    return CStitchFontNumbersDlg::OnCommand(wParam, lParam);
}

void CStitchFontAttributesDlg::OnOK()
{
    Refresh();
    static const int kCounts[] = {96, 128, 256};
    const int index = (int)SendDlgItemMessage(1590, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 without a selection, which the clamp turns into the first entry, 96.
    const int count = kCounts[std::clamp(index, 0, 2)];
    if (CStitchFont* font = ActiveStitchFont()) {
        // SetAttributes takes the character spacing first, while the table starts with the word
        // spacing, hence the order 1, 0, 2.
        font->SetAttributes(m_fields[1].value, m_fields[0].value, m_fields[2].value, count,
                            IsDlgButtonChecked(1632) == BST_CHECKED);
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}

// ---- Alter Character Size ----

CAlterCharacterSizeDlg::CAlterCharacterSizeDlg(CWnd* parent) : CStitchFontNumbersDlg(IDD_ALTER_CHARACTER_SIZE, parent)
{
    m_fields = {{1591, 1592, -100, 100, 0},
                {1595, 1596, -100, 100, 0},
                {1597, 1598, -100, 100, 0},
                {1599, 1600, -100, 100, 0},
                {1601, 1602, -100, 100, 0}};
}

void CAlterCharacterSizeDlg::Update()
{
    // Keeps the altered cell at least 1 x 1 by correcting only down and right; up and left stay as
    // entered. With height 8, up -5 and down -5 the sum is -2, so down becomes 1 - 8 + 5 = -2 and
    // the new height is 1. The base line field takes no part in this.
    CStitchFont* font = ActiveStitchFont();
    const int width = font ? font->GetCellWidth() : 1, height = font ? font->GetCellHeight() : 1;
    int& left = m_fields[0].value;
    int& right = m_fields[1].value;
    int& up = m_fields[2].value;
    int& down = m_fields[3].value;
    for (Field& field : m_fields)
        field.value = std::clamp(field.value, field.low, field.high);
    if (up + down + height < 1)
        down = 1 - height - up;
    if (left + right + width < 1)
        right = 1 - width - left;
    char text[64];
    std::snprintf(text, sizeof text, "%d x %d", width, height);
    SetDlgItemText(1593, text);
    std::snprintf(text, sizeof text, "%d x %d", width + left + right, height + up + down);
    SetDlgItemText(1594, text);
}

void CAlterCharacterSizeDlg::OnOK()
{
    Refresh();
    const int left = m_fields[0].value, right = m_fields[1].value, up = m_fields[2].value,
              down = m_fields[3].value, baseLine = m_fields[4].value;
    // Zero fields mean no change, so OK on an untouched dialog does not mark the document as
    // changed. The size is altered before the base line is moved.
    if (CStitchFont* font = ActiveStitchFont()) {
        if (left || right || up || down) {
            font->AlterCharacterSize(left, right, up, down);
            SetActiveDocumentChanged(TRUE);
        }
        if (baseLine) {
            font->MoveBaseLine(baseLine);
            SetActiveDocumentChanged(TRUE);
        }
    }
    EndDialog(IDOK);
}
