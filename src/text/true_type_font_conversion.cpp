#include "text/true_type_font_conversion.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "shell/help.h"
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
constexpr int kConvertCrossOnly = 1621;
constexpr int kConvertBackstitchOnly = 1622;
constexpr int kConvertMixed = 1623;
constexpr int kConvertOutline = 1625;
constexpr int kConvertRange = 1631;
// Posted to itself on opening, so that the font dialog comes up at once.
constexpr int kConvertOpenFontDialog = 1025;

} // namespace

void ConvertTrueTypeToStitchFont(const CTrueTypeTextSettings& settings, CStitchFont* font, int rangeIndex)
{
    const int first = rangeIndex == 0 ? 32 : 1;
    const int last = rangeIndex == 2 ? 255 : 127;
    const int displayed = rangeIndex == 0 ? 96 : rangeIndex == 1 ? 128 : 256;
    CTextEffect none;
    CDesign scratch;
    auto render = [&](int c) {
        const char text[2] = {(char)c, 0};
        settings.RenderLine(&none, &scratch, text, FALSE, FALSE);
    };
    BeginProgress("Checking Font", last - first + 1);
    int width = 1, height = 1;
    for (int c = first; c <= last; c++) {
        StepProgress(c - first);
        render(c);
        width = std::max(width, scratch.GetWidth());
        height = std::max(height, scratch.GetHeight());
    }
    font->SetCharCount(displayed);
    font->SetBorder(height);
    font->SetCellSize(width, height, height / 5);
    EndProgress();
    BeginProgress("Converting Font", last - first + 1);
    for (int c = first; c <= last; c++) {
        StepProgress(c - first);
        render(c);
        auto* glyph = new CStitchFontGlyph;
        glyph->SetChart(&scratch);
        font->SetGlyph(c, glyph);
    }
    EndProgress();
}

CConvertTrueTypeFontDlg::CConvertTrueTypeFontDlg(CWnd* parent) : CBaseDialog(IDD_CONVERT_TRUETYPE_FONT, parent) {}

BOOL CConvertTrueTypeFontDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckRadioButton(kConvertCrossOnly, kConvertMixed, kConvertCrossOnly);
    // Backstitch needs the stitch tracer of picture conversion, which this
    // program does not have: only cross stitch is offered.
    for (int id : {kConvertBackstitchOnly, kConvertMixed, kConvertOutline})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(FALSE);
    SendDlgItemMessage(kConvertRange, CB_SETCURSEL, 0, 0);
    ShowFont();
    PostMessage(WM_COMMAND, MAKEWPARAM(kConvertOpenFontDialog, 0), 0);
    return TRUE;
}

void CConvertTrueTypeFontDlg::ShowFont()
{
    SetDlgItemText(kConvertFontLabel, GetCurrentTrueTypeText().GetDescription());
}

BOOL CConvertTrueTypeFontDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if ((id == kConvertSelectFont && HIWORD(wParam) == BN_CLICKED) || id == kConvertOpenFontDialog) {
        GetCurrentTrueTypeText().ChooseFont(GetMainFrame() ? GetMainFrame()->m_hWnd : nullptr);
        ShowFont();
        return TRUE;
    }
    if (id == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowContextHelp();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CConvertTrueTypeFontDlg::OnOK()
{
    const int range = std::clamp((int)SendDlgItemMessage(kConvertRange, CB_GETCURSEL, 0, 0), 0, 2);
    NewDesignOfType(4096);
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        CStitchFont& font = document->GetStitchFont();
        ConvertTrueTypeToStitchFont(GetCurrentTrueTypeText(), &font, range);
        font.LayOutGlyphs();
        if (CTavelView* view = GetActiveView())
            view->ZoomToFit();
    }
    EndDialog(IDOK);
}
