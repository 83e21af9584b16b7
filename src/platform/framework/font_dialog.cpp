/*
 * Shows a font dialog built from Qt widgets and carries its answer back into a CHOOSEFONT record.
 * ChooseFont turns the record into a FontDialogRequest, whose answer fields start as copies of the
 * starting font, and RunCommonDialog gets that request together with a call to ShowQtFontDialog.
 * Sizes travel as tenths of a point and are turned into pixel heights at the screen's resolution
 * on the way in and out. The caller's record and LOGFONT are written only after the dialog was
 * accepted.
 */
#include "platform/framework/font_dialog.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/common_dialog.h"
#include "platform/framework/internal/common_dialog_extra.h"
#include "platform/gdi/gdi.h"
#include "platform/framework/internal/common_dialog_owner.h"
#include "platform/gdi/internal/gdi_data.h"
#include "platform/base/internal/qt_text.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <cmath>
#include <cstring>

namespace {
// The screen's resolution: sizes in points become heights in its pixels.
int ScreenDpi()
{
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // 96 dots per inch stands in when there is no screen context or it reports nothing usable, so
    // the divisions by the resolution cannot meet zero.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        DeleteDC(screen);
    return dpi > 0 ? dpi : 96;
}

// Tenths of a point of a logical font on the screen: an em height directly,
// a cell height less its internal leading.
int PointSizeOf(const LOGFONT& font, int dpi)
{
    // A negative height is the em height itself: -13 at 96 dpi gives 13 * 720 / 96 = 97.5, rounded
    // to 98 tenths.
    if (font.lfHeight < 0)
        return (int)std::lround(-font.lfHeight * 720.0 / dpi);
    // Height zero asks for a default size, taken here as ten points.
    if (font.lfHeight == 0)
        return 100;
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HFONT handle = CreateFontIndirect(&font);
    // The cell height serves as the em height if the font cannot be made or measured.
    int em = font.lfHeight;
    if (screen && handle) {
        HGDIOBJ old = SelectObject(screen, handle);
        TEXTMETRIC metrics{};
        if (GetTextMetrics(screen, &metrics))
            em = metrics.tmHeight - metrics.tmInternalLeading;
        // The font must be out of the device context before it is deleted, so the old one goes
        // back first.
        SelectObject(screen, old);
    }
    if (handle)
        DeleteObject(handle);
    if (screen)
        DeleteDC(screen);
    return (int)std::lround(em * 720.0 / dpi);
}

struct BasicColour {
    const char* name;
    COLORREF colour;
};
// The order matters: an entry's index here is also its index in the colour list of the dialog,
// which is how a picked row is turned back into a colour.
const BasicColour kColours[] = {
    {"Black", RGB(0, 0, 0)},        {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},    {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},     {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},        {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},       {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// Builds the dialog, runs it modally and fills the answer fields of the request. On Cancel it
// returns false with those fields untouched. The effect controls exist only with request.effects,
// so their pointers must not be used without that test.
bool ShowQtFontDialog(FontDialogRequest& request, HWND owner, CommonDialogExtra& extra)
{
    QDialog dialog(DialogOwnerWidget(owner));
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* form = new QFormLayout(&dialog);
    auto* face = new QFontComboBox(&dialog);
    // TrueType only: the faces that scale to any size.
    if (request.trueTypeOnly)
        face->setFontFilters(QFontComboBox::ScalableFonts);
    // The family really used for the caller's face name is remembered, so that the end of the
    // function can tell whether the user picked another one.
    const QString initialFamily = gdi::MappedFamily(request.initial.lfFaceName, request.initial.lfPitchAndFamily);
    face->setCurrentFont(QFont(initialFamily));
    auto* size = new QSpinBox(&dialog);
    // The limits count only when both make sense, a minimum above zero and a maximum not below it;
    // otherwise 1 to 999 points is offered.
    const bool limited = (request.flags & CF_LIMITSIZE) && request.record->nSizeMin > 0 &&
                         request.record->nSizeMax >= request.record->nSizeMin;
    size->setRange(limited ? request.record->nSizeMin : 1, limited ? request.record->nSizeMax : 999);
    // Tenths are rounded to whole points, so 98 becomes 103 / 10 = 10. The range has to be set
    // before this, since the spin box holds its value within the range it has.
    size->setValue((request.initialPointSize + 5) / 10);
    auto* bold = new QCheckBox(QStringLiteral("Bold"), &dialog);
    bold->setChecked(request.initial.lfWeight >= 600);
    auto* italic = new QCheckBox(QStringLiteral("Italic"), &dialog);
    italic->setChecked(request.initial.lfItalic != 0);
    form->addRow(QStringLiteral("Font:"), face);
    form->addRow(QStringLiteral("Size:"), size);
    form->addRow(bold);
    form->addRow(italic);
    QCheckBox* underline = nullptr;
    QCheckBox* strikeOut = nullptr;
    QComboBox* colour = nullptr;
    if (request.effects) {
        strikeOut = new QCheckBox(QStringLiteral("Strikeout"), &dialog);
        strikeOut->setChecked(request.initial.lfStrikeOut != 0);
        underline = new QCheckBox(QStringLiteral("Underline"), &dialog);
        underline->setChecked(request.initial.lfUnderline != 0);
        colour = new QComboBox(&dialog);
        for (const BasicColour& basic : kColours) {
            QPixmap swatch(16, 12);
            swatch.fill(QColor(GetRValue(basic.colour), GetGValue(basic.colour), GetBValue(basic.colour)));
            colour->addItem(QIcon(swatch), QString::fromLatin1(basic.name));
            // The top byte of a COLORREF is no part of the colour and is masked off before
            // comparing.
            if (basic.colour == (request.initialColour & 0xFFFFFF))
                colour->setCurrentIndex(colour->count() - 1);
        }
        // A colour outside the sixteen stays as it is unless one is picked.
        if ((request.initialColour & 0xFFFFFF) != kColours[colour->currentIndex()].colour) {
            // Without a match the list still stands on its first entry, Black, and the comparison
            // above notices the difference. This extra row gets index 16, one past the table.
            colour->addItem(QStringLiteral("Custom"));
            colour->setCurrentIndex(colour->count() - 1);
        }
        form->addRow(strikeOut);
        form->addRow(underline);
        form->addRow(QStringLiteral("Color:"), colour);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    extra.Show(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Runs after OK and Cancel alike, while the dialog still exists.
    extra.Release();
    if (!accepted)
        return false;

    // The caller's own face name stays when its face was kept.
    const QString family = face->currentFont().family();
    // An empty starting name is replaced even if the family is unchanged, so that the caller gets
    // a real face name.
    if (family != initialFamily || !request.initial.lfFaceName[0]) {
        const CString name = ToCString(family);
        std::memset(request.chosen.lfFaceName, 0, LF_FACESIZE);
        // Copying one character less than the cleared buffer holds keeps the final zero when a
        // long name is cut.
        std::strncpy(request.chosen.lfFaceName, name.GetString(), LF_FACESIZE - 1);
    }
    request.chosenPointSize = size->value() * 10;
    // Only two weights come back: a starting weight of 500 leaves the box clear and returns as
    // FW_NORMAL.
    request.chosen.lfWeight = bold->isChecked() ? FW_BOLD : FW_NORMAL;
    request.chosen.lfItalic = italic->isChecked();
    if (request.effects) {
        request.chosen.lfUnderline = underline->isChecked();
        request.chosen.lfStrikeOut = strikeOut->isChecked();
        // The "Custom" row lies past the table, so chosenColour keeps the starting colour.
        if (colour->currentIndex() < (int)std::size(kColours))
            request.chosenColour = kColours[colour->currentIndex()].colour;
    }
    return true;
}
}

// Prepares the request, runs the dialog and writes the accepted font back. Any FALSE return leaves
// the caller's LOGFONT as it was.
BOOL ChooseFont(LPCHOOSEFONT record)
{
    if (!CheckCommonDialogRecord(record && record->lpLogFont))
        return FALSE;
    const int dpi = ScreenDpi();
    FontDialogRequest request;
    request.record = record;
    request.flags = record->Flags;
    request.trueTypeOnly = (record->Flags & CF_TTONLY) != 0;
    request.effects = (record->Flags & CF_EFFECTS) != 0;
    if (record->Flags & CF_INITTOLOGFONTSTRUCT) {
        request.initial = *record->lpLogFont;
        // The caller's array may be full without a terminator, and the name is read as a string
        // from here on.
        request.initial.lfFaceName[LF_FACESIZE - 1] = '\0';
        request.initialPointSize = PointSizeOf(request.initial, dpi);
    } else {
        request.initial.lfWeight = FW_NORMAL;
        request.initialPointSize = 100;
    }
    request.initialColour = request.effects ? (record->rgbColors & 0xFFFFFF) : 0;
    // The answer starts as the starting font, so fields the dialog does not set, such as the
    // character set, come back unchanged.
    request.chosen = request.initial;
    request.chosenPointSize = request.initialPointSize;
    request.chosenColour = request.initialColour;
    CommonDialogExtra extra;
    if (!extra.MakeFromRecord(record->hwndOwner, (record->Flags & CF_ENABLETEMPLATE) != 0, record->lpTemplateName,
                              (record->Flags & CF_ENABLEHOOK) != 0, record->lpfnHook, reinterpret_cast<LPARAM>(record)))
        return FALSE;
    request.extraControls = extra.Window();

    const bool accepted =
        RunCommonDialog(ModalKind::FontDialog, record->hwndOwner, "Font", record->Flags, request.extraControls, &request,
                        [&] { return ShowQtFontDialog(request, record->hwndOwner, extra); });
    if (!accepted)
        return FALSE;

    LOGFONT& font = *record->lpLogFont;
    font = request.chosen;
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    // An answer without a usable size falls back to the starting size.
    const int tenths = request.chosenPointSize > 0 ? request.chosenPointSize : request.initialPointSize;
    // The negative sign marks an em height: 100 tenths at 96 dpi give 100 * 96 / 720 = 13.3,
    // stored as -13.
    font.lfHeight = -(LONG)std::lround(tenths * dpi / 720.0);
    // Width zero lets the font mapper choose the width that suits the new height.
    font.lfWidth = 0;
    if (font.lfWeight <= 0)
        font.lfWeight = FW_NORMAL;
    if (!request.effects) {
        font.lfUnderline = 0;
        font.lfStrikeOut = 0;
    }
    record->iPointSize = tenths;
    if (request.effects)
        record->rgbColors = request.chosenColour & 0xFFFFFF;
    // The threshold of 600 is the one that ticks the Bold box. Regular is set only when neither
    // bold nor italic applies, so bold italic gives 0x2300 and a plain font 0x2400.
    record->nFontType = (WORD)(SCREEN_FONTTYPE | (font.lfWeight >= 600 ? BOLD_FONTTYPE : 0) |
                               (font.lfItalic ? ITALIC_FONTTYPE : 0) |
                               (font.lfWeight < 600 && !font.lfItalic ? REGULAR_FONTTYPE : 0));
    return TRUE;
}
