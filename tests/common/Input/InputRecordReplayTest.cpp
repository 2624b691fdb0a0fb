/*
 * Records live input to a file, plays it back and checks that objects driven by it behave the
 * same, then covers the file format and the manual and screenshot managers. A manager is
 * registered as a service, and the test component reads input through that service, so live and
 * replayed runs share one path. Device state and registered services have to be cleared between
 * the two runs. Both runs step through the same uneven frame times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../Device/InputTestSupport.h"
#include "../LogCapture.h"
#include "../SettingsHome.h"
#include "../TempDir.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputCache/InputCache.h"
#include "common/Input/InputManagers/CacheInputManager.h"
#include "common/Input/InputManagers/ManualInputManager.h"
#include "common/Input/InputManagers/ReplayInputManager.h"
#include "common/Input/InputManagers/ScreenshotCaptureInputManager.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace {

using namespace Morvane::InputCapture;
using Morvane::ServiceInitializer;
using Phase = Engine::InputDevices::TouchPhase;

// Drags its object with the first finger, as screens do: through the
// registered input manager only, scaled by the frame time.
class Dragger : public Engine::Component {
public:
    void Update() override {
        auto* input = ServiceInitializer::Instance<IInputManager>();
        // Prepare comes before the touch count is read, and a frame without a manager, input or
        // finger leaves the object where it is.
        if (!input || !input->Prepare() || input->TouchCount() == 0) return;
        Morvane::Touch t = input->GetTouch(0);
        // The frames where the finger lands or lifts do not move the object.
        if (t.phase != Morvane::TouchPhase::Moved) return;
        Engine::Vector3 p = transform()->localPosition();
        // Ties the distance to the touch's own deltaTime: 0.05 gives 0.01 + 0.025 = 0.035, while
        // 1/60 gives about 0.018. A replay that lost or changed this value would end up elsewhere.
        const float k = 0.01f + t.deltaTime * 0.5f;
        transform()->SetLocalPosition({p.x + t.deltaPosition.x * k, p.y + t.deltaPosition.y * k, p.z});
    }
};

class InputRecordReplay : public TestSupport::InputDevicesTest {
protected:
    // Clearing the services keeps the live run's manager from being found by the Dragger of the
    // next run.
    void Reset() override {
        TestSupport::InputDevicesTest::Reset();
        ServiceInitializer::ClearAll();
    }
    // Registers a ready component directly, without a group walk. M has to be a component type,
    // and Dragger finds it through the interface.
    template <class M>
    static M* Manager() {
        auto* m = Engine::SceneObject::Create("Input")->AddComponent<M>();
        Morvane::ServiceFactory::RegisterComponentOf<M>(m);
        return m;
    }
    TestSupport::SettingsHome home; // a fresh cache folder
    static constexpr double kSteps[] = {1.0 / 60, 1.0 / 30, 1.0 / 60, 0.05, 1.0 / 60};
    // Repeats the five steps, so frame 5 uses the first one again. Both runs call it with the same
    // index, which gives them identical timing.
    static double Step(int i) { return kSteps[i % 5]; }
};

TEST_F(InputRecordReplay, AReplayedDragMovesTheObjectExactlyAsTheLiveOne) {
    TestSupport::TempDir dir;
    const std::string file = (dir.Path() / "InputCache.json").string();
    constexpr int kFrames = 30;
    std::vector<Engine::Vector3> live, replayed;
    {
        Engine::HeadlessPlayer player;
        auto* recorder = Manager<CacheInputManager>();
        recorder->cachePath = file;
        auto* target = Engine::SceneObject::Create("Target");
        target->AddComponent<Dragger>();
        Engine::Vector2 at{100, 100};
        for (int i = 0; i < kFrames; ++i) {
            // A finger goes down, wanders in uneven steps, lifts, then nothing.
            if (i < 25) {
                // Uneven on both axes: frame 0 gives (-2.5, 0) and frame 8 gives (-1.5, 2.5), so
                // swapped or shifted frames would change the path.
                Engine::Vector2 delta{static_cast<float>(i % 7) - 2.5f, 1.25f * static_cast<float>(i % 3)};
                at = at + delta;
                auto phase = i == 0 ? Phase::Began : i == 24 ? Phase::Ended : Phase::Moved;
                D().touchscreen = std::vector{T(0, at.x, at.y, phase)};
                // A finger that has just landed has no earlier position to differ from, so its
                // delta is zero.
                D().touchscreen->front().delta = i == 0 ? Engine::Vector2{} : delta;
            } else {
                // An empty list, so the touchscreen is present with no finger on it.
                D().touchscreen = std::vector<Engine::InputDevices::Touch>{};
            }
            player.Step(Step(i));
            live.push_back(target->transform()->localPosition());
        }
        // The five frames without touches, 25 to 29, are recorded too; dropping them would shorten
        // the replay.
        EXPECT_EQ(recorder->cache().Cache.size(), static_cast<size_t>(kFrames));
        player.Quit(); // the recording is saved on quit
    }
    // Without this, two objects that never moved would pass the comparison.
    ASSERT_GT(std::abs(live.back().x) + std::abs(live.back().y), 0.1f) << "the live drag must move the object";

    Reset(); // no live input from here on
    auto recording = InputCache::Load(file);
    ASSERT_TRUE(recording.has_value());
    {
        Engine::HeadlessPlayer player;
        auto* replay = Manager<ReplayInputManager>();
        // Started before the first step, so recorded frame 0 meets Step(0).
        replay->Play(*recording);
        auto* target = Engine::SceneObject::Create("Target");
        target->AddComponent<Dragger>();
        for (int i = 0; i < kFrames; ++i) {
            player.Step(Step(i));
            replayed.push_back(target->transform()->localPosition());
        }
        // Finished after exactly as many steps as were recorded. The extra step after this checks
        // what a caller sees beyond the end.
        EXPECT_TRUE(replay->Finished());
        player.Step();
        EXPECT_EQ(replay->TouchCount(), 0); // past the end: no input
    }
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        // Exact equality on purpose: a tolerance would hide values rounded on their way through
        // the file.
        EXPECT_EQ(replayed[i].x, live[i].x) << "frame " << i;
        EXPECT_EQ(replayed[i].y, live[i].y) << "frame " << i;
    }
}

TEST_F(InputRecordReplay, ARecordingKeepsEveryValueThroughItsFile) {
    InputInfo f;
    f.HideInterface = true;
    // One third has no finite decimal form, so it shows whether enough digits are written to get
    // the same float back.
    f.Time = 1.0f / 3.0f;
    f.EditTextString = "Vega";
    f.CaptureScreenshot = true;
    f.TouchCount = 1;
    f.AnyKey = true;
    f.MousePosition = {0.1f, -2.7f, 3e-7f};
    f.Axis["Mouse X"] = -0.3f;
    f.AxisRaws["Horizontal"] = 1.0f;
    f.MouseButtons[1] = true;
    f.Keys[static_cast<int>(Engine::KeyCode::LeftShift)] = true;
    f.Touches[0].Position = {1.1f, 2.2f};
    f.Touches[0].DeltaTime = 0.016666668f;
    f.Touches[0].Phase = "Stationary";
    InputCache cache;
    // The second frame is left at its defaults, to check that an unset edit text comes back unset
    // and not as an empty string.
    cache.Cache = {f, InputInfo{}};
    auto back = InputCache::FromJson(cache.ToJson());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Cache.size(), 2u);
    const InputInfo& g = back->Cache[0];
    EXPECT_EQ(g.Time, f.Time);
    EXPECT_EQ(g.EditTextString, f.EditTextString);
    EXPECT_FALSE(back->Cache[1].EditTextString.has_value());
    EXPECT_EQ(g.MousePosition.z, f.MousePosition.z);
    EXPECT_EQ(g.Axis, f.Axis);
    EXPECT_EQ(g.AxisRaws, f.AxisRaws);
    EXPECT_EQ(g.MouseButtons, f.MouseButtons);
    EXPECT_EQ(g.Keys, f.Keys);
    EXPECT_EQ(g.Touches.at(0).Position, f.Touches.at(0).Position);
    EXPECT_EQ(g.Touches.at(0).DeltaTime, f.Touches.at(0).DeltaTime);
    EXPECT_EQ(g.Touches.at(0).Phase, "Stationary");
    EXPECT_TRUE(g.HideInterface && g.CaptureScreenshot);

    TestSupport::LogCapture log;
    // In order: no text, a root that is an array, a frame with just its Time, and a frame that is
    // a number. Each is refused and logged once, hence the count of four.
    for (const char* bad : {"", "[]", R"({"Cache":[{"Time":1}]})", R"({"Cache":[1]})"})
        EXPECT_FALSE(InputCache::FromJson(bad).has_value()) << bad;
    EXPECT_EQ(log.CountStartingWith("InputCache.Load: not a recording: "), 4u);
}

TEST_F(InputRecordReplay, ManualInputHoldsUntilReplaced) {
    Engine::HeadlessPlayer player;
    auto* manual = Manager<ManualInputManager>();
    D().touchscreen = std::vector{T(0, 5, 5, Phase::Began)}; // live input is ignored
    InputInfo f;
    f.Keys[static_cast<int>(Engine::KeyCode::Space)] = true;
    manual->SetInfo(f);
    // Three frames pass on a single SetInfo, which shows that the state is not used up by the
    // first.
    player.Steps(3);
    EXPECT_TRUE(manual->GetKey(Engine::KeyCode::Space));
    EXPECT_EQ(manual->TouchCount(), 0);
    manual->SetInfo(InputInfo{});
    player.Step();
    EXPECT_FALSE(manual->GetKey(Engine::KeyCode::Space));
}

TEST_F(InputRecordReplay, ScreenshotFramesAskForAPictureAndHideTheInterface) {
    Engine::HeadlessPlayer player;
    auto* shots = Manager<ScreenshotCaptureInputManager>();
    InputCache cache;
    cache.Cache.resize(4);
    cache.Cache[1].CaptureScreenshot = cache.Cache[1].HideInterface = true;
    cache.Cache[3].CaptureScreenshot = true;
    shots->Play(cache);
    // Filled by a callback that holds references to these locals, so it must not be called after
    // the test returns.
    std::vector<size_t> asked;
    std::vector<bool> hidden;
    shots->ScreenshotRequested = [&](size_t i) { asked.push_back(i); };
    // Four recorded frames and two steps past the end. Frame 1 asks for a picture and hides the
    // interface, frame 3 asks without hiding, and the last two steps do neither.
    for (int i = 0; i < 6; ++i) {
        player.Step();
        hidden.push_back(shots->HideInterface());
    }
    EXPECT_EQ(asked, (std::vector<size_t>{1, 3}));
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, false, false, false, false}));
}

} // namespace
