// The Stitch Display dialogs: how the view draws stitches, backstitches and
// the palette's colour buttons, and which fabric it shows under the chart
// (159; 4515 for long-stitch designs).
#include "view/display_dialogs.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "foundation/dialog_helpers.h"
#include "palette/palette_bar.h"
#include "platform/windows/control_messages.h"
#include "view/cell_painter.h"
#include "view/fabric_types.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

constexpr int kDesignDisplay = 101;
constexpr int kPaletteDisplay = 102;
constexpr int kBackstitchDisplay = 103;
constexpr int kFabricLabel = 2822;
constexpr int kFabric = 1254;

constexpr int kCrossStitch = 1;
constexpr int kNeedlepoint = 16;
constexpr int kCrochet = 64;
constexpr int kLongStitch = 0x40000;

bool HasStrokes(int type)
{
    return type == kCrossStitch || type == kNeedlepoint;
}

// A display style as its place in the lists of a design type, and back:
// only cross stitch and needlepoint offer "Strokes" (style 3), and crochet
// has no first entry.
int StyleToPosition(int style, int type)
{
    // Where strokes are not offered, styles 4 to 6 drop by one to close the gap, so style 4 is
    // position 3. Crochet drops one more, which makes style 4 position 2. Style 0 would become -1
    // there, so the result is held at 0.
    int position = style;
    if (!HasStrokes(type) && position > 2)
        --position;
    if (type == kCrochet)
        --position;
    return std::max(position, 0);
}

int PositionToStyle(int position, int type)
{
    // Undoes StyleToPosition in reverse order, since the gap test needs places counted with the
    // first entry. Crochet position 2 becomes 3, passes the test and ends as style 4; with the
    // steps swapped it would stop at 3, a style crochet does not have.
    if (type == kCrochet)
        ++position;
    if (!HasStrokes(type) && position > 2)
        ++position;
    return position;
}

class CStitchDisplayDlg : public CHelpDialog {
public:
    // IsLongStitch is static because it picks the template while the base class is still being
    // constructed.
    CStitchDisplayDlg(CTavelView* view, CWnd* parent) : CHelpDialog(IsLongStitch() ? 4515 : 159, parent), m_view(view)
    {
    }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    static bool IsLongStitch()
    {
        CTavelDoc* document = GetActiveDocument();
        return document && document->GetDesignType() == kLongStitch;
    }
    int Selection(int combo) const { return (int)SendDlgItemMessage(combo, CB_GETCURSEL); }
    void Select(int combo, int position) { SendDlgItemMessage(combo, CB_SETCURSEL, (WPARAM)position); }
    void AddString(int combo, const char* text) { SendDlgItemMessage(combo, CB_ADDSTRING, 0, (LPARAM)text); }
    void FillStyles(int combo, const char* first);

    // May be null; OnOK then applies the palette style alone.
    CTavelView* m_view;
    // Read once in OnInitDialog, so that filling the lists and reading them back in OnOK use the
    // same positions.
    int m_type = 0;
};

// StyleToPosition and PositionToStyle count on this order: with all seven entries present, an
// entry's place is its style number.
void CStitchDisplayDlg::FillStyles(int combo, const char* first)
{
    if (m_type != kCrochet)
        AddString(combo, first);
    AddString(combo, "Blocks");
    AddString(combo, "Colour Symbols");
    if (HasStrokes(m_type))
        AddString(combo, "Strokes");
    AddString(combo, "Black/White Symbols");
    AddString(combo, "Blocks With Symbols");
    AddString(combo, "Blocks With B/W Symbols");
}

BOOL CStitchDisplayDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    m_type = document ? document->GetDesignType() : kCrossStitch;
    // Added in code order from 0, because OnOK takes the list position as the fabric type.
    for (int type = 0; type < GetFabricTypeCount(); ++type)
        AddString(kFabric, GetFabricTypeName(type));
    Select(kFabric, m_view ? m_view->GetFabricType() : GetNoFabricType());
    // Long stitch has three entries of its own, whose positions are styles 0 to 2; a higher style
    // is shown as the last one. The backstitch and palette lists stay empty, so OnCommand and OnOK
    // pass them over for this type.
    if (m_type == kLongStitch) {
        AddString(kDesignDisplay, "Stitches");
        AddString(kDesignDisplay, "Blocks");
        AddString(kDesignDisplay, "Black/White Symbols");
        Select(kDesignDisplay, m_view ? std::min(m_view->GetDisplayType(), 2) : 0);
        return TRUE;
    }
    FillStyles(kDesignDisplay, m_type == kCrossStitch ? "Crosses" : "Stitches");
    FillStyles(kBackstitchDisplay, "Stitches");
    FillStyles(kPaletteDisplay, m_type == kCrossStitch ? "Crosses" : "Stitches");
    if (m_view) {
        Select(kDesignDisplay, StyleToPosition(m_view->GetDisplayType(), m_type));
        Select(kBackstitchDisplay, StyleToPosition(m_view->GetBackstitchDisplayType(), m_type));
    }
    Select(kPaletteDisplay, StyleToPosition(GetPaletteDisplayType(), m_type));
    if (document && !document->AllowsStitchStyleChoice()) {
        // Only the difference between the two tops is used, so screen coordinates will do; both
        // are read before any control is hidden.
        CRect design, fabric;
        GetDlgItem(kDesignDisplay)->GetWindowRect(&design);
        GetDlgItem(kFabric)->GetWindowRect(&fabric);
        HideControlAndCloseGap(this, kFabricLabel, 0);
        HideControlAndCloseGap(this, kFabric, fabric.top - design.top);
    }
    return TRUE;
}

BOOL CStitchDisplayDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the two branches can set each other's lists without
    // setting each other off.
    if (code == CBN_SELCHANGE && id == kDesignDisplay) {
        // The backstitches follow the stitches, and any style but the
        // first shows no fabric.
        const int position = Selection(kDesignDisplay);
        if (m_type != kLongStitch)
            Select(kBackstitchDisplay, position);
        if (position != 0)
            Select(kFabric, GetNoFabricType());
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kFabric) {
        if (Selection(kFabric) != GetNoFabricType()) {
            Select(kDesignDisplay, 0);
            if (m_type != kLongStitch)
                Select(kBackstitchDisplay, 0);
        }
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CStitchDisplayDlg::OnOK()
{
    bool changed = false;
    if (m_view) {
        // A list without a selection answers CB_ERR, which is -1 and counts here as its first
        // entry.
        const int fabric = std::max(Selection(kFabric), 0);
        int design = 0, backstitch = 0;
        if (m_type == kLongStitch) {
            design = backstitch = std::max(Selection(kDesignDisplay), 0);
        } else {
            design = PositionToStyle(std::max(Selection(kDesignDisplay), 0), m_type);
            backstitch = PositionToStyle(std::max(Selection(kBackstitchDisplay), 0), m_type);
        }
        // Compared before the setters run, because they overwrite the values compared with.
        changed = fabric != m_view->GetFabricType() || design != m_view->GetDisplayType() ||
                  backstitch != m_view->GetBackstitchDisplayType();
        // The fabric goes first: a style other than 0 set afterwards takes it away again, so the
        // style wins when the two disagree.
        m_view->SetFabricType(fabric);
        m_view->SetDisplayType(design);
        m_view->SetBackstitchDisplayType(backstitch);
    }
    // Long-stitch palettes always show blocks.
    const int palette =
        m_type == kLongStitch ? 1 : PositionToStyle(std::max(Selection(kPaletteDisplay), 0), m_type);
    if (palette != GetPaletteDisplayType()) {
        SetPaletteDisplayType(palette);
        RedrawPaletteBar();
    }
    if (changed)
        RequestViewRedraw();
    CBaseDialog::OnOK();
}

} // namespace

BOOL RunStitchDisplayDialog(CTavelView* view, CWnd* parent)
{
    // TRUE means that OK was pressed, whether or not anything changed.
    CStitchDisplayDlg dialog(view, parent);
    return dialog.DoModal() == IDOK;
}
