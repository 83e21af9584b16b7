#include "threads/thread_chart.h"
#include "threads_fixture.h"

#include <gtest/gtest.h>

namespace {
using ListFileColourMask = ThreadsTest;
}

// Each colour number of a text list line keeps its low 8 bits: 300 is read
// as 44 and 496 as 240. Hue 44 at full saturation and value is sector 1 with
// f = 24: red (57600 - 240 x 24) x 240 / 57600 = 216, scaled to 229; green
// 255; blue 0.
TEST_F(ListFileColourMask, ColourNumbersKeepTheirLowEightBits)
{
    WriteProgramFile("MASKED.LST", "300 496 496 M1 Lime\r\n");
    CThreadChart chart;
    ASSERT_TRUE(chart.Load("Masked", 1.0, 1.0, "MASKED.LST"));
    ASSERT_EQ(chart.GetColumnCount(), 1);
    ASSERT_EQ(chart.GetColumnLength(0), 1);
    EXPECT_EQ(chart.GetNumber(0, 0), CString("M1"));
    EXPECT_EQ(chart.GetRgb(0, 0), RGB(229, 255, 0));
}
