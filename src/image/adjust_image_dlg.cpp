// The Adjust Image dialog. The two pictures it shows are a screen-sized
// copy of the picture, so that a change is previewed at once whatever the
// picture's size; OK and Apply run the same adjustments on the picture
// itself.
#include "image/adjust_image_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/help_topic_dialog.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "image/image_converter.h"
#include "platform/imaging/imaging_control.h"
#include "platform/imaging/imaging_view.h"
#include "platform/windows/control_messages.h"
#include "foundation/memory.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kAdjustedView = 2316;
constexpr int kOriginalView = 2317;
constexpr int kAutoContrastBox = 2323;
constexpr int kSharpenList = 2318;
constexpr int kDespeckleList = 2325;
constexpr int kTrimBox = 2332;
constexpr int kZoomList = 1838;
constexpr int kFutureBox = 1526;
constexpr int kApplyButton = 2020;
constexpr UINT_PTR kPreviewTimer = 1;

// The seven levels: edit, spin, settings key, the name shown while it runs.
struct LevelControl {
    int edit;
    int spin;
    const char* key;
};
// In the order of the settings keys: red, green, blue, brightness,
// contrast, colour, saturation.
constexpr LevelControl kLevels[7] = {
    {1038, 1044, "red"},      {1039, 1045, "green"},  {1040, 1046, "blue"},      {1010, 1017, "brightness"},
    {1529, 1530, "contrast"}, {1041, 1047, "colour"}, {1011, 1018, "saturation"},
};
constexpr int kZoomPercents[9] = {0, 10, 25, 50, 100, 200, 400, 600, 1000};

// The longest side of the pictures the dialog shows.
constexpr int kPreviewSide = 1024;

// Levels are kept as the text of their edits, such as "50%": atoi stops at the percent sign and
// gives 50. Empty text gives 0, which Adjust takes as no change.
int LevelNumber(const CString& text)
{
    return std::atoi(text.GetString());
}

// Holds the values of the controls and applies them in two places: UpdatePreview runs Adjust on a
// fresh copy of m_original inside m_adjusted, while OnOK and Apply run it on m_source. Edits,
// spins and lists do not redraw at once; they set m_countdown, and the timer in WindowProc updates
// the preview when it reaches 0.
class CAdjustImageDlg : public CHelpTopicDialog {
public:
    CAdjustImageDlg(CWnd* parent, CLead* source, CImageConverter* converter);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CheckLevels();
    void ApplyZoom();
    void UpdatePreview();
    void RunPendingUpdate();
    // The adjustments on a picture; the trim rectangle is the picture's own.
    void Adjust(CLead& picture, int left, int top, int width, int height, BOOL titles);
    void Step(BOOL titles, const char* name);
    void StoreValues(int section) const;
    void ResetValues();

    CLead* m_source;
    CImageConverter* m_converter;
    CImagingView m_adjusted, m_original;
    double m_previewScale = 1.0;
    // Timer ticks of 500 ms until the preview is redrawn; at 0 or below nothing is waiting. A
    // change sets it to 3, so a run of key presses costs one update, 1 to 1.5 seconds after the
    // last of them.
    int m_countdown = 1;
    // In pixels of m_source, not of the smaller preview. A width or height of 0 means that there
    // is no rectangle to trim to.
    int m_trimLeft = 0, m_trimTop = 0, m_trimWidth = 0, m_trimHeight = 0;
    CString m_levels[7];
    int m_despeckle = 0, m_sharpen = 0, m_zoom = 0;
    BOOL m_autoContrast = FALSE, m_trim = FALSE, m_future = FALSE;
    BOOL m_updating = FALSE;
};

CAdjustImageDlg::CAdjustImageDlg(CWnd* parent, CLead* source, CImageConverter* converter)
    : CHelpTopicDialog(447, parent, "Convert Image: Adjust Image:"), m_source(source), m_converter(converter)
{
    CTavelDoc* document = GetActiveDocument();
    CImageConverter* recorded = document ? document->GetConversionSettings() : nullptr;
    // With an import mode other than 0 the controls start from the adjustments recorded in the
    // active document: entries 0 to 6 are the levels, 7 to 9 auto contrast, despeckle and sharpen,
    // 10 to 14 the trim switch and rectangle. Otherwise the import settings fill them and the trim
    // starts switched off.
    if (converter && converter->GetImportMode() != 0 && recorded) {
        for (int i = 0; i < 7; ++i)
            m_levels[i].Format("%d", recorded->GetAdjustment(i));
        m_autoContrast = recorded->GetAdjustment(7) ? TRUE : FALSE;
        m_despeckle = std::clamp(recorded->GetAdjustment(8), 0, 3);
        m_sharpen = std::clamp(recorded->GetAdjustment(9), 0, 3);
        m_trim = recorded->GetAdjustment(10) ? TRUE : FALSE;
        m_trimLeft = recorded->GetAdjustment(11);
        m_trimTop = recorded->GetAdjustment(12);
        m_trimWidth = recorded->GetAdjustment(13);
        m_trimHeight = recorded->GetAdjustment(14);
    } else {
        for (int i = 0; i < 7; ++i)
            m_levels[i] = GetImportString(kLevels[i].key, "0", 0);
        m_autoContrast = GetImportInt("auto_contrast", 0, 0) ? TRUE : FALSE;
        m_despeckle = std::clamp(GetImportInt("remove_noise", 0, 0), 0, 3);
        m_sharpen = std::clamp(GetImportInt("sharpen", 0, 0), 0, 3);
    }
}

// Runs in both directions: UpdateData(TRUE) fills the members from the controls, UpdateData(FALSE)
// writes them back. A member changed in code must be written out before the next read, or the
// control's old value replaces it.
void CAdjustImageDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int i = 0; i < 7; ++i)
        DDX_Text(dx, kLevels[i].edit, m_levels[i]);
    DDX_CBIndex(dx, kDespeckleList, m_despeckle);
    DDX_CBIndex(dx, kSharpenList, m_sharpen);
    DDX_CBIndex(dx, kZoomList, m_zoom);
    DDX_Check(dx, kAutoContrastBox, m_autoContrast);
    DDX_Check(dx, kTrimBox, m_trim);
    DDX_Check(dx, kFutureBox, m_future);
}

BOOL CAdjustImageDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_adjusted.SubclassDlgItem(kAdjustedView, this);
    m_original.SubclassDlgItem(kOriginalView, this);
    // The pictures shown are a copy no larger than a screen.
    m_original.Control().CopyPictureFrom(*m_source);
    const double w = m_source->GetBitmapWidth(), h = m_source->GetBitmapHeight();
    const double longest = std::max(w, h);
    // A picture of 4096 x 2048 gives a scale of 0.25 and a preview of 1024 x 512; one that fits
    // keeps the scale 1.0. The floor of 1 keeps a very thin picture from rounding to a side of 0.
    if (longest > kPreviewSide) {
        m_previewScale = kPreviewSide / longest;
        m_original.Control().Resize(std::max(1, (int)std::lround(w * m_previewScale)),
                                    std::max(1, (int)std::lround(h * m_previewScale)));
    }
    m_adjusted.Control().CopyPictureFrom(m_original.Control());
    // Leaves an update pending, so that the values loaded by the constructor show in the preview
    // before the user touches a control.
    m_countdown = 1;
    for (const LevelControl& level : kLevels)
        SendDlgItemMessage(level.spin, UDM_SETRANGE32, (WPARAM)-100, 100);
    CheckLevels();
    UpdateData(FALSE);
    ApplyZoom();
    SetTimer(kPreviewTimer, 500);
    if (m_trim && m_trimWidth > 0 && m_trimHeight > 0)
        m_adjusted.Control().Trim((int)(m_trimLeft * m_previewScale), (int)(m_trimTop * m_previewScale),
                                  std::max(1, (int)(m_trimWidth * m_previewScale)),
                                  std::max(1, (int)(m_trimHeight * m_previewScale)));
    return TRUE;
}

// Brings each level into -100..100 and rewrites it with a percent sign, so "250" becomes "100%".
// It works on m_levels and the spins; callers follow it with UpdateData(FALSE) to show the text.
void CAdjustImageDlg::CheckLevels()
{
    for (int i = 0; i < 7; ++i) {
        const int value = std::clamp(LevelNumber(m_levels[i]), -100, 100);
        if (m_hWnd)
            SendDlgItemMessage(kLevels[i].spin, UDM_SETPOS32, 0, value);
        m_levels[i].Format("%d%%", value);
    }
}

void CAdjustImageDlg::ApplyZoom()
{
    const int percent = kZoomPercents[std::clamp(m_zoom, 0, 8)];
    m_adjusted.SetZoom(percent);
    m_original.SetZoom(percent);
    SetZoomType(m_zoom);
}

void CAdjustImageDlg::Step(BOOL titles, const char* name)
{
    if (!titles || !m_hWnd)
        return;
    CString title = "Adjust Image - Processing ";
    title += name;
    SetWindowText(title);
}

// Changes the picture in place, each step working on the result of the one before, so the order is
// part of the result. The trim comes first because its rectangle is measured on the whole picture.
// Preview and final picture match because both go through this method.
void CAdjustImageDlg::Adjust(CLead& picture, int left, int top, int width, int height, BOOL titles)
{
    if (m_trim && width > 0 && height > 0) {
        Step(titles, "Trim");
        picture.Trim(left, top, width, height);
    }
    if (m_despeckle > 0) {
        Step(titles, "De-speckle");
        picture.Despeckle(2 * m_despeckle + 1);
    }
    if (m_autoContrast) {
        Step(titles, "Auto Contrast");
        picture.AutoContrast();
    }
    static const char* const kChannelNames[3] = {"Red", "Green", "Blue"};
    for (int channel = 0; channel < 3; ++channel) {
        const int v = LevelNumber(m_levels[channel]);
        if (v == 0)
            continue;
        Step(titles, kChannelNames[channel]);
        // The level becomes a table of 256 entries. At 50, m is 127 and the entries run from 127
        // to 255, lifting dark values most; at -50, m is -127 and they run from 0 to 128. A level
        // of 0 would map each value to itself, hence the skip above.
        const int m = v * 255 / 100;
        for (int b = 0; b < 256; ++b)
            picture.SetChannelTableEntry(b, m < 0 ? (m + 255) * b / 255 : m + (255 - m) * b / 255);
        picture.ApplyChannelTable(channel + 1);
    }
    struct Change {
        int level;
        const char* name;
        int (CLead::*apply)(int);
    };
    static const Change kChanges[4] = {
        {6, "Saturation", &CLead::ChangeSaturation},
        {5, "Colour", &CLead::ChangeHue},
        {4, "Contrast", &CLead::ChangeContrast},
        {3, "Intensity", &CLead::ChangeIntensity},
    };
    // Runs from saturation to brightness, the reverse of the settings order, and passes ten times
    // the level: 50 becomes 500.
    for (const Change& change : kChanges) {
        const int v = LevelNumber(m_levels[change.level]);
        if (v == 0)
            continue;
        Step(titles, change.name);
        (picture.*change.apply)(v * 1000 / 100);
    }
    if (m_sharpen > 0) {
        Step(titles, "Sharpen");
        static const int kSharpen[4] = {0, 900, 950, 980};
        picture.Sharpen(kSharpen[m_sharpen]);
    }
    if (titles && m_hWnd)
        SetWindowText("Adjust Image");
}

// Starts from m_original each time instead of adjusting what is shown, so repeated updates do not
// pile up. It reads the controls itself, which is why a handler need only set the countdown.
void CAdjustImageDlg::UpdatePreview()
{
    m_updating = TRUE;
    UpdateData(TRUE);
    CLead& adjusted = m_adjusted.Control();
    const BOOL hadRegion = adjusted.HasRegion();
    double rl = 0, rt = 0, rw = 0, rh = 0;
    adjusted.GetRegion(&rl, &rt, &rw, &rh);
    adjusted.SetAutoRepaint(FALSE);
    adjusted.CopyPictureFrom(m_original.Control());
    if (hadRegion)
        adjusted.SetRegion(rl, rt, rw, rh);
    CNestedWaitCursor wait;
    // The trim rectangle is kept in the picture's own pixels. Once trimmed
    // the region is gone, so an update without a region keeps the
    // rectangle while Trim is checked: emptied, any change made after
    // trimming would silently undo the trim with the box still checked.
    if (m_trim && hadRegion) {
        // The region was drawn on a preview that may be trimmed already, so its corner is added to
        // the old one. At a scale of 0.25, an old left of 400 and a region starting at 50 give 400
        // + 200 = 600. Width and height come from the new region alone.
        m_trimLeft += (int)std::lround(rl / m_previewScale);
        m_trimTop += (int)std::lround(rt / m_previewScale);
        m_trimWidth = std::max(1, (int)std::lround(rw / m_previewScale));
        m_trimHeight = std::max(1, (int)std::lround(rh / m_previewScale));
        adjusted.RemoveRegion();
    } else if (!m_trim) {
        m_trimLeft = m_trimTop = m_trimWidth = m_trimHeight = 0;
    }
    const int left = (int)std::lround(m_trimLeft * m_previewScale), top = (int)std::lround(m_trimTop * m_previewScale);
    const int width = m_trimWidth > 0 ? std::max(1, (int)std::lround(m_trimWidth * m_previewScale)) : 0;
    const int height = m_trimHeight > 0 ? std::max(1, (int)std::lround(m_trimHeight * m_previewScale)) : 0;
    Adjust(adjusted, left, top, width, height, TRUE);
    adjusted.SetAutoRepaint(TRUE);
    m_adjusted.Refresh();
    m_updating = FALSE;
}

// Carries out a waiting update now instead of on the timer. OK and Apply need this before they
// adjust m_source, since UpdatePreview is where a newly marked region becomes the trim rectangle.
void CAdjustImageDlg::RunPendingUpdate()
{
    if (m_countdown > 0) {
        m_countdown = 0;
        UpdatePreview();
    }
}

void CAdjustImageDlg::StoreValues(int section) const
{
    // Clamped here as well, because an edit that still has the focus may hold text that
    // CheckLevels has not seen.
    for (int i = 0; i < 7; ++i)
        SetImportInt(kLevels[i].key, std::clamp(LevelNumber(m_levels[i]), -100, 100), section);
    SetImportInt("auto_contrast", m_autoContrast ? 1 : 0, section);
    SetImportInt("remove_noise", m_despeckle, section);
    SetImportInt("sharpen", m_sharpen, section);
    SetImportInt("auto_trim", m_trim ? 1 : 0, section);
    SetImportInt("auto_trimx", m_trimLeft, section);
    SetImportInt("auto_trimy", m_trimTop, section);
    SetImportInt("auto_trimw", m_trimWidth, section);
    SetImportInt("auto_trimh", m_trimHeight, section);
}

void CAdjustImageDlg::ResetValues()
{
    for (CString& level : m_levels)
        level = "0%";
    m_trim = m_autoContrast = FALSE;
    m_despeckle = m_sharpen = 0;
    m_trimLeft = m_trimTop = 0;
}

void CAdjustImageDlg::OnOK()
{
    UpdateData(TRUE);
    RunPendingUpdate();
    // The store under 0 is made only with the future box checked, the one under -1 on each OK.
    // Both come after the pending update so that they hold the current trim rectangle.
    if (m_future)
        StoreValues(0);
    StoreValues(-1);
    m_adjusted.Control().RemoveRegion();
    // The picture itself gets what the preview showed.
    Adjust(*m_source, m_trimLeft, m_trimTop, m_trimWidth, m_trimHeight, FALSE);
    KillTimer(kPreviewTimer);
    CBaseDialog::OnOK();
}

BOOL CAdjustImageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    for (const LevelControl& level : kLevels) {
        if (id != level.edit)
            continue;
        if (code == EN_CHANGE)
            m_countdown = 3;
        else if (code == EN_KILLFOCUS) {
            // The text is tidied when the edit is left and not on each key press, where rewriting
            // it would disturb the typing.
            UpdateData(TRUE);
            CheckLevels();
            UpdateData(FALSE);
        }
        return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
    if ((id == kDespeckleList || id == kSharpenList) && code == CBN_SELCHANGE) {
        m_countdown = 3;
        return TRUE;
    }
    if (id == kZoomList && code == CBN_SELCHANGE) {
        UpdateData(TRUE);
        ApplyZoom();
        return TRUE;
    }
    if (id == kAdjustedView && code == IMAGING_VIEW_REGION_MARKED) {
        // A region marked from within UpdatePreview is ignored; otherwise an update could schedule
        // the next one.
        if (!m_updating)
            m_countdown = 3;
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kAutoContrastBox:
            m_countdown = 3;
            return TRUE;
        case kTrimBox: {
            const BOOL wasOn = m_trim;
            UpdateData(TRUE);
            // Copied first, because the update below empties the rectangle once Trim is off.
            const int left = m_trimLeft, top = m_trimTop, width = m_trimWidth, height = m_trimHeight;
            // Set so that RunPendingUpdate acts even when no change is waiting: the box takes
            // effect at once.
            m_countdown = 1;
            RunPendingUpdate();
            // Switched off: the trimmed area is shown marked on the whole
            // picture.
            if (wasOn && !m_trim && width > 0 && height > 0)
                m_adjusted.Control().SetRegion(left * m_previewScale, top * m_previewScale, width * m_previewScale,
                                               height * m_previewScale);
            m_adjusted.Refresh();
            return TRUE;
        }
        // Makes the adjustments permanent without closing: m_source is adjusted, the preview's
        // result becomes the new m_original, and the controls go back to 0. Without that reset the
        // next update would apply the same values a second time.
        case kApplyButton:
            UpdateData(TRUE);
            RunPendingUpdate();
            Adjust(*m_source, m_trimLeft, m_trimTop, m_trimWidth, m_trimHeight, FALSE);
            m_original.Control().CopyPictureFrom(m_adjusted.Control());
            m_original.Control().RemoveRegion();
            m_original.Refresh();
            ResetValues();
            UpdateData(FALSE);
            CheckLevels();
            UpdateData(FALSE);
            return TRUE;
        default:
            break;
        }
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

BOOL CAdjustImageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        for (int i = 0; i < 7; ++i) {
            if ((int)change->hdr.idFrom != kLevels[i].spin)
                continue;
            UpdateData(TRUE);
            // The step is added to the text, not to the spin: "99%" and a step of 5 give "104%",
            // which CheckLevels turns into "100%" before it sets the spin. The result of 1 keeps
            // the spin from also moving by itself.
            m_levels[i].Format("%d%%", LevelNumber(m_levels[i]) + change->iDelta);
            CheckLevels();
            UpdateData(FALSE);
            m_countdown = 3;
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CAdjustImageDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kPreviewTimer) {
        // Counts on below 0 while idle, so that one change leads to one update. Going back from
        // -1000 to -1 keeps a dialog left open from running to the end of int.
        if (--m_countdown == 0)
            UpdatePreview();
        if (m_countdown < -1000)
            m_countdown = -1;
        return 0;
    }
    if (message == WM_DESTROY)
        KillTimer(kPreviewTimer);
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

} // namespace

int RunAdjustImageDialog(CLead* control, CImageConverter* converter)
{
    // Without a picture no dialog opens, and the caller gets the same answer as on Cancel.
    if (!control || !control->HasPicture())
        return IDCANCEL;
    CAdjustImageDlg dialog(AfxGetMainWnd(), control, converter);
    return (int)dialog.DoModal();
}
