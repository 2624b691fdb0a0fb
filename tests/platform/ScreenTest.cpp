/*
 * Checks the static Screen state: size, safe area, dpi and sleep timeout. That state outlives a
 * single test, so both tests reset it before their first check and again at the end.
 */
#include "platform/Core/Screen.h"

#include <gtest/gtest.h>

using Engine::Rect;
using Engine::Screen;

namespace {

TEST(Screen, SizeSafeAreaAndBadSizes) {
    Screen::ResetForTests();
    Screen::SetResolution(1024, 768, true);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1024, 768)); // whole screen unless insets are reported
    Screen::SetSize(0, -5);                               // ignored
    EXPECT_EQ(Screen::width(), 1024);
    // The rectangle covers y 40 to 740 of the 768, so yMin must now be 40 instead of the whole
    // screen's 0.
    Screen::SetSafeArea(Rect(0, 40, 1024, 700));
    EXPECT_EQ(Screen::safeArea().yMin(), 40.0f);
    EXPECT_EQ(Screen::dpi(), 0.0f);
    Screen::ResetForTests();
}

} // namespace

TEST(ScreenSleep, DefaultsToTheSystemAndKeepsNever) {
    Engine::Screen::ResetForTests();
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
    Engine::Screen::ResetForTests();
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
}
