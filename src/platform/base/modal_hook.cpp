#include "platform/base/modal_hook.h"

#include "platform/windows/message_box.h"

#include <algorithm>
#include <vector>

namespace {
// Shared pointers, so that a hook removed while it runs (or while a request
// it passed on is being answered) stays alive until its call returns.
std::vector<std::shared_ptr<ModalHook>>& Hooks()
{
    static std::vector<std::shared_ptr<ModalHook>> hooks;
    return hooks;
}
}

const char* ModalKindName(ModalKind kind)
{
    switch (kind) {
    case ModalKind::MessageBox: return "message box";
    case ModalKind::Dialog: return "dialog";
    case ModalKind::FileDialog: return "file dialog";
    case ModalKind::ColourDialog: return "colour dialog";
    case ModalKind::FontDialog: return "font dialog";
    case ModalKind::PrintDialog: return "print dialog";
    case ModalKind::PageSetupDialog: return "page setup dialog";
    case ModalKind::FolderDialog: return "folder dialog";
    case ModalKind::PopupMenu: return "popup menu";
    case ModalKind::DragDrop: return "drag and drop";
    }
    return "modal window";
}

ScopedModalHook::ScopedModalHook(ModalHook hook)
    : m_hook(std::make_shared<ModalHook>(std::move(hook)))
{
    Hooks().push_back(m_hook);
}

ScopedModalHook::~ScopedModalHook()
{
    auto& hooks = Hooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), m_hook), hooks.end());
}

std::optional<INT_PTR> AskModalHook(const ModalRequest& request)
{
    // A snapshot, since hooks may install or remove hooks while they run.
    const std::vector<std::shared_ptr<ModalHook>> hooks = Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (!**it)
            continue;
        if (std::optional<INT_PTR> answer = (**it)(request))
            return answer;
    }
    return std::nullopt;
}

bool IsModalHookInstalled()
{
    return !Hooks().empty();
}

INT_PTR ModalCancelResult(const ModalRequest& request)
{
    if (request.kind == ModalKind::MessageBox)
        return MessageBoxCancelResult(request.style);
    return IDCANCEL;
}
