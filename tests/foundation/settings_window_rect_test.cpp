/*
 * Saves a child window's rectangle to the settings and restores it from them. The fixture adds a
 * parent and a child window to the clean settings state. One test follows a full save, move and
 * restore; the other supplies absent or negative values and expects no movement.
 */
#include "settings_fixture.h"

#include "foundation/window_rect_settings.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"

namespace {

class SettingsWindowRectTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_parent = CreateWindow("STATIC", "", WS_OVERLAPPEDWINDOW, 40, 50, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_window = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 20, 30, 100, 50, m_parent, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
    }

    void TearDown() override
    {
        // Destroying the parent destroys its child as well, so m_window needs no call.
        DestroyWindow(m_parent);
        SettingsTest::TearDown();
    }

    // GetWindowRect gives screen coordinates, so both corners are converted to the parent's client
    // area, where CreateWindow placed the child.
    RECT PlaceInParent()
    {
        RECT rect{};
        GetWindowRect(m_window, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ScreenToClient(m_parent, &corners[0]);
        ScreenToClient(m_parent, &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    HWND m_parent = nullptr;
    HWND m_window = nullptr;
};

TEST_F(SettingsWindowRectTest, RectangleIsKeptInTheParentsCoordinates)
{
    SaveWindowRect("StitchWidths", m_window);
    EXPECT_EQ(GetSettingInt("StitchWidths", "Left", 0), 20);
    EXPECT_EQ(GetSettingInt("StitchWidths", "Top", 0), 30);
    // Edges are stored, not sizes: 20 + 100 = 120 and 30 + 50 = 80.
    EXPECT_EQ(GetSettingInt("StitchWidths", "Right", 0), 120);
    EXPECT_EQ(GetSettingInt("StitchWidths", "Bottom", 0), 80);

    MoveWindow(m_window, 0, 0, 10, 10, TRUE);
    RestoreWindowRect("StitchWidths", m_window);
    RECT place = PlaceInParent();
    EXPECT_EQ(place.left, 20);
    EXPECT_EQ(place.top, 30);
    EXPECT_EQ(place.right, 120);
    EXPECT_EQ(place.bottom, 80);
}

TEST_F(SettingsWindowRectTest, NegativeOrMissingValuesLeaveTheWindowWhereItIs)
{
    RestoreWindowRect("RandomiseBrushSize", m_window);
    EXPECT_EQ(PlaceInParent().left, 20);

    WriteSettingInt("RandomiseBrushSize", "Top", 5);
    // Left alone is negative, yet Top must stay 30 and not become 5: a rectangle is applied whole
    // or not at all.
    WriteSettingInt("RandomiseBrushSize", "Left", -3);
    WriteSettingInt("RandomiseBrushSize", "Right", 50);
    WriteSettingInt("RandomiseBrushSize", "Bottom", 60);
    RestoreWindowRect("RandomiseBrushSize", m_window);
    EXPECT_EQ(PlaceInParent().left, 20);
    EXPECT_EQ(PlaceInParent().top, 30);
}

} // namespace
