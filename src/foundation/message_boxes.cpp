/*
 * Each function here picks a caption, an icon and buttons, then ends in ShowBox, the one place
 * that calls MessageBox. Errors and plain information take the product name as caption. The two
 * questions turn the pressed button into a result, and AskSaveChanges also has the save carried
 * out before it answers.
 */
#include "foundation/message_boxes.h"

#include "platform/base/cstring.h"
#include "platform/windows/message_box.h"
#include "shell/frame_commands.h"
#include "shell/product.h"
#include "shell/startup_window.h"

#include <cstdio>

namespace {

// Counts characters without the terminating null, for which the buffer adds one.
constexpr int kMaxFormattedMessage = 255;

int ShowBox(const char* text, const char* caption, UINT type)
{
    CloseStartupWindow();
    return MessageBox(GetMainWindowHandle(), text ? text : "", caption ? caption : "", type);
}

CString ProductName()
{
    CString name;
    GetProductName(&name);
    return name;
}

} // namespace

void ShowMessageBox(const char* text, const char* caption)
{
    ShowBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void ShowError(const char* text)
{
    ShowMessageBox(text, ProductName());
}

void ShowInformation(const char* text)
{
    ShowInformationBox(text, ProductName());
}

void ShowInformationBox(const char* text, const char* caption)
{
    ShowBox(text, caption, MB_OK | MB_ICONINFORMATION);
}

void ShowErrorMessage(const char* text)
{
    ShowError(text);
}

void ShowErrorForFile(const char* format, const char* fileName)
{
    const char* name = fileName && *fileName ? fileName : "<untitled>";
    // A format with a long path must not overrun: the text is cut instead.
    char text[kMaxFormattedMessage + 1];
    // The format may take one string argument and no more, since the name is all that is passed.
    std::snprintf(text, sizeof text, format ? format : "%s", name);
    ShowError(text);
}

BOOL AskYesNo(const char* caption, const char* text)
{
    // MessageBox returns 0 when it fails, so a box that could not be shown counts as No.
    return ShowBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES ? TRUE : FALSE;
}

int AskSaveChanges(int kind, const char* name, int saveCommand)
{
    const char* textFormat = "Save current changes in font %s?";
    const char* captionFormat = "%s Font";
    if (kind == 1) {
        textFormat = "Save current changes in design %s?";
        captionFormat = "%s Design";
    } else if (kind == 3) {
        textFormat = "Save current changes in template %s?";
        captionFormat = "%s Template";
    }
    CString text;
    text.Format(textFormat, name && *name ? name : "<untitled>");
    CString caption;
    caption.Format(captionFormat, ProductName().GetString());
    int answer = ShowBox(text, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel replaces Yes after a failed save so that the caller does not close a document whose
    // changes are still unsaved.
    if (answer == IDYES && !SendFrameCommand(saveCommand))
        answer = IDCANCEL;
    return answer;
}
