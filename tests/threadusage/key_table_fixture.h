// Shared pieces of the thread usage tests: an active design of 10 x 10
// cells with an empty settings file, and helpers that give colours thread
// numbers and find a chart's column.
#pragma once

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "palette/palette_colour.h"
#include "threadusage/colour_key_table.h"

#include <gtest/gtest.h>

#include <memory>

// Each test gets a fresh 10 by 10 document that is also the active one, with no settings or colour
// key table left over from the test before. SetUp clears those shared leftovers first and makes
// the document active last. TearDown detaches the document before destroying it. The short helpers
// all write through m_doc, so they work only between the two.
class ThreadUsageDoc : public CTavelDoc {};

class ThreadUsageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetSettingsCache().Clear();
        ForgetSettings();
        FreeColourKeyTableCache();
        m_doc = std::make_unique<ThreadUsageDoc>();
        // The qualified names pick each class's version directly, whatever is virtual, so both
        // must be given the same size.
        m_doc->CDesign::AllocateGrid(10, 10);
        m_doc->CTavelDoc::AllocateGrid(10, 10);
        SetActiveDocument(m_doc.get());
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        // A test that calls TearDown itself gets it run again by the framework; resetting an empty
        // pointer does nothing.
        m_doc.reset();
        FreeColourKeyTableCache();
        ForgetSettings();
    }

    // The settings these tests change, back to absent.
    static void ForgetSettings()
    {
        DeleteSetting("ExtraCharts", "Count");
        DeleteSetting("Program Settings", "Metric");
        // TearDown deletes only the keys named here, so a test that writes another one has to add
        // it.
        const char* keys[] = {"MaximumGap", "SingleBackstitchStrands", "DoubleBackstitchStrands", "BlockStrands",
                              "PPStrands", "WastagePercent", "FrenchKnotLength", "ThreadLength", "PageNumber",
                              "Order", "Units", "UnitsPerMetre", "ShowBlendsSeparately", "BSMultiplier",
                              "StartLen", "XSMultiplier", "HasSetStrands"};
        for (const char* key : keys)
            DeleteSetting("ShowSettings", key);
    }

    ThreadUsageDoc& Doc() { return *m_doc; }
    CPaletteColour& Colour(int i) { return m_doc->GetColourRef(m_doc->GetChartName(), i); }
    void Cell(int x, int y, const CCell& cell) { m_doc->SetCellAt(x, y, cell); }
    void Thread(int colour, const char* name, const char* dmc)
    {
        Colour(colour).SetName(name);
        if (dmc)
            Colour(colour).SetThreadNumber("DMC", dmc);
    }

    // Gives the first column whose title matches exactly, or -1 if there is none.
    static int ColumnOf(const CColourKeyTable& table, const char* title)
    {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            CString t;
            if (*table.GetColumnTitle(&t, c) == title)
                return c;
        }
        return -1;
    }

    std::unique_ptr<ThreadUsageDoc> m_doc;
};
