#include "platform/gdi/print_job.h"

#include "platform/gdi/internal/dc_data.h"

#include <map>
#include <memory>

namespace {
// The abort procedure of a context, held by its wrapped page hook.
struct AbortState {
    ABORTPROC proc = nullptr;
};

// By context; an entry expires with its context, so a later context at
// the same address never meets it.
std::map<const gdi::Dc*, std::weak_ptr<AbortState>>& AbortStates()
{
    static std::map<const gdi::Dc*, std::weak_ptr<AbortState>> states;
    return states;
}
}

int SetAbortProc(HDC handle, ABORTPROC proc)
{
    gdi::Dc* dc = gdi::LookupDc(handle);
    if (!dc || dc->kind != gdi::DcKind::Printer || !dc->endPage)
        return SP_ERROR;
    auto& states = AbortStates();
    for (auto it = states.begin(); it != states.end();)
        it = it->second.expired() ? states.erase(it) : std::next(it);
    if (std::shared_ptr<AbortState> state = states[dc].lock()) {
        state->proc = proc;
        return 1;
    }
    // Wraps the context's own EndPage once; later calls only change the
    // procedure it asks.
    auto state = std::make_shared<AbortState>();
    state->proc = proc;
    states[dc] = state;
    std::function<int()> endPage = dc->endPage;
    std::function<int()> abortDoc = dc->abortDoc;
    dc->endPage = [state, endPage, abortDoc, handle]() {
        if (state->proc && !state->proc(handle, 0)) {
            if (abortDoc)
                abortDoc();
            return SP_APPABORT;
        }
        return endPage();
    };
    return 1;
}
