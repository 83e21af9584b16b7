/*
 * Asks how many picture pixels make a backdrop stitch and sets the converter up for it. The edit
 * text, the spin position and the size line all come from one scale member, which Refresh limits
 * and shows again after each spin step. Nothing here writes to the converter until OK, and then
 * only once the typed scale has passed its range check.
 */
#include "image/import_backdrop_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "image/image_converter.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kScaleEdit = 116, kScaleSpin = 2074, kFileSize = 121, kDesignSize = 122, kCurrentBox = 2120;

class CImportImageAsBackdropDlg : public CHelpDialog {
public:
    CImportImageAsBackdropDlg(CImageConverter* converter, CWnd* parent)
        : CHelpDialog(IDD_IMPORT_BACKDROP, parent), m_converter(converter)
    {
        // Finds the smallest whole k that leaves at most 200000 stitches: 1600 x 1200 pixels give
        // 533 x 400 = 213200 at k = 3, so k becomes 4. A stored scale, kept in thousandths, is
        // used only if it is no finer than that: 5000 opens as 5.0, 3000 is replaced by 4.0.
        const long long w = converter->GetSourceWidth(), h = converter->GetSourceHeight();
        long long k = 1;
        while ((w / k) * (h / k) > 200000)
            ++k;
        const int scale = converter->GetImportScale();
        m_scale = scale > 0 && scale >= k * 1000 ? scale / 1000.0 : (double)k;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CBaseDialog::DoDataExchange(dx);
        DDX_Text(dx, kScaleEdit, m_scale);
        // The range check belongs to OK alone; m_validate is off during the other exchanges.
        if (dx->m_bSaveAndValidate && m_validate)
            DDV_MinMaxDouble(dx, m_scale, 1, 1000);
        DDX_Check(dx, kCurrentBox, m_useInCurrentDesign);
    }
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        CString text;
        text.Format("File Size: %d x %d pixels", m_converter->GetSourceWidth(), m_converter->GetSourceHeight());
        SetDlgItemText(kFileSize, text);
        SendDlgItemMessage(kScaleSpin, UDM_SETRANGE32, 10, 1000);
        Refresh();
        UpdateData(FALSE);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const NMUPDOWN* change = (const NMUPDOWN*)lParam;
        if (change && change->hdr.code == UDN_DELTAPOS && (int)change->hdr.idFrom == kScaleSpin) {
            // The step is added to the text in the edit, so a number typed but not yet accepted is
            // the starting point.
            ReadQuietly();
            m_scale += change->iDelta / 10.0;
            Refresh();
            UpdateData(FALSE);
            *result = 0;
            return TRUE;
        }
        return CBaseDialog::OnNotify(wParam, lParam, result);
    }
    void OnOK() override
    {
        m_validate = TRUE;
        const BOOL read = UpdateData(TRUE);
        m_validate = FALSE;
        if (!read)
            return;
        CImageConverter& c = *m_converter;
        c.SetTreatAsGrey(FALSE);
        c.SetDither(FALSE);
        c.SetSelectArea(FALSE);
        c.SetScaleStyle(0);
        c.SetPaletteFile("<Current Design>");
        c.SetConvertToMode(CONVERT_TO_BACKDROP);
        c.SetNumCols(1);
        // Stored in thousandths; the added half rounds to the nearest one instead of cutting off.
        c.SetImportScale((int)(m_scale * 1000 + 0.5));
        CTavelDoc* active = GetActiveDocument();
        c.SetDesignType(active ? active->GetDesignType() : 1);
        c.SetBackdropDestination(m_useInCurrentDesign ? 0 : 1);
        c.SetUseTemplate(FALSE);
        CBaseDialog::OnOK();
    }

private:
    void ReadQuietly()
    {
        char text[64] = {};
        GetDlgItemText(kScaleEdit, text, sizeof text - 1);
        m_scale = std::atof(text);
    }
    void Refresh()
    {
        // The negated test catches NaN too; text that atof reads as 0 also ends up as 1.0.
        if (!(m_scale >= 1.0) || !std::isfinite(m_scale))
            m_scale = 1.0;
        m_scale = std::min(m_scale, 100.0);
        // The spin counts tenths of a pixel per stitch. The size rounds up, so a partial stitch
        // counts as a whole one: 1601 pixels at 4.0 give t = 40 and (16010 + 39) / 40 = 401.
        const int position = (int)(m_scale * 10 + 0.5);
        SendDlgItemMessage(kScaleSpin, UDM_SETPOS32, 0, position);
        const long long t = std::max(position, 1);
        CString text;
        text.Format("Design Size: %lld x %lld stitches", (m_converter->GetSourceWidth() * 10LL + t - 1) / t,
                    (m_converter->GetSourceHeight() * 10LL + t - 1) / t);
        SetDlgItemText(kDesignSize, text);
    }

    CImageConverter* m_converter;
    double m_scale = 1.0;
    int m_useInCurrentDesign = 1;
    BOOL m_validate = FALSE;
};

} // namespace

int RunImportBackdropDialog(CImageConverter* converter)
{
    CImportImageAsBackdropDlg dialog(converter, AfxGetMainWnd());
    return (int)dialog.DoModal();
}
