/*
 * Times one refresh of a planet's figures table, from asking the service for the values to laying
 * out the rows. A fake service feeds the provider, whose figureData goes to the list, first
 * through UpdateTable to build the table and then through RefillTable on each iteration. No player
 * runs here: layout happens when the root's Layout is called directly. The scene is destroyed
 * before the template cache, localization and resource settings are reset.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Interface/InfoView/InfoViewTypes.h"
#include "common/AssetLocations.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Screen.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InfoView::FiguresTableList;
using Morvane::Noctilo::InfoView::InfoProvider;

// The once-a-second refresh of a planet's figures table: the provider asks
// the service again for the kind's 22 keys, the list takes the new values and
// the next layout refills its rows (packaged templates, 360 x 640 screen).
void BM_FiguresTableRefreshPlanet(benchmark::State& state) {
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
    Morvane::AssetLocations::SetStreamingAssetsPath(NOCTILO_SOURCE_DIR "/resources/StreamingAssets");
    Morvane::Localization::ResetForTests();
    Morvane::Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    Morvane::Interface::Styles::Instance().Load(Morvane::Interface::Styles::StyleTablePath);
    Morvane::Interface::Styles::Instance().CurrentModeTag("normal");
    Morvane::Interface::InterfaceTypes::Register();
    Morvane::Noctilo::InfoView::InfoViewTypes::Register();
    Engine::LayerMask::SetLayerName(9, "List");
    Engine::Screen::SetSize(360, 640);

    InfoFakes::Entry jupiter;
    jupiter.tags = {"Jupiter"};
    jupiter.title = "Jupiter";
    jupiter.figuresKind = "planet";
    // The names have to match the keys the provider asks the service for, so a row added to the
    // planet's table needs its key here as well.
    const char* keys[] = {"RADIUS",
                          "RADIUS_RELATIVE",
                          "VOLUME",
                          "MASS",
                          "DENSITY",
                          "SURFACE",
                          "GRAVITY",
                          "LDAY",
                          "LYEAR",
                          "ORBIT",
                          "ORBIT_RELATIVE",
                          "TEMPERATURE_AVG_C",
                          "SATELLITES",
                          "RA",
                          "DEC",
                          "AZM",
                          "ALT",
                          "VISUAL_MAGNITUDE",
                          "APPARENT_DIAMETER",
                          "DISTANCE_FROM_EARTH",
                          "DISTANCE_FROM_SUN",
                          "ILLUMINATION"};
    // Each value carries its key, so RADIUS reads "1.234 x 10^5 RADIUS" and the rows differ from
    // one another. The values stay the same for the whole run, so a refresh delivers texts equal
    // to the previous ones.
    for (const char* k : keys) jupiter.values[k] = std::string("1.234 x 10^5 ") + k;
    InfoFakes::InfoService service;
    // The entry is copied into the service, so it has to be complete by now.
    service.entries[{Morvane::Sky::SkyObjectType::Planet, 5}] = jupiter;
    InfoFakes::Selection selection;
    selection.selected = InfoFakes::Body(5, false);
    InfoFakes::Time time;
    // Media and camera keep their defaults here; a benchmark that needs them from this provider
    // has to set them first.
    InfoProvider::Services services;
    services.info = &service;
    services.selection = &selection;
    services.time = &time;
    services.reachable = [] { return false; };
    services.isImperial = [] { return false; };
    services.isFahrenheit = [] { return false; };
    InfoProvider provider(services);
    // Has to run before UpdateTable below, which takes its rows from figureData.
    provider.UpdateData(true);

    auto* rootNode = Engine::SceneObject::Create("Root");
    auto* root = rootNode->AddComponent<Control>();
    root->forcedScale = 1;
    root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* list = Engine::SceneObject::Create("Figures", rootNode)->AddComponent<FiguresTableList>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Matches the width given to Screen::SetSize above; change the two together.
    list->ScreenWidth = 360;
    list->provider = &provider;
    list->header = Engine::Template::Load("Templates/Interface/Info/FiguresHeader");
    list->UpdateTable(provider.figureData);
    // Building the rows for the first time is done in these passes, so the loop times refreshes of
    // a table that already exists.
    for (int i = 0; i < 3; ++i) root->Layout(nullptr);
    for (auto _ : state) {
        provider.UpdateFigures();
        list->RefillTable(provider.figureData);
        root->Layout(nullptr);
        // Keeps the compiler from dropping the result, and includes reading the total size in the
        // measured time.
        benchmark::DoNotOptimize(list->TotalSpace());
    }
    state.counters["rows"] = static_cast<double>(list->ItemCount(0));
    // The list points at the provider, a local variable, so the scene is destroyed while the
    // provider is still alive.
    Engine::Object::DestroyImmediate(rootNode);
    Engine::Template::ClearCache();
    Morvane::Localization::ResetForTests();
    Morvane::AssetLocations::Reset();
    unsetenv("NOCTILO_RESOURCES");
    Engine::Resources::Reset();
}
BENCHMARK(BM_FiguresTableRefreshPlanet)->Unit(benchmark::kMicrosecond);

} // namespace
