// The shipped app off screen with the main screen's time picker opened: the row
// of date and time cells beside the clock face, against a committed picture of
// that corner of the window.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Interface/TimeMachine/TimePicker.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Noctilo::TimePicker;

constexpr int kWidth = 640, kHeight = 480;

using AppTestSupport::FrameScript;

class TimePickerRun : public AppTestSupport::InProcessAppTest {
protected:
    TimePickerRun() : InProcessAppTest("noctilo-time-picker-run") {}
};

} // namespace

TEST_F(TimePickerRun, TheOpenedPickerShowsTheSkysLocalDateAndTimeInItsCells) {
    float width = 0;
    std::string year, day, hour, minute;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("PickerScript");
        Engine::Object::DontDestroyOnLoad(node);
        int openedAt = 0;
        node->AddComponent<FrameScript>()->step = [&](int frame) {
            auto* picker = Engine::SceneObject::FindObjectOfType<TimePicker>();
            if (!picker) return;
            if (!openedAt && frame > 60) {
                picker->OpenImmediately(true);
                openedAt = frame;
            }
            if (openedAt && frame > openedAt + 5) {
                width = picker->size.x;
                if (picker->YearText) year = picker->YearText->Text();
                if (picker->DayText) day = picker->DayText->Text();
                if (picker->HourText) hour = picker->HourText->Text();
                if (picker->MinuteText) minute = picker->MinuteText->Text();
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 120, "time-picker.png")));
        player.Quit();
    }
    ASSERT_GT(width, 0) << "no time picker on the main screen";
    // 22:00 UTC on 15 January 2026 at the default place (UTC+7): 05:00 on the 16th.
    EXPECT_EQ(year, "2026");
    EXPECT_EQ(day, "16") << "the cells show the place's local date, not UTC's";
    EXPECT_EQ(hour, "05");
    EXPECT_EQ(minute, "00");
}
