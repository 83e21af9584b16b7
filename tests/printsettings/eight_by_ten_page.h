// An 8 x 10 inch page at 300 dots per inch (the page the program measures
// when there is no printer) standing in for the printer while it lives.
#pragma once

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/print_metrics_override.h"

struct EightByTenPage {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPrintMetricsOverride saved;
    EightByTenPage()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(64, 64, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 2400, 3000);
        SetPrintMetricsOverrideDpiX(300);
        SetPrintMetricsOverrideDpiY(300);
    }
    ~EightByTenPage()
    {
        SetPrintMetricsOverrideDpiX(-1);
        SetPrintMetricsOverrideDpiY(-1);
        PopPrintMetricsOverride(&saved);
        dc.SelectObject(old);
    }
    EightByTenPage(const EightByTenPage&) = delete;
    EightByTenPage& operator=(const EightByTenPage&) = delete;
};
