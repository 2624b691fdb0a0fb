/*
 * Times three moments of the info interface: an open card at rest, a card that switches from one
 * body to another, and a keystroke in the atlas search. Each benchmark builds its own CardScreen,
 * which resets the process-wide registries, fills the fake services and creates a root control,
 * and then puts its view under that root. A call such as SetState or SetText sets the work off,
 * and Frame carries it through by advancing the card's clock and the player together. The views,
 * the provider and the service table point at members of the screen, so the screen has to outlive
 * them.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Interface/InfoView/AtlasView/AtlasList.h"
#include "app/Interface/InfoView/AtlasView/AtlasView.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InfoView/InfoViewTypes.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/IInputManager.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InfoView::InfoProvider;
using Morvane::Noctilo::InfoView::InfoView;
using Morvane::Noctilo::InfoView::InfoViewState;

// No finger on the screen.
class NoInput : public Morvane::InputCapture::IInputManager {
public:
    bool Prepare() override { return true; }
    bool HideInterface() override { return false; }
    std::optional<std::string> EditTextString() override { return std::nullopt; }
    int TouchCount() override { return 0; }
    bool AnyKeyDown() override { return false; }
    bool AnyKey() override { return false; }
    Engine::Vector3 MousePosition() override { return {}; }
    bool GetMouseButton(int) override { return false; }
    float GetAxis(const std::string&) override { return 0; }
    float GetAxisRaw(const std::string&) override { return 0; }
    bool GetKey(Engine::KeyCode) override { return false; }
    Morvane::Touch GetTouch(int) override { return {}; }
};

// The packaged templates, tables and styles on a 1920 x 1080 screen driven by a headless player, with the
// card's Jupiter and Moon from the fakes. Everything is put back when done.
class CardScreen {
public:
    CardScreen() {
        // The last argument makes setenv overwrite a value already in the environment, so the
        // benchmark reads the source tree's resources whatever the shell had set.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
        Morvane::Paths::StreamingAssetsPath(NOCTILO_GENERATED_RESOURCES "/../StreamingAssets");
        Morvane::Localization::ResetForTests();
        // A fixed locale keeps the texts, and with them the layout work, independent of the
        // machine's own language.
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
        auto& styles = Morvane::Interface::Styles::Instance();
        styles.Load(Morvane::Interface::Styles::StyleTablePath);
        styles.CurrentModeTag("normal");
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::Noctilo::InfoView::InfoViewTypes::Register();
        // Benchmarks in one process share this cache, so templates left by an earlier one are
        // dropped before the card is loaded.
        Engine::Template::ClearCache();
        Engine::LayerMask::SetLayerName(9, "List");
        Engine::Screen::ResetForTests();
        Engine::Screen::SetSize(1920, 1080);
        Engine::Screen::SetDpi(160);
        Morvane::Utils::ResetPixelScale();
        Morvane::ServiceInitializer::ClearAll();
        // Registers the plain address of a member. ClearAll has to come before this line, or it
        // would drop the entry, and the destructor calls it again before the member itself goes
        // away.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Sky::AtlasProvider::ResetForTests();
        // The player is made before the first scene object, and the destructor takes the two down
        // in the opposite order.
        player = std::make_unique<Engine::HeadlessPlayer>();
        auto* node = Engine::SceneObject::Create("Root");
        root = node->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};

        // The table holds addresses of this object's own fakes. It is filled completely, and both
        // entries are stored, before the provider is built from it at the end of the constructor.
        services.info = &info;
        services.selection = &selection;
        services.time = &time;
        services.media = &media;
        services.reachable = [] { return true; };
        services.isImperial = [] { return false; };
        services.isFahrenheit = [] { return false; };
        services.camera = &camera;
        // Entries are keyed by object type and number. The 5 here and the 3 below are the numbers
        // the benchmarks pass to InfoFakes::Body, and the Moon is filed under the Planet type too,
        // so a new body needs an entry with a matching key.
        info.entries[{Morvane::Sky::SkyObjectType::Planet, 5}] = {
            {"Jupiter"}, "Jupiter", std::string("planet"), std::vector<std::string>{"Jupiter"}, false, {}};
        info.entries[{Morvane::Sky::SkyObjectType::Planet, 3}] = {{"Moon"},     "Moon", std::string("moon"),
                                                                  std::nullopt, true,   {}};
        provider = std::make_unique<InfoProvider>(services);
    }
    // The scene goes first, because a card under the root still points at the provider and the
    // camera. The provider and the player follow, and the shared registries are reset after that.
    ~CardScreen() {
        if (root) Engine::Object::DestroyImmediate(root->sceneObject());
        provider.reset();
        player.reset();
        Morvane::Sky::AtlasProvider::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
        Engine::LayerMask::ResetNames();
        Engine::Template::ClearCache();
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
        Morvane::Paths::ResetForTests();
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
    }

    // Returns null when the template yields no node or the node has no InfoView, and callers skip
    // the benchmark then. The view belongs to the scene tree under the root, so the caller must
    // not delete it.
    InfoView* MakeCard() {
        auto* node = Engine::Instantiate(Engine::Template::Load(InfoView::kTemplatePath), root->transform());
        auto* view = node ? node->GetComponent<InfoView>() : nullptr;
        if (!view) return nullptr;
        view->infoProvider = provider.get();
        view->camera = &camera;
        // The card reads its time from the screen's own clock, so fades advance by 1/60 s per
        // frame however long a frame really takes.
        view->realTime = [this] { return clock; };
        view->isPortrait = [] { return false; };
        view->UpdateAppearanceProgress(1);
        return view;
    }
    // The selection is set first because the provider reads the same object through its services,
    // so both agree by the time SetState runs. The order matters for the pointer as well: it is
    // copied into the selection before being moved into the state, and would be null afterwards.
    void Open(InfoView* view, std::shared_ptr<Morvane::Sky::SkyObject> object) {
        selection.selected = object;
        view->SetState(std::make_shared<InfoViewState>(std::move(object), "", nullptr), nullptr);
    }
    // The clock moves before the player steps, so the code run in the step already sees the new
    // time. Both advance by the same 1/60 s and have to be changed together.
    void Frame() {
        clock += 1.0f / 60;
        player->Step(1.0 / 60);
    }

    NoInput input;
    std::unique_ptr<Engine::HeadlessPlayer> player;
    // Not owned here: the scene holds the component, and the destructor destroys it through its
    // scene object.
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    InfoFakes::InfoService info;
    InfoFakes::Selection selection;
    InfoFakes::Time time;
    InfoFakes::Media media;
    InfoFakes::Camera camera;
    InfoProvider::Services services;
    std::unique_ptr<InfoProvider> provider;
    float clock = 100;
};

// A frame of Jupiter's open card in landscape with nothing changing: the slider, the facts card and the
// menu settled, no finger down.
void BM_InfoCardIdleFrame(benchmark::State& state) {
    CardScreen screen;
    InfoView* view = screen.MakeCard();
    if (!view) {
        // SkipWithError just marks the run as failed; the return is what keeps the null view from
        // being used below.
        state.SkipWithError("no card template");
        return;
    }
    screen.Open(view, InfoFakes::Body(5, false));
    // 240 frames of 1/60 s make 4 seconds of card time, all spent before timing starts.
    for (int i = 0; i < 240; ++i) screen.Frame(); // past the fades and the facts' return
    for (auto _ : state) screen.Frame();
    // Shows in the report how many sections the card held, so a time taken on an empty card can be
    // told apart.
    state.counters["sections"] = static_cast<double>(view->menuDict.size());
}
BENCHMARK(BM_InfoCardIdleFrame)->Unit(benchmark::kMicrosecond);

// Jupiter's card from `SetState` to its first drawn frame, coming from the Moon's (so every section and the
// menu are prepared again).
void BM_InfoCardJupiterSetStateToFirstFrame(benchmark::State& state) {
    CardScreen screen;
    InfoView* view = screen.MakeCard();
    if (!view) {
        state.SkipWithError("no card template");
        return;
    }
    // Both bodies are made once, outside the loop, so creating them is not part of the measured
    // time.
    const auto jupiter = InfoFakes::Body(5, false), moon = InfoFakes::Body(3, false);
    screen.Open(view, moon);
    for (int i = 0; i < 30; ++i) screen.Frame();
    for (auto _ : state) {
        screen.Open(view, jupiter);
        screen.Frame();
        // The way back to the Moon is left out of the timing. Without it the next Open would set
        // Jupiter on a card that already shows Jupiter.
        state.PauseTiming();
        screen.Open(view, moon);
        screen.Frame();
        // Each iteration starts with an empty request list in the media fake, so the list can't
        // grow with the iteration count.
        screen.media.requests.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InfoCardJupiterSetStateToFirstFrame)->Unit(benchmark::kMillisecond);

// One keystroke in the Moon's atlas search ("ma" to "mar"), the list rebuilt and laid out in the next frame.
void BM_InfoCardMoonAtlasKeystroke(benchmark::State& state) {
    CardScreen screen;
    using Morvane::Noctilo::InfoView::AtlasView;
    auto* node = Engine::Instantiate(Engine::Template::Load(AtlasView::kTemplatePath), screen.root->transform());
    auto* view = node ? node->GetComponent<AtlasView>() : nullptr;
    // The loop uses the edit field and the counter at the end uses the list, so a template lacking
    // either is skipped here.
    if (!view || !view->editText || !view->commonList) {
        state.SkipWithError("no atlas template");
        return;
    }
    view->SetAtlasProvider(&Morvane::Sky::AtlasProvider::Instance());
    view->Prepare("Moon", 1737.4f / 6371.0f);
    // Asked after Prepare, on the same provider instance the view was given; without an atlas
    // there would be no list to search.
    if (!Morvane::Sky::AtlasProvider::Instance().CurrentAtlas()) {
        state.SkipWithError("no Moon atlas");
        return;
    }
    // Starts from "ma" and lets five frames pass, so the first timed keystroke is the same change
    // as the later ones.
    view->editText->SetText("ma");
    for (int i = 0; i < 5; ++i) screen.Frame();
    for (auto _ : state) {
        view->editText->SetText("mar");
        screen.Frame();
        // Puts "ma" back outside the timing, so that the next "mar" is again a change of text.
        state.PauseTiming();
        view->editText->SetText("ma");
        screen.Frame();
        state.ResumeTiming();
    }
    // The last text set in the loop is "ma", so this counts the rows for "ma", not for "mar".
    state.counters["rows"] = static_cast<double>(view->commonList->ItemCount(0));
}
BENCHMARK(BM_InfoCardMoonAtlasKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
