/*
 * Runs the Windows open and save dialogs on a QFileDialog and answers through the caller's
 * OPENFILENAME record. RunFileDialog turns the record into a FileDialogRequest, creates the
 * caller's extra controls, and then lets the modal hook or the Qt dialog fill in the chosen paths
 * and filter. A save then completes the extension and settles the overwrite question before
 * WriteAnswer packs the result into the caller's buffers. The extra controls find their record
 * through a static map keyed by window, so that record has to outlive them. The functions that
 * take a ready FileDialogRequest build the same dialog to report how its filters and columns come
 * out.
 */
#include "platform/framework/file_dialog.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/common_dialog.h"
#include "platform/framework/internal/common_dialog_extra.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/base/files.h"
#include "platform/framework/internal/common_dialog_owner.h"
#include "platform/base/internal/qt_text.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/windows/window.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QThread>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QLayout>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace {
// The separator itself is dropped: "C:\a.txt" gives "C:", which is why WholeFolder and WriteAnswer
// put the backslash back on a two-character folder. A bare name gives an empty string.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Accepts both kinds of slash. A path without one is returned whole, and one ending in a slash
// gives an empty name.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CurrentFolder()
{
    char buffer[MAX_PATH] = {};
    return GetCurrentDirectory(MAX_PATH, buffer) ? buffer : "";
}

// The folder part of a path relative to the current folder made whole.
std::string WholeFolder(const std::string& folder)
{
    if (folder.empty())
        return CurrentFolder();
    // A bare drive such as "C:" would mean that drive's current folder, so it becomes "C:\".
    if (folder.size() >= 2 && folder[1] == ':')
        return folder.size() == 2 ? folder + "\\" : folder;
    // A rooted path without a drive is placed on C:, so "\docs" becomes "C:\docs".
    if (folder[0] == '\\' || folder[0] == '/')
        return "C:" + folder;
    std::string current = CurrentFolder();
    // A current folder that is a drive root already ends in a backslash. With "C:\work" current,
    // "docs" becomes "C:\work\docs".
    if (!current.empty() && current.back() != '\\')
        current += '\\';
    return current + folder;
}

// The hooks of the extra controls, by their window: the controls' dialog
// procedure runs the caller's hook.
std::map<HWND, const OPENFILENAME*>& ExtraControlRecords()
{
    // The map holds the caller's pointers without owning the records. That works because
    // RunFileDialog destroys the host window, and the controls with it, before it returns to the
    // caller.
    static std::map<HWND, const OPENFILENAME*> records;
    return records;
}

// The record arrives as the creation parameter of CreateDialogParam and is remembered at
// WM_INITDIALOG. Messages that come before it find no entry and get the default handling.
INT_PTR ExtraControlsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& records = ExtraControlRecords();
    if (message == WM_INITDIALOG)
        records[hwnd] = reinterpret_cast<const OPENFILENAME*>(lParam);
    auto it = records.find(hwnd);
    if (it == records.end())
        return FALSE;
    const OPENFILENAME* record = it->second;
    // The entry goes with the window's last message, since the handle may later be reused for
    // another window. The record pointer was copied out first, so the hook still receives this
    // message.
    if (message == WM_NCDESTROY)
        records.erase(it);
    if (!(record->Flags & OFN_ENABLEHOOK) || !record->lpfnHook)
        return FALSE;
    return (INT_PTR)record->lpfnHook(hwnd, message, wParam, lParam);
}

// The window of the caller's extra template, inside a hidden window that
// stands for the file dialog (its parent, as the hook expects); null when
// none was asked for. FALSE when the template is missing.
bool MakeExtraControls(const OPENFILENAME* record, HWND* host, HWND* controls)
{
    *host = *controls = nullptr;
    // Success with both handles null means that no extra controls were asked for; the caller tells
    // this apart from a failure by the return value.
    if (!(record->Flags & OFN_ENABLETEMPLATE) || !record->lpTemplateName)
        return true;
    // Templates given by number can be looked up before any window is made. One given by name goes
    // on to CreateDialogParam, whose failure is handled below.
    if (IS_INTRESOURCE(record->lpTemplateName) &&
        !FindDialogTemplate((int)(UINT_PTR)record->lpTemplateName))
        return false;
    *host = CreateWindowEx(0, "TavelWnd", "", WS_POPUP, 0, 0, 1, 1, record->hwndOwner, nullptr, nullptr, nullptr);
    if (!*host)
        return false;
    *controls = CreateDialogParam(record->hInstance, record->lpTemplateName, *host, ExtraControlsProc,
                                  reinterpret_cast<LPARAM>(record));
    if (!*controls) {
        // On failure nothing is handed back to the caller, so the host has to be destroyed here.
        DestroyWindow(*host);
        *host = nullptr;
        return false;
    }
    RECT area{};
    GetWindowRect(*controls, &area);
    // The host was created 1 by 1 and takes the size of the controls, so that they are not clipped
    // when its widget is placed in the Qt dialog.
    MoveWindow(*host, 0, 0, area.right - area.left, area.bottom - area.top, FALSE);
    ShowWindow(*controls, SW_SHOW);
    return true;
}

// Windows file names ignore case: each pattern also in upper and lower case.
QString QtFilterOf(const FileDialogFilter& filter)
{
    // The pattern as written stays first and repeated forms are left out: "*.txt" gives "*.txt
    // *.TXT", while "*.Txt" gives all three forms.
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) {
        const QString text = ToQString(pattern.c_str());
        for (const QString& form : {text, text.toLower(), text.toUpper()})
            if (!patterns.contains(form))
                patterns << form;
    }
    return ToQString(filter.label.c_str()) + " (" + patterns.join(' ') + ")";
}

QString NativeOf(const std::string& windowsPath)
{
    return QString::fromStdString(ResolveWindowsPath(windowsPath.c_str()));
}

// Everything of the dialog but the program's extra controls; the filters
// in the order given.
QStringList ConfigureQtFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    // Our own widgets, so that the program's extra controls can join them
    // and the overwrite question is asked as the program asks it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The list shows each filter's label as the program wrote it (which
    // names its patterns itself, "All Files (*.*)"); the patterns the
    // toolkit matches with stay out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt would ask about the name as typed; RunFileDialog has to ask after the extension has been
    // added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Multiple selection is tested before OFN_FILEMUSTEXIST, so it accepts existing files whether
    // or not that flag is set. A save has to allow names that do not exist yet.
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.flags & OFN_ALLOWMULTISELECT)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileDialogFilter& filter : request.filters)
        filters << QtFilterOf(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1, so 2 selects filters[1]. One outside the list falls back to the
        // first filter.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    const QString folder = NativeOf(request.initialFolder);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!request.initialName.empty())
        dialog.selectFile(ToQString(request.initialName.c_str()));
    // The detail view's size, type and date columns take the width of
    // what they show, whole; the name column has the rest.
    if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = details->header();
        // A stretched last section would compete with the name column for the spare width.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for all sections, which would otherwise set column 0 back to
        // fitting its contents.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    return filters;
}

// The filter pair chosen in the list, from 1; 0 when none. The list shows
// each filter without its patterns, and the toolkit may answer the text
// shown rather than the filter given: the list's position tells.
int ChosenFilterIndex(const QFileDialog& dialog, const QStringList& filters)
{
    // The position in the list is the filter pair's number less one, so the order made by
    // ConfigureQtFileDialog must be kept. If two filters have identical text, the first one's
    // number is returned.
    const int given = (int)filters.indexOf(dialog.selectedNameFilter());
    if (given >= 0)
        return given + 1;
    if (const auto* list = dialog.findChild<QComboBox*>("fileTypeCombo"))
        if (list->currentIndex() >= 0 && list->currentIndex() < (int)filters.size())
            return list->currentIndex() + 1;
    return 0;
}

// Fills request.chosen and request.chosenFilterIndex when the user accepts; a cancelled dialog
// leaves both as they were and returns false.
bool ShowQtFileDialog(FileDialogRequest& request, HWND owner)
{
    QFileDialog dialog(DialogOwnerWidget(owner), ToQString(request.title.c_str()));
    const QStringList filters = ConfigureQtFileDialog(dialog, request);
    HWND host = request.extraControls ? GetParent(request.extraControls) : nullptr;
    // The dialog runs its own event loop, during which the host window may be destroyed. The
    // QPointer then turns null and the steps after exec are skipped.
    QPointer<QWidget> hostWidget = host ? host->widget.data() : nullptr;
    if (hostWidget) {
        hostWidget->setParent(&dialog, Qt::Widget);
        if (QLayout* layout = dialog.layout())
            layout->addWidget(hostWidget);
        hostWidget->show();
    }
    const int result = dialog.exec();
    if (hostWidget) {
        hostWidget->hide();
        // A Qt parent deletes its children, so the host's widget must leave the dialog before the
        // dialog goes out of scope. RunFileDialog still owns the host and may show it again in
        // another round.
        hostWidget->setParent(nullptr);
    }
    if (result != QDialog::Accepted)
        return false;
    for (const QString& file : dialog.selectedFiles())
        request.chosen.push_back(WindowsPathFromNative(file.toStdString()));
    request.chosenFilterIndex = ChosenFilterIndex(dialog, filters);
    return !request.chosen.empty();
}

// A folder in lpstrFile wins over lpstrInitialDir, and the current folder comes last. With
// "docs\a.txt" in the buffer and "C:\work" current, the dialog starts in "C:\work\docs" with the
// name "a.txt".
FileDialogRequest RequestOf(const OPENFILENAME* record, bool save)
{
    FileDialogRequest request;
    request.record = record;
    request.save = save;
    request.flags = record->Flags;
    request.title = record->lpstrTitle && *record->lpstrTitle ? record->lpstrTitle : (save ? "Save As" : "Open");
    request.filters = ParseFileDialogFilters(record->lpstrFilter);
    // Zero and numbers past the last filter both become 1, the first filter.
    request.filterIndex = record->nFilterIndex ? (int)record->nFilterIndex : 1;
    if (request.filterIndex > (int)request.filters.size())
        request.filterIndex = 1;
    request.defaultExtension = record->lpstrDefExt ? record->lpstrDefExt : "";
    std::string file;
    // The length is bounded by nMaxFile because the caller's buffer need not hold a terminator.
    if (record->lpstrFile && record->nMaxFile)
        file.assign(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile));
    const std::string folder = FolderOf(file);
    request.initialName = FileNameOf(file);
    if (!folder.empty())
        request.initialFolder = WholeFolder(folder);
    else if (record->lpstrInitialDir && *record->lpstrInitialDir)
        request.initialFolder = WholeFolder(record->lpstrInitialDir);
    else
        request.initialFolder = CurrentFolder();
    return request;
}

// The extension a save gives a name typed without one: that of the file
// type chosen in the list (its first pattern, when it names one
// extension, in lower case as the default extensions are), else the
// default extension; none when the caller gave no default extension at
// all.
std::string SaveExtension(const OPENFILENAME* record, const FileDialogRequest& request)
{
    // Null and empty differ here: with an empty default extension, the chosen filter's extension
    // is still used.
    if (!record->lpstrDefExt)
        return {};
    const int index = request.chosenFilterIndex;
    // The index may come from the modal hook, so its range is checked before it is used. A filter
    // can also have no patterns at all.
    if (index > 0 && index <= (int)request.filters.size() && !request.filters[index - 1].patterns.empty()) {
        const std::string& pattern = request.filters[index - 1].patterns.front();
        // "*.TXT" yields "txt". "*.*" has a wildcard after the first two characters and "*.tar.gz"
        // a second dot, so both fall through to the default extension.
        if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
            pattern.find_first_of("*?.;", 2) == std::string::npos) {
            std::string extension = pattern.substr(2);
            // tolower is undefined for negative values, which a plain char above 127 can have;
            // hence the cast.
            for (char& c : extension)
                c = (char)std::tolower((unsigned char)c);
            return extension;
        }
    }
    return request.defaultExtension;
}

// Asks for attributes rather than opening the file, so a folder of that name counts as existing
// too.
bool FileExists(const std::string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Any answer but Yes counts as a refusal.
bool AgreesToReplace(const OPENFILENAME* record, const FileDialogRequest& request, const std::string& path)
{
    const std::string text = FileNameOf(path) + " already exists.\nDo you want to replace it?";
    return MessageBox(record->hwndOwner, text.c_str(), request.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// Writes the answer into the record; FALSE when the buffer is too small.
bool WriteAnswer(OPENFILENAME* record, const FileDialogRequest& request)
{
    // Needs at least one chosen path; RunFileDialog returns before this point when there is none.
    std::string folder = FolderOf(request.chosen.front());
    std::string text;
    size_t nameOffset;
    const bool several = (record->Flags & OFN_ALLOWMULTISELECT) && request.chosen.size() > 1;
    // Several files are written as the folder, then each name, each ended by a null, with one more
    // null at the end. "a.txt" and "b.txt" in "C:\docs" take 8 + 6 + 6 + 1 = 21 bytes, with the
    // first name at offset 8. The folder is taken from the first path and stands for all of them.
    if (several) {
        if (folder.size() == 2)
            folder += '\\';
        text = folder;
        text += '\0';
        nameOffset = text.size();
        for (const std::string& path : request.chosen) {
            text += FileNameOf(path);
            text += '\0';
        }
    } else {
        text = request.chosen.front();
        // Worked out before any terminator is added, which would shift it: "C:\docs\a.txt" has 13
        // characters and its name 5, so the offset is 8.
        nameOffset = text.size() - FileNameOf(text).size();
        // Callers of a multiple selection read on to the empty name.
        if (record->Flags & OFN_ALLOWMULTISELECT)
            text += '\0';
    }
    text += '\0';
    // The size includes the terminators, so a text that exactly fills the buffer is accepted.
    if (!record->lpstrFile || text.size() > record->nMaxFile) {
        if (record->lpstrFile && record->nMaxFile >= 2) {
            // The first two bytes of the buffer receive the size needed, capped at 65535, so that
            // the caller can retry with a larger one. The other fields of the record stay
            // untouched.
            const WORD needed = (WORD)std::min<size_t>(text.size(), 0xFFFF);
            std::memcpy(record->lpstrFile, &needed, sizeof needed);
        }
        SetCommDlgExtendedError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    // Copied by size because a multiple selection has nulls inside the text, where a string copy
    // would stop.
    std::memcpy(record->lpstrFile, text.data(), text.size());
    record->nFileOffset = (WORD)std::min<size_t>(nameOffset, 0xFFFF);
    // Going through c_str() cuts the text at its first null, so the added terminators do not end
    // up in the name.
    const std::string first = several ? FileNameOf(request.chosen.front()) : FileNameOf(text.c_str());
    const size_t dot = first.find_last_of('.');
    // Offset of the character after the last dot: for "C:\docs\a.txt" it is 8 + 1 + 1 = 10. A name
    // without a dot gives 0.
    record->nFileExtension = dot == std::string::npos ? 0 : (WORD)std::min<size_t>(nameOffset + dot + 1, 0xFFFF);
    if (record->lpstrFileTitle && record->nMaxFileTitle) {
        // A title too long for its buffer is cut without an error; strncpy may leave no
        // terminator, so the next line writes one.
        std::strncpy(record->lpstrFileTitle, first.c_str(), record->nMaxFileTitle - 1);
        record->lpstrFileTitle[record->nMaxFileTitle - 1] = '\0';
    }
    // With no known choice, the caller's own index is left in place.
    if (request.chosenFilterIndex > 0)
        record->nFilterIndex = (DWORD)request.chosenFilterIndex;
    return true;
}

// Shared by both public calls. A cancel returns FALSE without setting an extended error here,
// while a missing template and a short buffer each set one.
BOOL RunFileDialog(LPOPENFILENAME record, bool save)
{
    if (!CheckCommonDialogRecord(record != nullptr))
        return FALSE;
    FileDialogRequest request = RequestOf(record, save);
    HWND host = nullptr;
    if (!MakeExtraControls(record, &host, &request.extraControls)) {
        SetCommDlgExtendedError(CDERR_FINDRESFAILURE);
        return FALSE;
    }
    // Destroys the host on every way out of the function, including returns from inside the loop.
    // Its controls go with it, which also clears their entry in the map. IsWindow covers a host
    // that was destroyed in the meantime.
    struct HostEnd {
        HWND hwnd;
        ~HostEnd()
        {
            if (hwnd && IsWindow(hwnd))
                DestroyWindow(hwnd);
        }
    } hostEnd{host};

    // Another round happens when the user refuses to replace a file. The request is not rebuilt,
    // so the dialog opens again with the initial name and folder, not with the name just refused.
    for (;;) {
        // ShowQtFileDialog appends to the list, so the paths of an earlier round must be removed
        // first.
        request.chosen.clear();
        request.chosenFilterIndex = 0;
        ModalRequest modal;
        modal.kind = ModalKind::FileDialog;
        modal.owner = record->hwndOwner;
        modal.caption = request.title;
        modal.style = record->Flags;
        modal.window = request.extraControls;
        modal.data = &request;
        bool answeredByHook = false;
        // The hook comes before the check for a started platform, so it can answer without any Qt
        // dialog. It has to return IDOK and put at least one path into the request; anything else
        // cancels.
        if (std::optional<INT_PTR> answer = AskModalHook(modal)) {
            answeredByHook = true;
            if (*answer != IDOK || request.chosen.empty())
                return FALSE;
        } else if (!PlatformIsStarted() || !ShowQtFileDialog(request, record->hwndOwner)) {
            return FALSE;
        }
        if (save) {
            // A reference into the request, so the extension added below also reaches WriteAnswer.
            std::string& path = request.chosen.front();
            const std::string extension = SaveExtension(record, request);
            // Any dot in the name counts as an extension: "report" becomes "report.txt" when the
            // chosen filter is "*.txt", but "v1.2" stays as it is. This must come before the
            // existence check, which has to look at the final name.
            if (!extension.empty() && FileNameOf(path).find('.') == std::string::npos)
                path += "." + extension;
            if ((record->Flags & OFN_OVERWRITEPROMPT) && FileExists(path) && !AgreesToReplace(record, request, path)) {
                // The user goes back to the dialog; a hook's answer is its
                // last word, so a refusal there cancels.
                if (answeredByHook)
                    return FALSE;
                continue;
            }
        }
        return WriteAnswer(record, request);
    }
}
}

// Sets the dialog up without showing it and reads the texts of its file type list, in list order.
// The result is empty if Qt's list cannot be found by its object name.
std::vector<std::string> FileDialogShownFilters(const FileDialogRequest& request)
{
    EnsurePlatformStarted();
    QFileDialog dialog(DialogOwnerWidget(nullptr), ToQString(request.title.c_str()));
    ConfigureQtFileDialog(dialog, request);
    std::vector<std::string> shown;
    if (auto* list = dialog.findChild<QComboBox*>("fileTypeCombo")) {
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(ToCString(list->itemText(i)).GetString());
    }
    return shown;
}

// Imitates a user picking the entry at position shown, counted from 1, and returns the filter
// number a real dialog would report for it.
int FileDialogChosenFilterAfterPicking(const FileDialogRequest& request, int shown)
{
    EnsurePlatformStarted();
    QFileDialog dialog(DialogOwnerWidget(nullptr), ToQString(request.title.c_str()));
    const QStringList filters = ConfigureQtFileDialog(dialog, request);
    if (auto* list = dialog.findChild<QComboBox*>("fileTypeCombo")) {
        list->setCurrentIndex(shown - 1);
        // Setting the index from code does not send activated, which Qt reserves for a user's
        // pick, so it is sent by hand.
        emit list->activated(shown - 1);
    }
    return ChosenFilterIndex(dialog, filters);
}

// Returns the headings of the visible detail columns that are narrower than their contents when
// the dialog has the given width. The dialog is really shown for this, since the widths depend on
// its layout and on the rows loaded.
std::vector<std::string> FileDialogCutDetailColumns(const FileDialogRequest& request, int width)
{
    EnsurePlatformStarted();
    QFileDialog dialog(DialogOwnerWidget(nullptr), ToQString(request.title.c_str()));
    ConfigureQtFileDialog(dialog, request);
    dialog.setViewMode(QFileDialog::Detail);
    auto* details = dialog.findChild<QTreeView*>("treeView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    // An empty result here means that the parts were not found, not that every column fits.
    if (!details || !model)
        return {};
    bool loaded = false;
    // Connected before the dialog is shown, so that a quick load is not missed.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&loaded] { loaded = true; });
    dialog.resize(width, 400);
    dialog.show();
    // The folder is read in the background; its rows come as it is read.
    for (int round = 0; round < 2000 && (!loaded || model->rowCount(details->rootIndex()) == 0); ++round) {
        // The signal arrives through the event loop, so events must be processed while waiting.
        // The round limit ends the wait for an empty folder, whose row count stays 0.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    std::vector<std::string> cut;
    QHeaderView* header = details->header();
    QAbstractItemModel* shown = details->model();
    QStyleOptionViewItem option;
    option.initFrom(details);
    option.font = details->font();
    // Starts after the name column, which takes the leftover width and may rightly be too narrow
    // for its contents.
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // The width needed is the largest of the heading and each row's cell, as the delegate
        // measures it.
        int needed = header->sectionSizeHint(column);
        for (int row = 0; row < shown->rowCount(details->rootIndex()); ++row) {
            const QModelIndex index = shown->index(row, column, details->rootIndex());
            needed = std::max(needed, details->itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        if (header->sectionSize(column) < needed)
            cut.push_back(ToCString(model->headerData(column, Qt::Horizontal).toString()).GetString());
    }
    dialog.hide();
    return cut;
}

// Reads label and pattern strings in turn, each ended by a null, up to an empty string; the
// caller's text must therefore end with an extra null. "Text\0*.txt; *.log\0\0" gives one filter
// labelled "Text" with the patterns "*.txt" and "*.log". A null pointer gives no filters.
std::vector<FileDialogFilter> ParseFileDialogFilters(LPCSTR filter)
{
    std::vector<FileDialogFilter> filters;
    if (!filter)
        return filters;
    while (*filter) {
        FileDialogFilter pair;
        pair.label = filter;
        filter += pair.label.size() + 1;
        // A last label without patterns is dropped.
        if (!*filter)
            break;
        std::string patterns = filter;
        filter += patterns.size() + 1;
        size_t start = 0;
        // The last piece ends at the size of the string, which puts start one past it and ends the
        // loop. After a trailing semicolon, start equals the size and the empty piece is discarded
        // below.
        while (start <= patterns.size()) {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos)
                end = patterns.size();
            std::string pattern = patterns.substr(start, end - start);
            while (!pattern.empty() && pattern.front() == ' ')
                pattern.erase(0, 1);
            while (!pattern.empty() && pattern.back() == ' ')
                pattern.pop_back();
            if (!pattern.empty())
                pair.patterns.push_back(pattern);
            start = end + 1;
        }
        filters.push_back(std::move(pair));
    }
    return filters;
}

// An open neither completes the extension nor asks about replacing; those steps belong to a save.
BOOL GetOpenFileName(LPOPENFILENAME record)
{
    return RunFileDialog(record, false);
}

BOOL GetSaveFileName(LPOPENFILENAME record)
{
    return RunFileDialog(record, true);
}
