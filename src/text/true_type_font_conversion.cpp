/*
 * Turns a range of characters into the glyphs of a stitch font, in two passes over the same range.
 * The first renders each character only to find the largest width and height, which set the font's
 * cell size; the second renders again and stores a glyph, either as stitched or traced into lines.
 * The dialog picks the font, range and mode, then runs the conversion on the document active after
 * a new design is made, and lays the glyphs out.
 */
#include "text/true_type_font_conversion.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "image/backstitch_conversion.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "shell/main_frame.h"
#include "shell/tavel_app.h"
#include "text/stitch_font.h"
#include "text/text_effect.h"
#include "text/true_type_text.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kConvertFontLabel = 1618;
constexpr int kConvertSelectFont = 1153;
// The three mode buttons must keep consecutive numbers, because CheckRadioButton works on the
// range from first to last.
constexpr int kConvertCrossOnly = 1621;
constexpr int kConvertBackstitchOnly = 1622;
constexpr int kConvertMixed = 1623;
constexpr int kConvertOutline = 1625;
constexpr int kConvertRange = 1631;
// Posted to itself on opening, so that the font dialog comes up at once.
constexpr int kConvertOpenFontDialog = 1025;

} // namespace

void ConvertTrueTypeToStitchFont(CTrueTypeTextSettings& settings, CStitchFont* font, int rangeIndex, int mode,
                                 BOOL outline)
{
    // Character 0 ends a string and cannot be rendered, so ranges 1 and 2 start at 1 yet count it
    // as shown: 1 to 127 is 127 glyphs in a font of 128.
    const int first = rangeIndex == 0 ? 32 : 1;
    const int last = rangeIndex == 2 ? 255 : 127;
    const int displayed = rangeIndex == 0 ? 96 : rangeIndex == 1 ? 128 : 256;
    const bool traced = mode == 1 || mode == 2;
    CTextEffect none;
    CDesign scratch;
    auto render = [&](int c) {
        const char text[2] = {(char)c, 0};
        settings.RenderLine(&none, &scratch, text, FALSE, FALSE);
    };
    BeginProgress("Checking Font", last - first + 1);
    // Starting from 1 keeps the cell size above zero even if nothing has any extent.
    int width = 1, height = 1;
    for (int c = first; c <= last; c++) {
        StepProgress(c - first);
        render(c);
        width = std::max(width, scratch.GetWidth());
        height = std::max(height, scratch.GetHeight());
    }
    font->SetCharCount(displayed);
    font->SetBorder(height);
    // The base line is a whole-number fifth: a height of 12 gives 2. Measuring has to finish
    // before the size is multiplied below, or the cells would be eight times too large.
    font->SetCellSize(width, height, height / 5);
    // Lines are traced from a rendering eight times the size, so that they
    // follow the letter's shape more closely than its stitches could.
    if (traced)
        settings.SetPointSize(settings.GetPointSize() * 8);
    EndProgress();
    BeginProgress("Converting Font", last - first + 1);
    for (int c = first; c <= last; c++) {
        StepProgress(c - first);
        render(c);
        auto* glyph = new CStitchFontGlyph;
        if (!traced) {
            glyph->SetChart(&scratch);
        } else {
            const int w = scratch.GetWidth(), h = scratch.GetHeight();
            // The tracer is told the scale of 8 and gets a label for each cell: 2 where the letter
            // has stitches, 1 for background.
            CBackstitchConverter tracer(w, h, 8.0);
            tracer.SetFontMode(TRUE);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                    tracer.SetLabel(x, y, scratch.GetCellAt(x, y)->IsNotAll(0) ? 2 : 1);
            CDesign lines;
            lines.AllocateGrid(std::max(w, 1), std::max(h, 1));
            tracer.ConvertInto(&lines, mode == 2, outline);
            glyph->SetChart(&lines);
        }
        font->SetGlyph(c, glyph);
    }
    EndProgress();
    // Undoes the enlargement on the caller's settings: 10 points became 80 and return to 10. An
    // exit before this would leave them enlarged.
    if (traced)
        settings.SetPointSize(settings.GetPointSize() / 8);
}

CConvertTrueTypeFontDlg::CConvertTrueTypeFontDlg(CWnd* parent) : CHelpDialog(IDD_CONVERT_TRUETYPE_FONT, parent) {}

BOOL CConvertTrueTypeFontDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckRadioButton(kConvertCrossOnly, kConvertMixed, kConvertCrossOnly);
    EnableOutline();
    SendDlgItemMessage(kConvertRange, CB_SETCURSEL, 0, 0);
    ShowFont();
    // Posted rather than called, so that this dialog finishes opening before the modal font dialog
    // starts.
    PostMessage(WM_COMMAND, MAKEWPARAM(kConvertOpenFontDialog, 0), 0);
    return TRUE;
}

// Only mixed stitches have cross stitches to outline; the check keeps its
// state while disabled.
void CConvertTrueTypeFontDlg::EnableOutline()
{
    if (CWnd* control = GetDlgItem(kConvertOutline))
        control->EnableWindow(IsDlgButtonChecked(kConvertMixed) ? TRUE : FALSE);
}

void CConvertTrueTypeFontDlg::ShowFont()
{
    SetDlgItemText(kConvertFontLabel, GetCurrentTrueTypeText().GetDescription());
}

BOOL CConvertTrueTypeFontDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == kConvertSelectFont && HIWORD(wParam) == BN_CLICKED) || id == kConvertOpenFontDialog) {
        // ChooseFont reloads the font from the settings file before it asks, so the label is
        // refreshed even after a cancel.
        GetCurrentTrueTypeText().ChooseFont(GetMainFrame() ? GetMainFrame()->m_hWnd : nullptr);
        ShowFont();
        return TRUE;
    }
    if ((id == kConvertCrossOnly || id == kConvertBackstitchOnly || id == kConvertMixed) &&
        HIWORD(wParam) == BN_CLICKED) {
        CHelpDialog::OnCommand(wParam, lParam);
        EnableOutline();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CConvertTrueTypeFontDlg::OnOK()
{
    // With nothing selected the index is -1, which becomes range 0.
    const int range = std::clamp((int)SendDlgItemMessage(kConvertRange, CB_GETCURSEL, 0, 0), 0, 2);
    const int mode = IsDlgButtonChecked(kConvertMixed) ? 2 : IsDlgButtonChecked(kConvertBackstitchOnly) ? 1 : 0;
    // The check may be set while disabled; mode 0 ignores it.
    const BOOL outline = IsDlgButtonChecked(kConvertOutline) ? TRUE : FALSE;
    // This must come before GetActiveDocument, since the conversion fills the font of whichever
    // document is active afterwards. With none, the dialog just closes.
    NewDesignOfType(4096);
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        CStitchFont& font = document->GetStitchFont();
        ConvertTrueTypeToStitchFont(GetCurrentTrueTypeText(), &font, range, mode, outline);
        // Layout needs all glyphs in place, and the zoom follows it to fit the finished chart.
        font.LayOutGlyphs();
        if (CTavelView* view = GetActiveView())
            view->ZoomToFit();
    }
    EndDialog(IDOK);
}
