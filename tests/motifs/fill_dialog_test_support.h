// Driving the fill style dialogs through the running program: a library
// of small patterns written where the active design's kind reads it, and
// modal hooks that act in a dialog and then press one of its buttons.
#pragma once

#include "chart/cell.h"
#include "motifs/pattern_library.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct LibraryPatternShape {
    const char* group;
    const char* name;
    int width;
    int height;
    // Its own repeat settings.
    int across = 0;
    int rotation = 0;
    int flip = 0;
};

// Patterns of width x height cells, the top-left one colour 2, the rest
// colour 1.
inline void WriteFillLibrary(const std::vector<LibraryPatternShape>& shapes)
{
    CPatternLibrary library;
    for (const LibraryPatternShape& shape : shapes) {
        CDesign design;
        design.AllocateGrid(shape.width, shape.height);
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
                design.SetCellAt(x, y, CCell(x == 0 && y == 0 ? 2 : 1));
        CRepeatSettings settings;
        settings.acrossSpacing = shape.across;
        settings.rotation = shape.rotation;
        settings.flip = shape.flip;
        CPattern pattern(settings, design, shape.group, shape.name);
        library.AddCopy(pattern);
    }
    ASSERT_TRUE(library.SaveToFile());
}

inline std::vector<std::string> FillLibraryNames()
{
    CPatternLibrary library;
    library.LoadFromFile();
    std::vector<std::string> names;
    for (int i = 0; i < library.GetCount(); ++i)
        names.push_back(std::string(library.GetGroup(i)) + "/" + std::string(library.GetName(i)));
    return names;
}

// The texts of a combo box's entries, in order.
inline std::vector<std::string> ComboEntries(HWND dialog, int id)
{
    std::vector<std::string> texts;
    HWND combo = GetDlgItem(dialog, id);
    const int count = (int)SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        SendMessage(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        texts.push_back(text);
    }
    return texts;
}

// The user picks an entry of a drop-down list.
inline void PickComboEntry(HWND dialog, int id, int entry)
{
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, (WPARAM)entry, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

// The user types text over a field's contents and moves on to the next
// control.
inline void TypeIntoField(HWND dialog, int id, const char* text)
{
    HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, -1);
    SimulateTyping(field, text);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
}

inline bool IsChecked(HWND dialog, int id)
{
    return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Answers the dialogs of the given templates: each acts on its window and
// then presses its button (OK by default); the templates seen are kept
// in order.
class DialogScript {
public:
    struct Step {
        std::function<void(HWND)> act;
        int button = IDOK;
    };
    DialogScript& On(UINT templateId, std::function<void(HWND)> act, int button = IDOK)
    {
        m_steps[templateId].push_back({std::move(act), button});
        return *this;
    }
    const std::vector<UINT>& Seen() const { return m_seen; }

private:
    std::optional<INT_PTR> Answer(const ModalRequest& request)
    {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        auto found = m_steps.find(request.id);
        if (found == m_steps.end() || found->second.empty())
            return std::nullopt;
        Step step = found->second.front();
        found->second.erase(found->second.begin());
        m_seen.push_back(request.id);
        if (step.act)
            step.act(request.window);
        // A dialog that refuses to close (its check failed) answers with
        // the cancel result so that the test cannot hang.
        SimulateClick(GetDlgItem(request.window, step.button));
        return step.button;
    }

    std::map<UINT, std::vector<Step>> m_steps;
    std::vector<UINT> m_seen;
    ScopedModalHook m_hook{[this](const ModalRequest& request) { return Answer(request); }};
};
