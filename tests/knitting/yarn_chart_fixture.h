// A yarn chart of the user's own for knitting tests, and picking its red
// yarn in the thread charts dialog as a user would.
#pragma once

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/window.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "threads/chart_list_item.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "support/test_environment.h"

#include <fstream>

// "Yarns" (YARNS.LST), listed first, with W1 White, G7 Green and R3 Red:
// hue, saturation and value out of 240, so R3 is pure red.
inline void InstallYarnChart()
{
    std::ofstream(TestProgramFolder() + "/YARNS.LST", std::ios::binary)
        << "0 0 240 W1 White\r\n80 240 120 G7 Green\r\n0 240 240 R3 Red\r\n";
    SaveUserChart("YARNS.LST", "Yarns", "Yarns", "Wool", "100 m", "ball", 100.0, 1, 0);
    CChartListItem entry;
    entry.m_menuName = "Yarns";
    entry.m_fileName = "YARNS.LST";
    entry.Save(0);
    SetChartDefineLevel(810);
    SetHasSetChartPreference(1);
}

// In the open thread charts dialog (162), a double click on the red yarn
// chooses it and closes.
inline INT_PTR PickRedYarn(const ModalRequest& request)
{
    auto* charts = static_cast<CEditThreadChartsDlg*>(request.data);
    SendMessage(request.window, WM_COMMAND, 5008, 0);
    SimulateDoubleClickAt(GetDlgItem(request.window, charts->GetCellControlId(2)), 2, 2);
    return IDOK;
}
