/*
 * Edits the key template, key columns and line spacing in the active document's print options, and
 * the wording of fabric counts in the program settings. The preview and the tag expansion borrow
 * the document: a KeptKeyLayout saves its values, StoreIntoDocument() writes the dialog's in, the
 * key code runs on them, and the saved ones return when the scope ends. OnOK() stores without that
 * guard, so there the values stay. RefreshPreview() builds a bitmap of the key, and PaintPreview()
 * copies the part the scroll bars select. FormatFabricCountOutput() reads the settings that the
 * fabric count dialog writes.
 */
#include "printsettings/key_layout_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "foundation/scroll_step.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/window.h"
#include "printing/key_builder.h"
#include "printing/key_layout_template.h"
#include "printing/output_device.h"
#include "printing/printed_key.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kTemplateEdit = 1184;
constexpr int kColumnsEdit = 1690;
constexpr int kColumnsSpin = 1691;
constexpr int kSpacingCombo = 1776;
constexpr int kPreviewButton = 1319;
constexpr int kPreviewVertical = 1320;
constexpr int kPreviewHorizontal = 1321;
constexpr int kRefreshPreview = 1323;
constexpr int kExpandTag = 1331;
constexpr int kResetTemplate = 1346;
constexpr int kFabricCountDisplay = 1837;
constexpr int kColumnsLabel = 2127;
constexpr int kScrollLine = 3;
constexpr char kFabricCountSection[] = "FabricCountOutput";

// The document's key template, key columns and line spacing, put back
// when the dialog has borrowed the document to lay out its own values.
class KeptKeyLayout {
public:
    // Reads the values at once, so it must be constructed before StoreIntoDocument() overwrites
    // them. The options are not owned and must outlive this object.
    explicit KeptKeyLayout(CPrintOptions* options)
        : m_options(options), m_template(options->GetStoredKeyLayout()), m_columns(options->GetKeyColumns()),
          m_spacing(options->GetLineSpacing())
    {
    }
    // Runs whichever way the scope is left, so an early return cannot leave the borrowed values in
    // the document.
    ~KeptKeyLayout()
    {
        m_options->SetKeyLayout(m_template);
        m_options->SetKeyColumns(m_columns);
        m_options->SetLineSpacing(m_spacing);
    }
    // A copy would write the same values back a second time, perhaps after the document had taken
    // new ones.
    KeptKeyLayout(const KeptKeyLayout&) = delete;
    KeptKeyLayout& operator=(const KeptKeyLayout&) = delete;

private:
    CPrintOptions* m_options;
    CString m_template;
    int m_columns;
    double m_spacing;
};

} // namespace

CKeyLayoutDlg::CKeyLayoutDlg(CWnd* parent) : CHelpTopicDialog(180, parent, "Print Settings: Key Layout:")
{
    // Without print settings the dialog starts with an empty template and one column.
    if (CPrintOptions* options = GetActivePrintSettings()) {
        m_template = options->GetKeyLayout();
        m_columns = options->GetKeyColumns();
    }
}

// GetDlgItemInt() gives 0 for text that is not a number, so an empty edit becomes 1; 12 becomes
// 10.
int CKeyLayoutDlg::LimitColumns(int columns)
{
    return columns < 2 ? 1 : std::min(columns, 10);
}

double CKeyLayoutDlg::ParseLineSpacing(const CString& text)
{
    if (text == "Single")
        return 1.0;
    if (text == "Double")
        return 2.0;
    // "1.5 Lines" needs no case of its own: atof() reads 1.5 and stops at the space.
    return std::atof(text);
}

void CKeyLayoutDlg::DoDataExchange(CDataExchange* dx)
{
    // The line spacing is not exchanged here: its combo holds words as well as numbers, so
    // OnInitDialog() and StoreIntoDocument() handle it themselves.
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kTemplateEdit, m_template);
    DDX_Text(dx, kColumnsEdit, m_columns);
}

BOOL CKeyLayoutDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kColumnsSpin, UDM_SETRANGE32, 1, 10);
    CTavelDoc* document = GetActiveDocument();
    // The controls are hidden, not removed, so StoreIntoDocument() still reads the column count
    // from the hidden edit.
    if (document && document->IsLace())
        for (int id : {kFabricCountDisplay, kColumnsLabel, kColumnsEdit, kColumnsSpin})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
    for (const char* item : {"Single", "1.5 Lines", "Double"})
        SendDlgItemMessage(kSpacingCombo, CB_ADDSTRING, 0, (LPARAM)item);
    const double spacing = document ? document->GetPrintOptions().GetLineSpacing() : 1.0;
    const double listed[] = {1.0, 1.5, 2.0};
    // A spacing within 0.001 of a listed one selects that entry; another, such as 1.25, leaves
    // entry at -1 and is shown as text.
    int entry = -1;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(spacing - listed[i]) < 0.001)
            entry = i;
    if (entry >= 0)
        SendDlgItemMessage(kSpacingCombo, CB_SETCURSEL, (WPARAM)entry);
    else
        SetDlgItemText(kSpacingCombo, FormatNumber(spacing));
    return TRUE;
}

// Expects m_columns to be limited already, and sets edit and spin together so that they agree.
void CKeyLayoutDlg::ShowColumns()
{
    SetDlgItemInt(kColumnsEdit, (UINT)m_columns, FALSE);
    SendDlgItemMessage(kColumnsSpin, UDM_SETPOS32, 0, m_columns);
}

// Reads the controls directly, so it also takes edits that still have the focus. The members
// change too, and they stay changed when a KeptKeyLayout puts the document back.
void CKeyLayoutDlg::StoreIntoDocument()
{
    GetDlgItemText(kTemplateEdit, m_template);
    m_columns = LimitColumns((int)GetDlgItemInt(kColumnsEdit, nullptr, TRUE));
    CString spacing;
    GetDlgItemText(kSpacingCombo, spacing);
    if (CPrintOptions* options = GetActivePrintSettings()) {
        options->SetKeyLayout(m_template);
        options->SetKeyColumns(m_columns);
        // A text that gives no spacing above nothing would print every line
        // of the key over or above the one before it: the spacing stays.
        const double lineSpacing = ParseLineSpacing(spacing);
        if (lineSpacing > 0.0)
            options->SetLineSpacing(lineSpacing);
    }
}

BOOL CKeyLayoutDlg::FindEnclosingTag(const CString& text, int caret, int* start, int* end)
{
    const int length = text.GetLength();
    caret = std::clamp(caret, 0, length);
    // Left of the caret: the "<" that no ">" before the caret closes; a
    // complete pair met on the way is stepped over.
    int depth = 0, open = -1;
    // In "<A<B>C>" with the caret before the last ">", the ">" at 4 raises depth to 1, the "<" at
    // 2 brings it back to 0 and the "<" at 0 is taken. With the caret right after "B", the "<" at
    // 2 is taken first.
    for (int i = caret - 1; i >= 0 && open < 0; --i) {
        if (text[i] == '>')
            ++depth;
        else if (text[i] == '<' && depth-- == 0)
            open = i;
    }
    if (open < 0)
        return FALSE;
    // The search above leaves depth at -1, hence the reset. In the same example the count returns
    // to 0 at the ">" at 6, giving start 0 and end 7, one past the bracket. A "<" that is not
    // closed gives FALSE, and start and end stay untouched.
    depth = 0;
    for (int i = open; i < length; ++i) {
        if (text[i] == '<') {
            ++depth;
        } else if (text[i] == '>' && --depth == 0) {
            *start = open;
            *end = i + 1;
            return TRUE;
        }
    }
    return FALSE;
}

void CKeyLayoutDlg::ExpandTagAtCaret()
{
    CPrintOptions* options = GetActivePrintSettings();
    if (!options)
        return;
    CNestedWaitCursor wait;
    CString text;
    GetDlgItemText(kTemplateEdit, text);
    DWORD selectionStart = 0;
    // Only the start of the selection is fetched and stands for the caret.
    SendDlgItemMessage(kTemplateEdit, EM_GETSEL, (WPARAM)&selectionStart, 0);
    int start = 0, end = 0;
    if (!FindEnclosingTag(text, (int)selectionStart, &start, &end))
        return;
    // The key is built for the printer's device context. Once it exists, the code has to reach
    // DeletePrinterDC() below, so the checks that can return early come before it.
    HDC printer = CreatePrinterDC();
    if (!printer)
        return;
    CString expansion;
    {
        // The key is built from the dialog's values; the document keeps its own.
        KeptKeyLayout kept(options);
        StoreIntoDocument();
        CKeyBuilder builder;
        builder.Build(CDC::FromHandle(printer), m_template, FALSE,
                      KEY_SECTION_HEADING | KEY_SECTION_STITCHES | KEY_SECTION_INFORMATION, CString(), TRUE);
        BOOL empty = FALSE;
        // The tag goes in with its brackets. The builder is declared after kept, so it is gone
        // before the document's own values return.
        expansion = builder.ExpandKeyTag(text.Mid(start, end - start), &empty);
    }
    DeletePrinterDC(printer);
    // start and end still fit, because the edit has not changed since its text was read. TRUE lets
    // the user undo the replacement.
    SendDlgItemMessage(kTemplateEdit, EM_SETSEL, (WPARAM)start, (LPARAM)end);
    SendDlgItemMessage(kTemplateEdit, EM_REPLACESEL, TRUE, (LPARAM)expansion.GetString());
}

// Leaves out the one-pixel frame that PaintPreview() draws: a 300 by 200 button gives 298 by 198.
// The result is empty if the button is missing.
CRect CKeyLayoutDlg::PreviewInside()
{
    CRect inside(0, 0, 0, 0);
    if (CWnd* button = GetDlgItem(kPreviewButton)) {
        button->GetClientRect(&inside);
        inside.DeflateRect(1, 1);
    }
    return inside;
}

void CKeyLayoutDlg::RefreshPreview()
{
    CPrintOptions* options = GetActivePrintSettings();
    if (!options)
        return;
    CNestedWaitCursor wait;
    // The preview shows the dialog's values; the document keeps its own.
    KeptKeyLayout kept(options);
    StoreIntoDocument();
    m_preview.reset();
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CKeyPreviewScope previewMode;
    int height = 0;
    {
        // The first pass supplies the height, which the bitmap needs before the second pass can
        // draw into it. Apart from the last argument both passes must get the same values, or the
        // height would not fit the drawing.
        COutputDevice device(&screen);
        height = DrawPrintKey(&device, 0, 100000, 0, 3, 1, FALSE);
    }
    const CRect inside = PreviewInside();
    // At least as large as the visible area, so that a short key still fills the preview with
    // white.
    m_previewSize = CSize(std::max<int>(screen.GetDeviceCaps(HORZRES), inside.Width()), std::max<int>(height, inside.Height()));
    m_preview = std::make_unique<CBitmap>();
    m_preview->Attach(::CreateBitmap(m_previewSize.cx, m_previewSize.cy, 1, 32, nullptr));
    // A new memory device context holds just a one by one pixel bitmap, so this one must be
    // selected before the drawing pass.
    CBitmap* old = screen.SelectObject(m_preview.get());
    screen.FillSolidRect(0, 0, m_previewSize.cx, m_previewSize.cy, RGB(255, 255, 255));
    screen.SetBkColor(RGB(255, 255, 255));
    screen.SetBkMode(TRANSPARENT);
    {
        COutputDevice device(&screen);
        DrawPrintKey(&device, 0, 100000, 0, 3, 1, TRUE);
    }
    // A bitmap can be selected into only one device context at a time, and PaintPreview() selects
    // it into its own.
    screen.SelectObject(old);
    // The scroll range is the part that does not fit: a bitmap 900 pixels high in a visible height
    // of 300 gives 0..600, and 600 shows its last rows. A bar with nothing hidden is disabled, and
    // both return to 0.
    const int hiddenDown = std::max(0, (int)m_previewSize.cy - inside.Height());
    const int hiddenAcross = std::max(0, (int)m_previewSize.cx - inside.Width());
    for (auto [bar, hidden] : {std::pair{kPreviewVertical, hiddenDown}, std::pair{kPreviewHorizontal, hiddenAcross}})
        if (HWND scroll = ::GetDlgItem(m_hWnd, bar)) {
            ::EnableWindow(scroll, hidden > 0);
            ::SetScrollRange(scroll, SB_CTL, 0, hidden, FALSE);
            ::SetScrollPos(scroll, SB_CTL, 0, TRUE);
        }
    if (CWnd* button = GetDlgItem(kPreviewButton))
        button->Invalidate();
}

void CKeyLayoutDlg::PaintPreview(const DRAWITEMSTRUCT* item)
{
    // The bitmap is built at the first paint. RefreshPreview() invalidates the button again, but
    // the next paint finds the bitmap and does not rebuild it. Without print settings there is
    // still none, and just the frame is drawn.
    if (!m_preview)
        RefreshPreview();
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    // A sunken frame: black along the left and top, white along the right
    // and bottom.
    dc->FillSolidRect(r.left, r.top, r.right - r.left, 1, RGB(0, 0, 0));
    dc->FillSolidRect(r.left, r.top, 1, r.bottom - r.top, RGB(0, 0, 0));
    dc->FillSolidRect(r.left, r.bottom - 1, r.right - r.left, 1, RGB(255, 255, 255));
    dc->FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, RGB(255, 255, 255));
    if (!m_preview)
        return;
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(m_preview.get());
    // The scroll positions are pixel offsets into the bitmap, so they serve directly as the source
    // corner.
    const int x = ::GetScrollPos(::GetDlgItem(m_hWnd, kPreviewHorizontal), SB_CTL);
    const int y = ::GetScrollPos(::GetDlgItem(m_hWnd, kPreviewVertical), SB_CTL);
    dc->BitBlt(r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2, &source, x, y, SRCCOPY);
    source.SelectObject(old);
}

void CKeyLayoutDlg::Scroll(int bar, int code, int thumb)
{
    HWND scroll = ::GetDlgItem(m_hWnd, bar);
    if (!scroll)
        return;
    int minimum = 0, maximum = 0;
    ::GetScrollRange(scroll, SB_CTL, &minimum, &maximum);
    const CRect inside = PreviewInside();
    // The page size is the visible extent along the direction this bar scrolls.
    const int page = bar == kPreviewVertical ? inside.Height() : inside.Width();
    const int before = ::GetScrollPos(scroll, SB_CTL);
    const int position = ScrolledPosition(code, before, thumb, {kScrollLine, page, minimum, maximum});
    // An unchanged position needs no repaint.
    if (position != before) {
        ::SetScrollPos(scroll, SB_CTL, position, TRUE);
        if (CWnd* button = GetDlgItem(kPreviewButton))
            button->Invalidate();
    }
}

BOOL CKeyLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case kColumnsEdit:
        // Limits the count when the focus leaves; doing so during typing would turn an emptied
        // edit into 1 at once.
        if (code == EN_KILLFOCUS) {
            m_columns = LimitColumns((int)GetDlgItemInt(kColumnsEdit, nullptr, TRUE));
            ShowColumns();
        }
        return TRUE;
    case kRefreshPreview: RefreshPreview(); return TRUE;
    case kExpandTag: ExpandTagAtCaret(); return TRUE;
    case kResetTemplate:
        // RefreshPreview() reads the template from the edit, so the default text must go in first.
        // The document keeps its own template until OK.
        SetDlgItemText(kTemplateEdit, BuildDefaultKeyLayout());
        RefreshPreview();
        return TRUE;
    case kFabricCountDisplay: {
        CFabricCountDisplayDlg display(this);
        display.DoModal();
        return TRUE;
    }
    default: return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
}

BOOL CKeyLayoutDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kColumnsSpin && header->code == UDN_DELTAPOS) {
        // The step starts from the edit's text, not from the spin's position, so a number just
        // typed counts: 4 with a delta of 1 gives 5, while 10 stays 10. ShowColumns() moves the
        // spin, and the nonzero result stops the control from applying the step itself.
        m_columns = LimitColumns((int)GetDlgItemInt(kColumnsEdit, nullptr, TRUE) + ((const NMUPDOWN*)lParam)->iDelta);
        ShowColumns();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CKeyLayoutDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID == kPreviewButton) {
            PaintPreview(item);
            return TRUE;
        }
    }
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        const HWND bar = (HWND)lParam;
        // lParam is null for a window's own scroll bars, which gives id 0. Those messages, and the
        // ones from other controls, go on to the base class.
        const int id = bar ? ::GetDlgCtrlID(bar) : 0;
        if (id == kPreviewVertical || id == kPreviewHorizontal) {
            Scroll(id, LOWORD(wParam), (short)HIWORD(wParam));
            return 0;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CKeyLayoutDlg::OnOK()
{
    CPrintOptions* options = GetActivePrintSettings();
    // Must be read before StoreIntoDocument() overwrites it, or the comparison below would find no
    // change.
    const int columnsBefore = options ? options->GetKeyColumns() : 1;
    StoreIntoDocument();
    if (options) {
        SetActiveDocumentChanged(TRUE);
        // A new column count may overflow again: warn once more.
        if (m_columns != columnsBefore)
            options->SetKeyColumnWarning(TRUE);
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// Fabric Count Display

CFabricCountDisplayDlg::CFabricCountDisplayDlg(CWnd* parent)
    : CHelpDialog(353, parent), m_imperial(GetSettingString(kFabricCountSection, "ImpOutput", " at <N>ct")),
      m_metric(GetSettingString(kFabricCountSection, "MetOutput", " at <N> sts per 10cm")),
      m_imperialUnit(GetSettingInt(kFabricCountSection, "ImpMeasurements", 1)),
      m_metricUnit(GetSettingInt(kFabricCountSection, "MetMeasurements", 2))
{
}

void CFabricCountDisplayDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 1839, m_imperial);
    DDX_Text(dx, 1840, m_metric);
    DDX_CBIndex(dx, 1841, m_imperialUnit);
    DDX_CBIndex(dx, 1843, m_metricUnit);
    DDX_Text(dx, 1842, m_imperialSample);
    DDX_Text(dx, 1845, m_metricSample);
}

void CFabricCountDisplayDlg::UpdateSamples()
{
    CPrintOptions* options = GetActivePrintSettings();
    // The samples use the active design's count, or 10 without print settings.
    const double count = options ? options->GetFabricCountAcross(TRUE) : 10.0;
    m_imperialSample = ExpandNumberPlaceholders(m_imperial, m_imperialUnit, count);
    m_metricSample = ExpandNumberPlaceholders(m_metric, m_metricUnit, count);
}

BOOL CFabricCountDisplayDlg::OnInitDialog()
{
    // An entry's place in the list is the number saved in the settings: 0 per cm, 1 per inch, 2
    // per 10cm. Reordering the units would change what saved settings mean. The lists are filled
    // before the members go to the controls, since a selection needs its entry.
    for (int combo : {1841, 1843})
        for (const char* unit : {"per cm", "per inch", "per 10cm"})
            SendDlgItemMessage(combo, CB_ADDSTRING, 0, (LPARAM)unit);
    UpdateSamples();
    CBaseDialog::OnInitDialog();
    UpdateData(FALSE);
    // Set last, because the change messages from filling the controls arrive while the calls above
    // are still running.
    m_filled = true;
    return TRUE;
}

BOOL CFabricCountDisplayDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Filling the controls changes them too: only the user's changes count.
    if (!m_filled && (code == EN_CHANGE || code == CBN_SELCHANGE))
        return TRUE;
    // All four inputs are read again, whichever one changed. The sample controls written below are
    // not among the ids tested here, so they do not start another round.
    if (((id == 1839 || id == 1840) && code == EN_CHANGE) || ((id == 1841 || id == 1843) && code == CBN_SELCHANGE)) {
        GetDlgItemText(1839, m_imperial);
        GetDlgItemText(1840, m_metric);
        m_imperialUnit = (int)SendDlgItemMessage(1841, CB_GETCURSEL);
        m_metricUnit = (int)SendDlgItemMessage(1843, CB_GETCURSEL);
        UpdateSamples();
        SetDlgItemText(1842, m_imperialSample);
        SetDlgItemText(1845, m_metricSample);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CFabricCountDisplayDlg::OnOK()
{
    UpdateData(TRUE);
    // The samples are not saved, as they follow from the wording, the unit and the design's count.
    WriteSettingString(kFabricCountSection, "ImpOutput", m_imperial);
    WriteSettingString(kFabricCountSection, "MetOutput", m_metric);
    WriteSettingInt(kFabricCountSection, "ImpMeasurements", m_imperialUnit);
    WriteSettingInt(kFabricCountSection, "MetMeasurements", m_metricUnit);
    EndDialog(IDOK);
}

CString FormatFabricCountOutput(double stitchesPerInch)
{
    // The defaults must match those in the dialog's constructor; otherwise, until the settings are
    // first saved, the dialog would show another wording than the one used here.
    if (GetMetric())
        return ExpandNumberPlaceholders(GetSettingString(kFabricCountSection, "MetOutput", " at <N> sts per 10cm"),
                                        GetSettingInt(kFabricCountSection, "MetMeasurements", 2), stitchesPerInch);
    return ExpandNumberPlaceholders(GetSettingString(kFabricCountSection, "ImpOutput", " at <N>ct"),
                                    GetSettingInt(kFabricCountSection, "ImpMeasurements", 1), stitchesPerInch);
}
