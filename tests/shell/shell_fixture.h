// The program as it starts: the application object, its main frame shown
// (offscreen) and the helpers the shell tests drive it with.
#pragma once

#include "document/active_document.h"
#include "document/new_design.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/view_settings.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_panel_windows.h"
#include "view/tavel_view.h"
#include "palette/symbols_threads_dlg.h"
#include "platform/base/paths.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "shell/main_frame.h"
#include "shell/new_design_defaults.h"
#include "shell/tavel_app.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
private:
    // What the commands saved in the program folder (a type's default
    // palette, the libraries' files) goes when the test is over, after any
    // restart inside it: first, so that it is destroyed last.
    ProgramFolderAdditionsRemover programFolderAdditions;

protected:
    void SetUp() override
    {
        rememberedNewDesign = {GetDefaultDesignType(), GetNewDesignWidth(), GetNewDesignHeight(),
                             GetNewDesignAngle()};
        // New Design's choices live for one run of the program, and each
        // test is a run of its own: an earlier test's template or card
        // choice must not shape this one's designs.
        GetNewDesignChoices() = CNewDesignChoices();
        // So do the knitting dialogs' tension squares, and the current
        // tool: a gesture an earlier test pressed and never released must
        // not turn this test's first release into a press.
        ForgetRememberedSquares();
        ResetCurrentToolState();
        StartProgram({});
    }

    // Starts the program with the command line's arguments (after the
    // program name), as its start-up does.
    // A start without a file opens on a new design; unless the test asks
    // for it, that design is closed so that each test makes what it needs.
    void StartProgram(const std::vector<std::string>& arguments, bool keepStartDesign = false)
    {
        AfxSetCommandLineArguments(arguments);
        app = std::make_unique<CTavelApp>();
        app->InitApplication();
        ASSERT_TRUE(app->InitInstance());
        frame = GetMainFrame();
        ASSERT_NE(frame, nullptr);
        Pump();
        if (arguments.empty() && !keepStartDesign) {
            while (CTavelDoc* document = GetActiveDocument()) {
                document->SetChanged(FALSE);
                document->OnCloseDocument();
            }
            Pump();
        }
        // The frame lays its bars out on its first ticks, half a second
        // apart; on a slow run they would land inside a test and move bars
        // and views under its clicks. They are given now, as a user's first
        // action comes after them.
        while (frame->GetTimerTicks() < 3)
            frame->SendMessage(WM_TIMER, 1, 0);
        Pump();
    }

    void TearDown() override
    {
        // A motif or copy still being placed ends with the program, and
        // the next run snaps to pins and grid again and shows the
        // annotations, as the program starts.
        ReplaceFloatingCopy(nullptr);
        // The running tool ends with the program, closing its own windows
        // (the Randomise brush box) while the frame still stands.
        CancelCurrentTool();
        SetSnapMode(4297);
        SetAnnotationsShown(TRUE);
        // Nothing is asked on the way out: every design counts as saved.
        if (frame && IsWindow(frame->m_hWnd)) {
            for (int i = 0; i < 50 && GetActiveDocument(); ++i) {
                GetActiveDocument()->SetChanged(FALSE);
                GetActiveDocument()->OnCloseDocument();
            }
            frame->DestroyWindow();
        }
        // The main window's end posts WM_QUIT: nothing of this test may
        // reach the next one.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        app.reset();
        // The New commands remember the type and size of the last design:
        // the next test starts from the same defaults as this one.
        SetDefaultDesignType(rememberedNewDesign[0]);
        SetNewDesignWidth(rememberedNewDesign[1]);
        SetNewDesignHeight(rememberedNewDesign[2]);
        SetNewDesignAngle(rememberedNewDesign[3]);
        SaveConfigFile();
        // Symbols and Threads keeps its kind, page and rows for its next
        // opening in the process (a lace design leaves it on lines).
        ResetSymbolsAndThreadsState();
    }

    static void Pump()
    {
        for (int i = 0; i < 4; ++i)
            PumpPendingMessages();
    }

    // Chooses the command in the frame's menu bar, as a user does.
    bool Choose(int commandId)
    {
        const bool chosen = ChooseMenuCommand(frame->m_hWnd, (UINT)commandId) != FALSE;
        Pump();
        return chosen;
    }

    // Chooses a New command of a knitting design and takes what its first
    // dialog (New Picture Knit, New Garment) proposes.
    bool ChooseNewKnitting(int commandId)
    {
        ModalRecorder recorder(AcceptKnittingDialogs());
        return Choose(commandId);
    }
    // A new garment as New Garment proposes it, its view laid out with the
    // piece panels; null when none opened.
    CTavelDoc* NewGarmentLaidOut()
    {
        if (!ChooseNewKnitting(4748))
            return nullptr;
        frame->RecalcLayout();
        Pump();
        return GetActiveDocument();
    }
    // Clicks the middle of a piece's panel in the active garment's view,
    // which opens the piece's chart; the active design afterwards.
    static CTavelDoc* ClickGarmentPiece(int piece)
    {
        CTavelView* view = GetActiveView();
        CGarmentPanelSet* panels = view ? view->GetGarmentPanels() : nullptr;
        COutlinePanel* panel = panels ? panels->GetPanel(piece) : nullptr;
        if (!panel)
            return nullptr;
        CRect rect;
        panel->GetPieceWindow()->GetClientRect(&rect);
        SimulateClickAt(panel->GetPieceWindow()->m_hWnd, rect.Width() / 2, rect.Height() / 2);
        Pump();
        return GetActiveDocument();
    }
    static ModalHook AcceptKnittingDialogs()
    {
        return [](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || (request.id != 4759 && request.id != 4754))
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        };
    }

    HMENU Menu() const { return GetMenu(frame->m_hWnd); }

    // File > Print (or another printing command) on the PDF printer, the
    // output file named `pdf` (native form; a file there before is removed
    // first) in the file dialog; the settings dialog of the template given,
    // if any, is accepted as it comes up.
    bool ChoosePrintToPdfFile(const std::string& pdf, int command = ID_FILE_PRINT, UINT settingsDialog = 0);
    // File > Save As to the program folder's file name, then Close and
    // Open it again (call under ASSERT_NO_FATAL_FAILURE).
    void SaveCloseAndOpen(const std::string& name);

    static void CollectIds(HMENU menu, std::set<int>& ids)
    {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            if (HMENU sub = GetSubMenu(menu, i))
                CollectIds(sub, ids);
            else if (int id = (int)GetMenuItemID(menu, i))
                ids.insert(id);
        }
    }

    std::set<int> MenuIds() const
    {
        std::set<int> ids;
        CollectIds(Menu(), ids);
        return ids;
    }

    std::vector<std::string> TopLevelTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(Menu()); ++i) {
            char text[100] = {};
            GetMenuString(Menu(), (UINT)i, text, sizeof text, MF_BYPOSITION);
            texts.push_back(text);
        }
        return texts;
    }

    // A file in the test's program folder, in the program's path form.
    static std::string ProgramFile(const std::string& name)
    {
        return WindowsPathFromNative(TestProgramFolder() + "/" + name);
    }

    std::unique_ptr<CTavelApp> app;
    CMainFrame* frame = nullptr;
    std::array<int, 4> rememberedNewDesign{};
    // The New commands ask in their New Design dialog: unless a test
    // answers it itself, OK takes the remembered defaults.
    ScopedModalHook newDesignDefaults{[](const ModalRequest& request) -> std::optional<INT_PTR> {
        const std::set<UINT> dialogs = {150, 151, 183, 271, 330, 4517};
        if (request.kind != ModalKind::Dialog || !dialogs.count(request.id))
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    }};
};

// Answers the file dialogs with the given files, recording what they asked.
struct FileDialogAnswers {
    std::vector<std::vector<std::string>> answers;
    std::vector<FileDialogRequest> asked;

    ModalHook Hook()
    {
        return [this](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            auto* file = static_cast<FileDialogRequest*>(request.data);
            asked.push_back(*file);
            if (answers.empty())
                return IDCANCEL;
            file->chosen = answers.front();
            answers.erase(answers.begin());
            return IDOK;
        };
    }
};

inline void ShellTest::SaveCloseAndOpen(const std::string& name)
{
    const std::string path = ProgramFile(name);
    FileDialogAnswers files;
    files.answers = {{path}, {path}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    ASSERT_TRUE(Choose(4070));
    ASSERT_TRUE(Choose(4001));
}

inline bool ShellTest::ChoosePrintToPdfFile(const std::string& pdf, int command, UINT settingsDialog)
{
    std::remove(pdf.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(pdf)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook dialog(DriveDialog(1538, [](HWND window) {
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
    }));
    std::optional<ScopedModalHook> settings;
    if (settingsDialog)
        settings.emplace(DriveDialog(settingsDialog, [](HWND) {}));
    return Choose(command);
}
