// The search panel as the app opens it over the generated catalogue: from a
// letter typed into its text field to the first drawn row of the list showing
// the result for the text so far, one headless frame after another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/NavigationStack.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Objects/Sky/States.h"
#include "bench/app/CatalogueSky.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/Interface/Search/SearchTabView.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Text/Utf16.h"

namespace {

using Clock = std::chrono::steady_clock;
using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::NoctiloSearchView;
namespace Nav = Morvane::Noctilo::Navigation;

// A letter the panel has not answered within this many frames counts as missed.
constexpr int kFrameLimit = 120;

// The main screen and its panel stack over the sky, the search panel opened by its button.
struct PanelScreen {
    BenchSupport::CatalogueSky& sky;
    InterfaceScript* screen = nullptr;
    Nav::NavigationManager* navigation = nullptr;
    NoctiloSearchView* panel = nullptr;
    Morvane::Interface::EditText* field = nullptr;

    explicit PanelScreen(BenchSupport::CatalogueSky& s) : sky(s) {
        if (!sky.ok) return;
        // The app's templates come from the source tree; adding the catalogue's root again re-indexes both.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Dispatcher::Instance();
        // A user past the first run: the button opens the panel at once.
        Morvane::Noctilo::States::shouldShowTutorial = false;
        auto* root = Engine::SceneObject::Create("Interface");
        root->SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto* zone = Engine::SceneObject::Create("SafeZone", root);
        zone->SetLayer(root->layer());
        auto* safe = zone->AddComponent<Control>();
        safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = safe;
        auto* stackNode = Engine::SceneObject::Create("Navigation", root);
        stackNode->SetLayer(root->layer());
        stackNode->AddComponent<Nav::NavigationStack>();
        navigation = Morvane::ServiceInitializer::Instance<Nav::NavigationManager>();
        sky.Frames(3);
        if (!navigation || !screen->searchButton) return;
        screen->OnButtonClick(screen->searchButton);
        for (int n = 0; n < kFrameLimit && navigation->IsTransitInProgress(); ++n) sky.Frames(1);
        panel = dynamic_cast<NoctiloSearchView*>(navigation->TopPanel());
        field = panel && panel->CurrentTab() ? panel->CurrentTab()->EditField() : nullptr;
        // As a few seconds into a run: the screen has drained everything queued into the index.
        if (screen->SearchProvider()) screen->SearchProvider()->FinishIndexing();
    }
    bool Ready() const { return field != nullptr; }

    std::string FirstRow() const {
        auto* list = panel->CurrentList();
        auto* row = list ? dynamic_cast<Morvane::Interface::ListItem*>(list->GetItem(0, 0)) : nullptr;
        return row && row->_title ? row->_title->Text() : std::string();
    }
    // The first drawn row's title once it shows the results for `text`, else empty.
    std::string ShownFor(const std::string& text) const {
        auto* list = panel->CurrentList();
        const auto& results = screen->SearchProvider()->SearchResults();
        if (!list || list->Tab != results || results->SearchText() != Engine::Utf16::FromUtf8(text)) return {};
        if (results->NumSections() == 0 || results->Item(0)->DirectItems().empty()) return {};
        const std::string title = FirstRow();
        return title == Engine::Utf16::ToUtf8(results->Item(0)->DirectItems().front()->displayName()) ? title
                                                                                                      : std::string();
    }
};

struct Query {
    std::string text, first;
};

void BM_TypedLetterToShownRow(benchmark::State& state) {
    auto& sky = BenchSupport::CatalogueSky::Get();
    if (!sky.ok) return state.SkipWithError("no generated catalogue");
    static PanelScreen panel(sky);
    if (!panel.Ready()) return state.SkipWithError("the search panel or its text field did not open");
    const std::vector<Query> queries = {{"Andromeda Galaxy", "Andromeda Galaxy"},
                                        {"Sirius", "Sirius"},
                                        {"M42", "Great Orion Nebula"},
                                        {"Jupiter", "Jupiter"}};
    std::vector<double> ms;
    std::vector<int> frames;
    int missed = 0, wrong = 0;
    for (auto _ : state) {
        for (const auto& q : queries) {
            std::string shown;
            for (size_t n = 1; n <= q.text.size(); ++n) {
                const std::string typed = q.text.substr(0, n);
                const auto t0 = Clock::now();
                // As typing does: the field's text changes and its next update reports it.
                panel.field->editString = typed;
                int f = 0;
                shown.clear();
                while (f < kFrameLimit && shown.empty()) {
                    sky.Frames(1);
                    ++f;
                    shown = panel.ShownFor(typed);
                }
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                frames.push_back(f);
                if (shown.empty() && missed++ < 8)
                    std::fprintf(stderr, "BM_TypedLetterToShownRow: \"%s\" not shown within %d frames, row 0 \"%s\"\n",
                                 typed.c_str(), kFrameLimit, panel.FirstRow().c_str());
            }
            if (shown != q.first && wrong++ < 8)
                std::fprintf(stderr, "BM_TypedLetterToShownRow: \"%s\" shows \"%s\" first, not \"%s\"\n",
                             q.text.c_str(), shown.c_str(), q.first.c_str());
            state.PauseTiming();
            panel.field->editString.clear();
            sky.Frames(6);
            state.ResumeTiming();
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["median_frames"] = frames[frames.size() / 2];
    state.counters["worst_frames"] = frames.back();
    state.counters["letters"] = static_cast<double>(ms.size());
    state.counters["missed"] = missed;
    state.counters["wrong_first"] = wrong;
}
BENCHMARK(BM_TypedLetterToShownRow)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
