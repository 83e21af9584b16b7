// The symbol set of the symbol dialogs' tests: the shipped symbols saved
// as the program folder's "tavel.bsy", the screen palette for drawing, and
// the editor run modally with a hook that acts on it and closes it.
#pragma once

#include "palette/symbol_editor_dlg.h"
#include "palette/symbol_set.h"
#include "palette_fixture.h"
#include "platform/base/folders.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "resources/palette_dialogs.h"
#include "resources/symbol_dialogs.h"
#include "shell/program_files.h"
#include "view/screen_palette.h"

#include <functional>
#include <memory>

inline CString ProgramSymbolPath(const char* name = "tavel.bsy")
{
    CString path;
    return *GetProgramFilePath(&path, name);
}

inline int CountSetBits(const BYTE* bits, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += __builtin_popcount(bits[i]);
    return n;
}

class SymbolEditorTest : public PaletteTest {
    // The tests save over the program folder's symbol file, and the file
    // tests rename and delete it.
    ProgramFileKeeper m_programSymbols{"tavel.bsy"};

protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        RegisterSymbolDialogTemplates();
        // The editor draws in the design's fabric and grid colours: white
        // fabric and grid lines in silver, grey and black, as a new design has.
        const int special[4][2] = {{-6, 255}, {-5, 192}, {-4, 128}, {-3, 0}};
        for (const auto& [code, level] : special)
            Doc().SetSpecialColourRGB(code, level, level, level);
        CreateScreenPalette();
        m_set = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        m_set->SetPath(ProgramSymbolPath());
        m_set->SaveFile();
        SetSymbolSet(m_set.get());
    }
    void TearDown() override
    {
        SetSymbolSet(nullptr);
        DeleteScreenPalette();
        PaletteTest::TearDown();
    }

    // Runs the editor; act works on the open dialog, then `close` ends it.
    INT_PTR Run(const std::function<void(CSymbolEditorDlg&, HWND)>& act, int close)
    {
        CSymbolEditorDlg dialog(nullptr);
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_SYMBOL_EDITOR)
                return std::nullopt;
            act(dialog, request.window);
            SimulateClick(GetDlgItem(request.window, close));
            return close;
        });
        return dialog.DoModal();
    }

    static void ClickPixel(CSymbolBitmapEditButton& control, int x, int y, bool right = false)
    {
        const int c = control.GetCellSize();
        if (right)
            SimulateRightClickAt(control.m_hWnd, x * c + c / 2 + 1, y * c + c / 2 + 1);
        else
            SimulateClickAt(control.m_hWnd, x * c + c / 2 + 1, y * c + c / 2 + 1);
    }

    // Clicks the tab's header.
    static void ChooseTab(HWND dialog, int tab)
    {
        HWND tabs = GetDlgItem(dialog, 1208);
        RECT item{};
        SendMessage(tabs, TCM_GETITEMRECT, (WPARAM)tab, (LPARAM)&item);
        SimulateClickAt(tabs, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    }

    std::unique_ptr<CSymbolSet> m_set;
};
