// A yarn chart of the user's own for knitting tests, and picking its red
// yarn in the thread charts dialog as a user would.
#pragma once

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/window.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "threads/chart_list_item.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "support/test_environment.h"

#include <fstream>
#include <initializer_list>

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

// "Test Threads" (THREADS.LST), a chart of the list the active design shows
// (a cross stitch design's: the thread list), with T1 White and T9 Red (hue
// 0 at full saturation and value out of 240: pure red); and the main yarn
// of the knitting settings' sections given set to T9 by chart and number
// alone, as the settings keep a yarn.
inline void InstallThreadListYarn(std::initializer_list<const char*> sections)
{
    std::ofstream(TestProgramFolder() + "/THREADS.LST", std::ios::binary) << "0 0 240 T1 White\r\n0 240 240 T9 Red\r\n";
    CChartListItem entry;
    entry.m_menuName = "Test Threads";
    entry.m_fileName = "THREADS.LST";
    entry.Save(0);
    SaveUserChart("THREADS.LST", "Test Threads", "TT", "Cotton", "8m", "Skeins", 8.0, 2, 0);
    for (const char* section : sections) {
        WriteSettingString(section, "Colour1Name", "Red");
        WriteSettingString(section, "Colour1Chart", "Test Threads");
        WriteSettingString(section, "Colour1Number", "T9");
    }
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
