/*
 * Runs the colour choice for a CHOOSECOLOR record by way of a ColourDialogRequest. ChooseColor
 * copies the record into the request, builds the caller's template or hook window, and lets
 * RunCommonDialog get the answer from the modal hook or from ShowQtColourDialog. The results then
 * go back into the record.
 */
#include "platform/framework/colour_dialog.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/common_dialog.h"
#include "platform/framework/internal/common_dialog_extra.h"
#include "platform/framework/internal/common_dialog_owner.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"

#include <QColorDialog>

namespace {
QColor QtColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF ColorRefOfQColor(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

bool ShowQtColourDialog(ColourDialogRequest& request, HWND owner, CommonDialogExtra& extra)
{
    // The dialog's custom colours are shared by all its uses, as the
    // caller's array is meant to be kept between them.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QtColour(request.customColours[i]));
    QColorDialog dialog(QtColour(request.initial), DialogOwnerWidget(owner));
    // Our own widgets, so that the program's controls can join them.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The extra controls must join before exec starts and leave before the local dialog is
    // destroyed, since a Qt parent deletes its child widgets.
    extra.Show(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    extra.Release();
    for (int i = 0; i < 16; ++i)
        request.customColours[i] = ColorRefOfQColor(QColorDialog::customColor(i));
    if (accepted)
        request.chosen = ColorRefOfQColor(dialog.selectedColor());
    return accepted;
}
}

BOOL ChooseColor(LPCHOOSECOLOR record)
{
    if (!CheckCommonDialogRecord(record && record->lpCustColors))
        return FALSE;
    ColourDialogRequest request;
    request.record = record;
    request.flags = record->Flags;
    request.fullOpen = (record->Flags & CC_FULLOPEN) != 0;
    // Palette-relative and palette-index marks mean nothing here.
    request.initial = (record->Flags & CC_RGBINIT) ? (record->rgbResult & 0xFFFFFF) : 0;
    for (int i = 0; i < 16; ++i)
        request.customColours[i] = record->lpCustColors[i];
    // A hook that answers IDOK without setting chosen thus gives back the starting colour.
    request.chosen = request.initial;
    CommonDialogExtra extra;
    if (!extra.MakeFromRecord(record->hwndOwner, (record->Flags & CC_ENABLETEMPLATE) != 0, record->lpTemplateName,
                              (record->Flags & CC_ENABLEHOOK) != 0, record->lpfnHook, reinterpret_cast<LPARAM>(record)))
        return FALSE;
    request.extraControls = extra.Window();

    const bool accepted =
        RunCommonDialog(ModalKind::ColourDialog, record->hwndOwner, "Color", record->Flags, request.extraControls, &request,
                        [&] { return ShowQtColourDialog(request, record->hwndOwner, extra); });
    // Copied back before the result is tested, so edits to the custom colours survive a Cancel,
    // while rgbResult changes on acceptance alone.
    for (int i = 0; i < 16; ++i)
        record->lpCustColors[i] = request.customColours[i];
    if (!accepted)
        return FALSE;
    // Keeps the three colour bytes: 0x020000FF is stored as 0x000000FF.
    record->rgbResult = request.chosen & 0xFFFFFF;
    return TRUE;
}
