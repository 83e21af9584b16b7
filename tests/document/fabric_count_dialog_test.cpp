// The Set Fabric Count dialog driven as a user does: reading the fields,
// typing, spinning, switching the unit and choosing OK.
#include "document/active_document.h"
#include "document/fabric_count_dlg.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "resources/document_dialogs.h"
#include "support/modal_expectations.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr int kCountEdits[] = {1112, 1117, 1122, 1127, 1132, 1137};

std::string CountText(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

class FabricCountDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDocumentDialogTemplates();
        m_metric = GetStitchCountsAreMetric();
        SetActiveDocument(&doc);
        doc.GetPrintOptions().SetFabricCountAcrossAt(0, 14.0);
        doc.GetPrintOptions().SetFabricCountDownAt(0, 14.0);
        for (int i = 1; i < 6; ++i) {
            doc.GetPrintOptions().SetFabricCountAcrossAt(i, -1.0);
            doc.GetPrintOptions().SetFabricCountDownAt(i, -1.0);
        }
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        SetStitchCountsAreMetric(m_metric);
    }
    // Runs the dialog; act drives it, then OK is pressed as Enter presses
    // it, with the focus still in the field last typed into.
    void Run(std::function<void(HWND)> act)
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 210)
                return std::nullopt;
            act(request.window);
            SendMessage(request.window, WM_COMMAND, IDOK, 0);
            return IDOK;
        });
        CSetFabricCountDlg dialog(nullptr);
        dialog.DoModal();
    }
    CTavelDoc doc{1, TRUE};
    int m_metric = 0;
};

} // namespace

TEST_F(FabricCountDialogTest, PerTenCentimetresShowsAndStoresCountsPerInch)
{
    // 14 / 0.254 = 55.118..., shown to two places; 55.12 * 0.254 =
    // 14.00048, written with three places as 14.000 per inch. A count never
    // set (-1) shows as 0.0 and is stored as 0.
    SetStitchCountsAreMetric(1);
    std::string first, unset, spun;
    Run([&](HWND dialog) {
        first = CountText(dialog, kCountEdits[0]);
        unset = CountText(dialog, kCountEdits[1]);
        // One click up on the second spinner: half a count.
        NMUPDOWN change{};
        change.hdr.hwndFrom = GetDlgItem(dialog, kCountEdits[1] + 1);
        change.hdr.idFrom = kCountEdits[1] + 1;
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = 0;
        change.iDelta = 1;
        SendMessage(dialog, WM_NOTIFY, kCountEdits[1] + 1, (LPARAM)&change);
        spun = CountText(dialog, kCountEdits[1]);
    });
    EXPECT_EQ(first, "55.12");
    EXPECT_EQ(unset, "0.0");
    EXPECT_EQ(spun, "0.5");
    EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountAcrossAt(0), 14.0);
    EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountDownAt(0), 14.0);
    // 0.5 per 10 cm is 0.127 per inch.
    EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountAcrossAt(1), 0.127);
    EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountAcrossAt(2), 0.0);
    EXPECT_EQ(GetStitchCountsAreMetric(), 1);
}

TEST_F(FabricCountDialogTest, CountsTypedAndConfirmedWithEnterStayInTheDialogsRange)
{
    // The fields hold 0.1 to 1000 (below 0.1 is 0): a count typed out of
    // that range and confirmed with Enter, without leaving its field, is
    // held to the range as leaving the field would hold it.
    SetStitchCountsAreMetric(0);
    Run([&](HWND dialog) {
        SetDlgItemText(dialog, kCountEdits[0], "18");
        SetDlgItemText(dialog, kCountEdits[1], "2000");
        SetDlgItemText(dialog, kCountEdits[2], "-3");
        SetDlgItemText(dialog, kCountEdits[3], "0.05");
        SetDlgItemText(dialog, kCountEdits[4], "nan");
        SetDlgItemText(dialog, kCountEdits[5], "22");
    });
    const double expected[6] = {18.0, 1000.0, 0.0, 0.0, 0.0, 22.0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountAcrossAt(i), expected[i]) << i;
        EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountDownAt(i), expected[i]) << i;
    }
    EXPECT_EQ(GetStitchCountsAreMetric(), 0);
}
