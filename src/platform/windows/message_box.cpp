#include "platform/windows/message_box.h"
#include "platform/windows/message_box_text.h"

#include "platform/framework/application_runtime.h"
#include "platform/base/cstring.h"
#include "platform/base/internal/qt_text.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/windows/internal/window_text.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/keyboard_state.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <string>

namespace {
std::string& AfxCaption()
{
    static std::string caption = "tavel";
    return caption;
}

QMessageBox::StandardButton QtButton(int result)
{
    switch (result) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The window manager writes the caption in the title bar beside the
// window's icon and buttons, in a title font of its own that is commonly
// larger than the dialogs' font; a short text would make the box too narrow
// for it and the caption would be cut ("Backu...Files"). The box is made at
// least as wide as the caption in a bold font half as large again as the
// box's, or of 12 points when that is larger, plus room for six title-bar
// buttons (icon, menu, shade, minimise, maximise, close).
void FitCaption(QMessageBox& box, const QString& caption)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || caption.isEmpty())
        return;
    QFont title = box.font();
    title.setBold(true);
    if (title.pointSizeF() > 0)
        title.setPointSizeF(std::max(title.pointSizeF() * 1.5, 12.0));
    else
        title.setPixelSize(std::max(title.pixelSize() * 3 / 2, 16));
    const QFontMetrics metrics(title);
    const int width = metrics.horizontalAdvance(caption) + 6 * GetSystemMetrics(SM_CYCAPTION);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The box of the request, parented and with its buttons, not yet shown.
void BuildQtMessageBox(QMessageBox& box, const ModalRequest& request)
{
    box.setIcon(QtIcon(request.style));
    box.setWindowTitle(ShownTextFromAnsi(request.caption));
    // Texts such as "<untitled>" must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(MessageBoxShownText(request.text.c_str())));
    const int defaultResult = MessageBoxDefaultResult(request.style);
    const int cancelResult = MessageBoxCancelResult(request.style);
    for (int result : MessageBoxButtons(request.style)) {
        QPushButton* button = box.addButton(QtButton(result));
        button->setProperty("tavelResult", result);
        if (result == defaultResult)
            box.setDefaultButton(button);
        if (result == cancelResult)
            box.setEscapeButton(button);
    }
    FitCaption(box, box.windowTitle());
}

int ShowQtMessageBox(const ModalRequest& request)
{
    EnsurePlatformStarted();
    // The box belongs to its owner's window, or without one (or with the
    // owner hidden) to the dialog or window the user is working in: it
    // stands in front of it and centres on it, and closing it hands the
    // keyboard back there rather than to the main window behind an open
    // dialog.
    QMessageBox box(ShownWindowWidgetFor(request.owner));
    BuildQtMessageBox(box, request);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return MessageBoxCancelResult(request.style);
    return clicked->property("tavelResult").toInt();
}
}

SIZE MessageBoxWindowSize(LPCSTR text, LPCSTR caption, UINT type)
{
    EnsurePlatformStarted();
    if (!PlatformIsStarted())
        return SIZE{0, 0};
    ModalRequest request;
    request.text = text ? text : "";
    request.caption = caption ? caption : "Error";
    request.style = type;
    QMessageBox box;
    BuildQtMessageBox(box, request);
    // The box settles its size as it is shown.
    box.show();
    const SIZE size{box.width(), box.height()};
    box.hide();
    return size;
}

std::string MessageBoxShownText(LPCSTR text)
{
    // Paths read as the system writes them.
    QString shown = ToQString(DisplayFormOfPaths(text ? text : "").c_str());
    // A word joiner after the colon of a drive letter ("X:\" or "X:/")
    // keeps the drive with its folders.
    for (qsizetype i = shown.size() - 2; i >= 1; --i) {
        const bool driveLetter = shown[i - 1].isLetter() && (i == 1 || !shown[i - 2].isLetterOrNumber());
        if (shown[i] == QLatin1Char(':') && driveLetter &&
            (shown[i + 1] == QLatin1Char('\\') || shown[i + 1] == QLatin1Char('/')))
            shown.insert(i + 1, QChar(0x2060));
    }
    return shown.toStdString();
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.owner = owner;
    request.text = text ? text : "";
    request.caption = caption ? caption : "Error";
    request.style = type;
    if (PlatformIsStarted())
        request.window = WindowFromWidget(ShownWindowWidgetFor(owner));
    if (std::optional<INT_PTR> answer = AskModalHook(request))
        return (int)*answer;
    // Without the toolkit there is nobody to ask.
    if (!PlatformIsStarted())
        return MessageBoxCancelResult(type);
    return ShowQtMessageBox(request);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT /*helpId*/)
{
    // The main window becomes the owner once windows exist (see
    // ShowQtMessageBox).
    return MessageBox(nullptr, text, AfxCaption().c_str(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}

void SetAfxMessageBoxCaption(LPCSTR caption)
{
    AfxCaption() = caption ? caption : "";
}

const char* GetAfxMessageBoxCaption()
{
    return AfxCaption().c_str();
}

BOOL MessageBeep(UINT /*type*/)
{
    EnsurePlatformStarted();
    if (PlatformIsStarted())
        QApplication::beep();
    return TRUE;
}

std::vector<int> MessageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    }
    return {IDOK};
}

int MessageBoxDefaultResult(UINT type)
{
    const std::vector<int> buttons = MessageBoxButtons(type);
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

int MessageBoxCancelResult(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    }
    return IDOK;
}
