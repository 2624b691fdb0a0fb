// A long list and a text field in a real window: SDL mouse and text events
// through the platform input and the touch router. Without a display the test
// runs itself again under a virtual X server.
#include "tests/common/Interface/ListTestSupport.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Host/WindowHost.h"
#include "platform/Input/InputDevices.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Time/Time.h"

namespace {

using namespace Morvane::Interface;
using TestSupport::TableList;

constexpr int W = 300, H = 400;

// Runs one scripted step per frame, in window pixels from the top-left.
class EventScript : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    std::function<void(int)> everyFrame;
    int frame = 0;
    void Update() override {
        ++frame;
        if (auto it = steps.find(frame); it != steps.end()) it->second();
        if (everyFrame) everyFrame(frame);
    }
};

void Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
}

void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
}

void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// The window's interface: camera, root and input service, torn down after.
class WindowInterface {
public:
    WindowInterface() {
        Engine::Screen::ResetForTests();
        Engine::Screen::SetDpi(100);
        Morvane::Utils::ResetPixelScale();
        MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live_);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Engine::LayerMask::SetLayerName(9, "List");
    }
    ~WindowInterface() {
        Engine::LayerMask::ResetNames();
        MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Dispatcher::ResetForTests();
        Engine::InputDevices::Current().Reset();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
    }
    // The camera node (carrying the script) and the full-window root.
    std::pair<EventScript*, Morvane::Noctilo::BaseInterfaceScript*> Build() {
        auto* camNode = Engine::SceneObject::Create("InterfaceCamera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        auto* script = camNode->AddComponent<EventScript>();
        auto* root = Engine::SceneObject::Create("Root")->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        root->interfaceCamera = cam;
        return {script, root};
    }
    static int Run(Engine::Player& player, int frames) {
        Engine::WindowHost::Options o;
        o.width = W;
        o.height = H;
        o.maxFrames = frames;
        return Engine::WindowHost::Run(player, o);
    }

private:
    Morvane::InputCapture::DefaultInputManager live_;
};

// A quick upward flick over ten thousand rows: the list keeps gliding after
// the button comes up, slows frame by frame, and only the rows in view exist.
TEST(WindowList, TenThousandRowsGlideOnAfterAFlick) {
    NOCTILO_NEEDS_DISPLAY();
    WindowInterface ui;
    {
        Engine::Player player;
        auto [script, root] = ui.Build();
        auto* node = Engine::SceneObject::Create("List", root->sceneObject());
        node->SetLayer(9);
        auto* list = node->AddComponent<TableList>();
        list->forcedScale = 1;
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list->sections = TableList::Uniform(1, 10000, 50, 0);
        list->recycle = true;
        list->MouseControl(true);

        constexpr int release = 12;
        script->steps[3] = [] { Motion(150, 350); };
        script->steps[4] = [] { Button(SDL_MOUSEBUTTONDOWN, 150, 350); };
        for (int f = 5; f < release; ++f) script->steps[f] = [f] { Motion(150, 350 - 40 * (f - 4)); };
        script->steps[release] = [] { Button(SDL_MOUSEBUTTONUP, 150, 350 - 40 * (release - 5)); };
        std::vector<float> positions;
        std::vector<double> times;
        std::size_t mostRows = 0;
        script->everyFrame = [&](int) {
            positions.push_back(list->scrollPosition);
            times.push_back(Engine::Time::timeAsDouble());
            mostRows = std::max(mostRows, list->VisibleItems().size());
        };
        // At a steady 60 frames a second, so the flick has a speed a finger could give.
        Engine::Time::SetTargetFrameRate(60);
        constexpr int frames = 150;
        EXPECT_EQ(WindowInterface::Run(player, frames), frames);
        Engine::Time::SetTargetFrameRate(-1);
        ASSERT_EQ(positions.size(), static_cast<std::size_t>(frames));
        const float atRelease = positions[release];
        const float dragged = atRelease - positions[3];
        EXPECT_GT(dragged, 150) << "the finger went up 280 px";
        const float glide = positions[frames - 1] - atRelease;
        EXPECT_GT(glide * dragged, 0) << "it glides on the way it was thrown";
        EXPECT_GT(std::abs(glide), 100);
        // Frame times vary in a window, so the glide is judged by its speed over time.
        auto speed = [&](int from, int to) {
            return std::abs(positions[to] - positions[from]) / (times[to] - times[from]);
        };
        EXPECT_LT(speed(release + 40, release + 50), 0.5 * speed(release + 2, release + 12)) << "and slows down";
        EXPECT_EQ(std::fmod(positions[frames - 1], 50.0f), 0.0f) << "coming to rest on a row";
        EXPECT_LE(mostRows, 12u) << "rows out of view are not made";
        EXPECT_LE(list->made, 14);
        player.Quit();
    }
}

// A click on the search field takes the focus, and typed text (SDL text
// events, Latin and Cyrillic) arrives in the field and in its user event.
TEST(WindowText, ClickedFieldTakesTypedText) {
    NOCTILO_NEEDS_DISPLAY();
    WindowInterface ui;
    {
        Engine::Player player;
        auto [script, root] = ui.Build();
        auto* node = Engine::SceneObject::Create("Search", root->sceneObject());
        node->SetActive(false);
        auto* clear = Engine::SceneObject::Create("ClearButton", node)->AddComponent<Morvane::Interface::Button>();
        clear->forcedScale = 1;
        auto* hint = Engine::SceneObject::Create("PlaceHolder", node)->AddComponent<SpriteText>();
        hint->forcedScale = 1;
        hint->SetMeasurer(std::make_unique<FixedAdvanceMeasurer>());
        auto* field = node->AddComponent<EditText>();
        field->forcedScale = 1;
        field->DesignSize = {200, 40}; // centred: window 50..250 x 180..220
        field->MouseControl(true);
        std::vector<std::string> byUser;
        field->OnTextChangedByUser.Subscribe([&](EditText*, std::string t) { byUser.push_back(t); });
        node->SetActive(true);

        bool focusedBeforeTyping = false;
        script->steps[3] = [] { Motion(150, 200); };
        script->steps[4] = [] { Button(SDL_MOUSEBUTTONDOWN, 150, 200); };
        script->steps[6] = [] { Button(SDL_MOUSEBUTTONUP, 150, 200); };
        script->steps[8] = [&] {
            focusedBeforeTyping = field->GetFocus();
            Text("Sir");
        };
        script->steps[10] = [] { Text("ius "); };
        script->steps[12] = [] { Text("Сириус"); };
        EXPECT_EQ(WindowInterface::Run(player, 16), 16);
        EXPECT_TRUE(focusedBeforeTyping);
        EXPECT_EQ(field->GetText(), "Sirius Сириус");
        EXPECT_EQ(byUser, (std::vector<std::string>{"Sir", "Sirius ", "Sirius Сириус"}));
        player.Quit();
    }
}

} // namespace
