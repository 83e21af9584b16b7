/*
 * Carries drags and file drops between Qt's events and the window classes of this framework. A
 * registered target is found by walking up from the window under the mouse, and one shared event
 * filter turns Qt's drag events into calls on that target. Dragging out packs each cached format
 * into a MIME type of its own, which the filter unpacks on arrival. Windows that accept files get
 * a WM_DROPFILES message with a handle that stays valid until DragFinish. Three shared tables hold
 * the targets, the file windows and the live drop handles.
 */
#include "platform/framework/drag_drop.h"

#include "platform/base/global_memory.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"

#include "platform/windows/internal/window_record.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <set>

// What an HDROP points to: Windows paths and the drop point in the coordinates of the window that
// receives the message.
struct HDROP__ {
    std::vector<std::string> files;
    POINT point{0, 0};
};

namespace {

// The format number is appended to this prefix, so format 500 travels as
// "application/x-tavel-format-500".
const char* const kMimeFormat = "application/x-tavel-format-";

// The map does not own its targets; a target takes itself out through Revoke when it is destroyed.
std::map<HWND, COleDropTarget*>& Targets()
{
    static std::map<HWND, COleDropTarget*> targets;
    return targets;
}

std::set<HWND>& FileWindows()
{
    static std::set<HWND> windows;
    return windows;
}

// Handles are looked up here before they are followed, so one that is null or already finished is
// turned away without being read.
std::set<HDROP>& LiveDrops()
{
    static std::set<HDROP> drops;
    return drops;
}

// Gives the nearest window, from hwnd upwards, that asked for files. Unlike FindDropTarget, it
// does not stop at windows that are not children.
HWND AcceptingFiles(HWND hwnd)
{
    for (HWND at = hwnd; IsWindow(at); at = GetParent(at)) {
        if (FileWindows().count(at))
            return at;
    }
    return nullptr;
}

DROPEFFECT EffectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
    }
}

// Reduces a set of effects to one action, with move before copy before link: copy and move
// together give a move.
Qt::DropAction ActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

DWORD KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

// Takes over the formats that carry the prefix and a valid number. Others are left out, so a drag
// from another program can reach a target with an empty data object.
void FillFromMime(COleDataObject& data, const QMimeData* mime)
{
    for (const QString& format : mime->formats()) {
        if (!format.startsWith(QLatin1String(kMimeFormat)))
            continue;
        bool ok = false;
        UINT id = format.mid((int)std::strlen(kMimeFormat)).toUInt(&ok);
        QByteArray bytes = mime->data(format);
        if (ok)
            data.m_data[id] = std::vector<BYTE>(bytes.begin(), bytes.end());
    }
}

// Runs the target's enter, over and drop for a drop at the point; the
// effect it took.
DROPEFFECT DropOn(HWND hwnd, COleDataObject& data, DWORD allowed, DWORD keyState, POINT point)
{
    COleDropTarget* target = FindDropTarget(hwnd);
    if (!target || !target->GetWindow())
        return DROPEFFECT_NONE;
    CWnd* window = target->GetWindow();
    POINT at = point;
    // The point arrives in the coordinates of hwnd, but the target may belong to a window further
    // up.
    if (window->m_hWnd != hwnd)
        MapWindowPoints(hwnd, window->m_hWnd, &at, 1);
    DROPEFFECT effect = target->OnDragEnter(window, &data, keyState, CPoint(at)) & allowed;
    // The answer to OnDragOver replaces that of OnDragEnter, as the later call in a real drag
    // would. Effects the source does not allow are masked out.
    effect = target->OnDragOver(window, &data, keyState, CPoint(at)) & allowed;
    if (effect == DROPEFFECT_NONE) {
        // A target that was entered but refuses is told that the drag has left, so it can clear
        // any feedback it shows.
        target->OnDragLeave(window);
        return DROPEFFECT_NONE;
    }
    // One effect: move before copy before link, as keys do not say otherwise.
    DROPEFFECT chosen = (effect & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE
                        : (effect & DROPEFFECT_COPY) ? DROPEFFECT_COPY
                                                     : DROPEFFECT_LINK;
    return target->OnDrop(window, &data, chosen, CPoint(at)) ? chosen : DROPEFFECT_NONE;
}

// Lets windows' widgets take drops from the toolkit.
class DropBridge : public QObject {
public:
    // Returns true when the event has been dealt with, which keeps it from the widget, and false
    // to let Qt go on. A drop target is tried before file acceptance, so a window with both gets
    // its drops through the target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        HWND hwnd = WindowFromWidget(watched);
        if (!hwnd)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds of event.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            COleDropTarget* target = FindDropTarget(hwnd);
            if (target && target->GetWindow()) {
                COleDataObject data;
                FillFromMime(data, drag->mimeData());
                QPoint at = drag->position().toPoint();
                DWORD keys = KeyStateOf(drag->buttons(), drag->modifiers());
                DROPEFFECT effect = event->type() == QEvent::DragEnter
                                        ? target->OnDragEnter(target->GetWindow(), &data, keys, CPoint(at.x(), at.y()))
                                        : target->OnDragOver(target->GetWindow(), &data, keys, CPoint(at.x(), at.y()));
                Qt::DropAction action = ActionOf(effect);
                if (action != Qt::IgnoreAction) {
                    drag->setDropAction(action);
                    drag->accept();
                } else {
                    drag->ignore();
                }
                return true;
            }
            if (AcceptingFiles(hwnd) && drag->mimeData()->hasUrls()) {
                // Files are offered as a copy, whatever action the source proposed.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                return true;
            }
            return false;
        }
        case QEvent::DragLeave:
            if (COleDropTarget* target = FindDropTarget(hwnd)) {
                if (target->GetWindow())
                    target->OnDragLeave(target->GetWindow());
                return true;
            }
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QPoint at = drop->position().toPoint();
            if (COleDropTarget* target = FindDropTarget(hwnd); target && target->GetWindow()) {
                COleDataObject data;
                FillFromMime(data, drop->mimeData());
                DROPEFFECT effect = EffectOf(drop->dropAction());
                if (target->OnDrop(target->GetWindow(), &data, effect, CPoint(at.x(), at.y()))) {
                    drop->acceptProposedAction();
                } else {
                    drop->ignore();
                }
                return true;
            }
            if (drop->mimeData()->hasUrls()) {
                std::vector<std::string> paths;
                for (const QUrl& url : drop->mimeData()->urls()) {
                    // Addresses that are not local files have no path to pass on and are skipped.
                    if (url.isLocalFile())
                        paths.push_back(WindowsPathFromNative(url.toLocalFile().toStdString()));
                }
                // The drop is accepted once a window has really been sent the files; otherwise Qt
                // handles the event further.
                if (!paths.empty() && DropFilesOnWindow(hwnd, paths, POINT{at.x(), at.y()})) {
                    drop->acceptProposedAction();
                    return true;
                }
            }
            return false;
        }
        default: return false;
        }
    }
};

DropBridge& SharedDropBridge()
{
    // Created on first use and not destroyed with the other statics, so widgets that still have
    // the filter at exit do not lose it.
    static DropBridge* bridge = new DropBridge;
    return *bridge;
}

void WatchDrops(HWND hwnd)
{
    if (IsWindow(hwnd) && hwnd->widget) {
        hwnd->widget->setAcceptDrops(true);
        // Removing the filter first keeps it installed once, however often the window registers or
        // accepts files.
        hwnd->widget->removeEventFilter(&SharedDropBridge());
        hwnd->widget->installEventFilter(&SharedDropBridge());
    }
}

} // namespace

// Data objects and sources.

BOOL COleDataObject::IsDataAvailable(UINT format) const
{
    return m_data.count(format) != 0;
}

std::vector<BYTE> COleDataObject::GetBytes(UINT format) const
{
    auto found = m_data.find(format);
    return found == m_data.end() ? std::vector<BYTE>() : found->second;
}

// Returns a new block with a copy of the bytes, or null when the format is absent; the caller has
// to free it.
HGLOBAL COleDataObject::GetGlobalData(UINT format) const
{
    auto found = m_data.find(format);
    if (found == m_data.end())
        return nullptr;
    // At least one byte is allocated, so a format that is present but empty still gives a usable
    // block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(found->second.size(), 1));
    if (!block)
        return nullptr;
    if (void* bytes = GlobalLock(block)) {
        if (!found->second.empty())
            std::memcpy(bytes, found->second.data(), found->second.size());
        GlobalUnlock(block);
    }
    return block;
}

COleDataSource::~COleDataSource() = default;

// Takes over the block: its bytes are copied and the block is freed, so the caller must not use it
// afterwards. A null block leaves data cached earlier for the format in place.
void COleDataSource::CacheGlobalData(UINT format, HGLOBAL block)
{
    if (!block)
        return;
    std::vector<BYTE> bytes;
    if (const void* data = GlobalLock(block)) {
        size_t size = GlobalSize(block);
        bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
        GlobalUnlock(block);
    }
    GlobalFree(block);
    m_data[format] = std::move(bytes);
}

void COleDataSource::CacheBytes(UINT format, const std::vector<BYTE>& bytes)
{
    m_data[format] = bytes;
}

void COleDataSource::Empty()
{
    m_data.clear();
}

// Runs the whole drag and returns the effect that was carried out, or DROPEFFECT_NONE. A modal
// hook that answers replaces the mouse drag entirely; otherwise Qt runs it with the cached
// formats.
DROPEFFECT COleDataSource::DoDragDrop(DWORD allowed, LPCRECT startRect, COleDropSource*)
{
    DragDropRequest request;
    request.source = this;
    request.allowed = allowed;
    ModalRequest modal;
    modal.kind = ModalKind::DragDrop;
    modal.data = &request;
    if (std::optional<INT_PTR> answer = AskModalHook(modal)) {
        // The hook names the target window, point and keys through the request that modal.data
        // points to, so they are read after its answer.
        if ((DROPEFFECT)*answer == DROPEFFECT_NONE || !IsWindow(request.target))
            return DROPEFFECT_NONE;
        COleDataObject data;
        data.m_data = m_data;
        // The answer is limited to what the source allows: a move answered to a source that allows
        // copying alone leaves no effect, and the target gets a leave instead of a drop.
        return DropOn(request.target, data, allowed & (DWORD)*answer, request.keyState, request.point);
    }
    // The drag begins when the mouse leaves the start rectangle or the
    // delay passes with the button still down.
    if (startRect) {
        DWORD start = GetTickCount();
        for (;;) {
            // Releasing the buttons before the drag has begun makes this a plain click.
            if (!(QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)))
                return DROPEFFECT_NONE;
            QPoint cursor = QCursor::pos();
            // Either condition is enough: the cursor outside the rectangle, or 200 milliseconds
            // gone. Without a rectangle the drag begins at once.
            if (!CRect(*startRect).PtInRect(CPoint(cursor.x(), cursor.y())) || GetTickCount() - start >= 200)
                break;
            // Without this the button state would not be brought up to date and the windows would
            // freeze while waiting.
            PumpPendingMessages();
        }
    }
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : m_data)
        mime->setData(QString::fromLatin1(kMimeFormat) + QString::number(format),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), (int)bytes.size()));
    QWidget* source = QApplication::activeWindow();
    // QDrag needs a source object; the shared bridge stands in when no window of the program is
    // active.
    QDrag drag(source ? static_cast<QObject*>(source) : static_cast<QObject*>(&SharedDropBridge()));
    drag.setMimeData(mime);
    Qt::DropActions actions;
    if (allowed & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (allowed & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (allowed & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return EffectOf(drag.exec(actions));
}

// Drop targets.

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* window)
{
    if (!window || !IsWindow(window->m_hWnd))
        return FALSE;
    // A target serves one window at a time, so an earlier registration is dropped. Registering a
    // second target for the same window replaces the first one in the map.
    Revoke();
    m_window = window;
    Targets()[window->m_hWnd] = this;
    WatchDrops(window->m_hWnd);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    auto& targets = Targets();
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second == this)
            it = targets.erase(it);
        else
            ++it;
    }
    m_window = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    // By default entering is judged like moving, so a subclass that overrides OnDragOver alone
    // also answers the first event.
    return OnDragOver(window, data, keyState, point);
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

COleDropTarget* FindDropTarget(HWND hwnd)
{
    auto& targets = Targets();
    for (HWND at = hwnd; IsWindow(at); at = GetParent(at)) {
        auto found = targets.find(at);
        // The entry counts while the target's window still has this handle, which passes over
        // entries whose window has gone or changed its handle.
        if (found != targets.end() && found->second->GetWindow() && found->second->GetWindow()->m_hWnd == at)
            return found->second;
        // The search climbs through child windows and stops at the first other one, so a popup or
        // dialog does not pass drags on to its owner.
        if (!(GetWindowLong(at, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

// Files dropped from other programs.

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    if (!IsWindow(hwnd))
        return;
    if (accept) {
        FileWindows().insert(hwnd);
        WatchDrops(hwnd);
    } else {
        // The event filter stays on the widget, as a drop target may still need it.
        FileWindows().erase(hwnd);
    }
}

// Sends the paths to the nearest accepting window and returns after that window has handled the
// message. TRUE means it was sent, not that the receiver read the files.
BOOL DropFilesOnWindow(HWND hwnd, const std::vector<std::string>& windowsPaths, POINT point)
{
    // Windows gone since they accepted files are forgotten.
    for (auto it = FileWindows().begin(); it != FileWindows().end();) {
        if (!IsWindow(*it))
            it = FileWindows().erase(it);
        else
            ++it;
    }
    HWND target = AcceptingFiles(hwnd);
    if (!target || windowsPaths.empty())
        return FALSE;
    HDROP drop = new HDROP__;
    drop->files = windowsPaths;
    drop->point = point;
    if (target != hwnd)
        MapWindowPoints(hwnd, target, &drop->point, 1);
    // The handle must be listed before the message goes out, because the query functions refuse
    // handles they do not find here.
    LiveDrops().insert(drop);
    SendMessage(target, WM_DROPFILES, (WPARAM)drop, 0);
    // A receiver that did not finish the drop leaves it to us.
    DragFinish(drop);
    return TRUE;
}

// Follows the Windows call: index 0xFFFFFFFF asks for the number of files, and a null buffer or
// zero size asks for the path's length without its terminator.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    if (!LiveDrops().count(drop))
        return 0;
    if (index == 0xFFFFFFFFu)
        return (UINT)drop->files.size();
    if (index >= drop->files.size())
        return 0;
    const std::string& path = drop->files[index];
    if (!buffer || size == 0)
        return (UINT)path.size();
    // One place is kept for the terminator: a path of 10 characters with size 5 gives 4 characters
    // and returns 4.
    UINT length = std::min<UINT>((UINT)path.size(), size - 1);
    std::memcpy(buffer, path.data(), length);
    buffer[length] = 0;
    return length;
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    if (!LiveDrops().count(drop) || !point)
        return FALSE;
    *point = drop->point;
    return TRUE;
}

void DragFinish(HDROP drop)
{
    // The handle is deleted if it was still listed, so the second call after a receiver has
    // finished the drop does nothing.
    if (LiveDrops().erase(drop))
        delete drop;
}
