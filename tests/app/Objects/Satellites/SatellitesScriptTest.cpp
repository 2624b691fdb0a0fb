/*
 * Runs the satellite layer in a scene with the app's own loader against a loopback service, and
 * checks which satellites are drawn as answers, cache and selection change. A test tells the
 * service what to answer, makes a loader and starts its initial load, then makes the layer, which
 * reaches the loader through the object set. Frames are run until the answers have arrived and
 * been taken in. The cache outlives a loader within a test, so a second loader can play the next
 * start of the app. Clock and viewer stand still, which leaves loader, location and selection as
 * the sources of change.
 */
#include "app/Objects/Satellites/SatellitesScript.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Satellites/NoctiloSatelliteLoader.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"
#include "sky/Objects/Satellites/Scene/SatelliteTypes.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"
#include "tests/sky/SkyCalculator/FakeObjects.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::Json;
using Morvane::LocationService::Location;
using Morvane::Noctilo::NoctiloSatelliteLoader;
using Morvane::Noctilo::SatellitesScript;
namespace Sky = Morvane::Sky;

// Makes the base's setter callable from the fixture, which installs its own loader through it.
class Objects : public Sky::SimpleObjects {
public:
    using SimpleObjects::SetSatellitesLoader;
};

// The member is public, so a test can change the selection directly, without going through the
// interface's setter.
class Selection : public Morvane::Noctilo::ISelection {
public:
    std::shared_ptr<Sky::SkyObject> SelectedObject() const override { return selected; }
    void SelectedObject(std::shared_ptr<Sky::SkyObject> object) override { selected = std::move(object); }
    std::shared_ptr<Sky::SkyObject> selected;
};

// Time stands still: both dates are the same and the step is zero, so no satellite joins or leaves
// because the clock moved on.
class Clock : public Sky::ITimeData {
public:
    double NowJd() const override { return kNowJd; }
    double Jd() const override { return kNowJd; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

class Viewer : public Sky::IViewer {
public:
    Morvane::MathLib::Vector3D Position() const override { return {}; }
    Morvane::MathLib::QuaternionD Rotation() const override { return Morvane::MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 1e-6; }
    double FarMNear() const override { return 1e4; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
};

// The app's loader against the loopback satellite service, the layer on a
// node of its own, drawing from the real satellite template.
class SatelliteLayer : public SkySyncSupport::SkyServerFixture {
protected:
    void SetUp() override {
        SkyServerFixture::SetUp();
        // A skip in the base's SetUp returns from that function only. Without this check the
        // set-up would go on and use a database that may not be there.
        if (IsSkipped()) return;
        Engine::Clock::SetUtcNowMs(kNowMs);
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        // Resources and templates are dropped after the path is set, so nothing loaded earlier in
        // the process stays in use.
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        // The registry outlives a single test, so the rendering components are registered only if
        // that has not happened yet. They and the satellite types must be known before the
        // template is loaded.
        if (!Engine::ComponentRegistry::Find("Engine.MeshFilter")) Engine::RegisterRenderingComponents();
        Sky::RegisterSatelliteTypes();
        provider_ = std::make_unique<Sky::SkyObjectsDataProvider>(*db_);
        Sky::SolarConstructor::SetDataProvider(provider_.get());
        earth_ = SatelliteTestSupport::CatalogueEarth();
        ASSERT_TRUE(earth_);
        navigator_ = std::make_shared<Sky::PlanetNavigator>(earth_, std::make_shared<const Location>(tokyo_));
        sets_ = FixtureSets();
    }
    // This also runs after a skip or a failed assert in SetUp, when there is neither a layer nor a
    // loader yet.
    void TearDown() override {
        // The layer listens to the loader: it goes first, as the scene goes before the object set.
        if (layerNode_) Engine::Object::DestroyImmediate(layerNode_);
        loader_.reset();
        // The constructor class was given a bare pointer to provider_, so it is cleared here,
        // before the fixture's members are destroyed.
        Sky::SolarConstructor::SetDataProvider(nullptr);
        Engine::Clock::Reset();
        SkyServerFixture::TearDown();
    }
    // Main category: fixture sets 0 (the ISS) to 4; visible from Tokyo's cell: 5 and 6.
    void Serve() {
        std::vector<Json> main;
        for (int i = 0; i < 5; ++i) main.push_back(SatelliteNode(sets_[size_t(i)]));
        // Only the edges are taken out of the page, since the control message below supplies the
        // category's key and name itself.
        Json edges = CategoryPage("main-v-5", main, int(main.size()))["satellites"]["edges"];
        // With no-store, HTTP caches are told not to keep the answers, so a repeated request
        // reaches the service and counts in Answered. The visible satellites are filed under the
        // cell of tokyo_, so a location in another cell would not find them.
        Control({{"set",
                  {{"cacheControl", "no-store"},
                   {"satellites",
                    {{"categories", {{"main-v-5", {{"name", "Brightest"}, {"edges", edges}}}}},
                     {"masters", Json::array({{{"id", "visual"}, {"categories", Json::array()}}})},
                     {"visible",
                      {{Sky::SatelliteLoader::CellOf(&tokyo_),
                        Json::array({SatelliteNode(sets_[5]), SatelliteNode(sets_[6])})}}}}}}}});
    }
    std::shared_ptr<NoctiloSatelliteLoader> MakeLoader() {
        auto loader = std::make_shared<NoctiloSatelliteLoader>(&states_, provider_.get());
        loader->ParentObject = earth_;
        // Gives null for an id not seen yet. The map holds strong references, so satellites
        // outlive the loader that stored them, and a test that plays a fresh start has to clear
        // live_.
        loader->GetSatellite = [this](std::int32_t id) {
            auto it = live_.find(id);
            return it != live_.end() ? it->second : nullptr;
        };
        // emplace leaves an existing entry alone: the first object stored under an id remains the
        // one GetSatellite returns.
        loader->StoreSatellite = [this](std::shared_ptr<Sky::Satellite> s) { live_.emplace(s->id(), s); };
        return loader;
    }
    SatellitesScript* MakeLayer() {
        // loader_ must have been made by now, because the layer gets it only through the object
        // set.
        objects_.SetSatellitesLoader(loader_);
        auto* node = Engine::SceneObject::Create("Satellites");
        layerNode_ = node;
        // The component is attached first and wired afterwards, so no frame may run before this
        // method has returned.
        auto* layer = node->AddComponent<SatellitesScript>();
        layer->satelliteTemplate = Engine::Template::Load("Prefabs/Satellites/Satellite");
        layer->objects = &objects_;
        layer->selection = &selection_;
        layer->timeData = std::make_shared<Clock>();
        layer->viewer = std::make_shared<Viewer>();
        layer->navigator = navigator_;
        // Asked anew at each call, with null meaning that there is no place. A test without one
        // clears withPlace_ before it makes the layer.
        layer->CurrentLocation = [this]() -> const Location* { return withPlace_ ? &tokyo_ : nullptr; };
        return layer;
    }
    static std::vector<int> Ids(const SatellitesScript& layer) {
        std::vector<int> ids;
        for (const auto& s : layer.OnScreen()) ids.push_back(s->id());
        return ids;
    }
    // Each drawing is a direct child of the layer's node, so the child count shows duplicates and
    // leftovers that the list of satellites would not.
    static int Nodes(const SatellitesScript& layer) { return layer.sceneObject()->transform()->childCount(); }
    std::vector<int> NoradOf(std::initializer_list<int> indices) {
        std::vector<int> ids;
        // Five characters from index 2 of an element set's first line are the catalogue number: "1
        // 25544U" gives 25544.
        for (int i : indices) ids.push_back(std::stoi(sets_[size_t(i)].line1.substr(2, 5)));
        // Sorted here, while Ids keeps the layer's own order. The comparisons therefore also
        // require OnScreen to come in ascending id.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    Location tokyo_{kTokyo.latitude, kTokyo.longitude, 0};
    bool withPlace_ = true;
    std::unique_ptr<Sky::SkyObjectsDataProvider> provider_;
    std::shared_ptr<Sky::SolarObject> earth_;
    std::shared_ptr<Sky::PlanetNavigator> navigator_;
    std::vector<ElementSetText> sets_;
    std::shared_ptr<NoctiloSatelliteLoader> loader_;
    std::map<std::int32_t, std::shared_ptr<Sky::Satellite>> live_;
    Objects objects_;
    Selection selection_;
    // A bare pointer, null until MakeLayer has run; TearDown destroys the node explicitly.
    Engine::SceneObject* layerNode_ = nullptr;
};

TEST_F(SatelliteLayer, DrawsTheMainCategoryTheVisibleAndAPickWhileItIsSelected) {
    Serve();
    loader_ = MakeLoader();
    loader_->InitialLoad();
    // The main category is complete before the layer exists, so its five satellites do not depend
    // on a later update event.
    ASSERT_TRUE(FramesUntil([&] { return loader_->MainCategory()->IsLoaded(); }));
    auto* layer = MakeLayer();
    // Search, links and taps find the layer in the registry.
    EXPECT_EQ(Morvane::ServiceInitializer::Instance<SatellitesScript>(), layer);
    // The starting place asks for its visible satellites; they join when the service answers.
    ASSERT_TRUE(FramesUntil([&] { return layer->OnScreen().size() == 7; }));
    // Five from the main category and two visible ones make the seven. A single answer by now
    // shows that the layer asks once for its starting place and not at every frame.
    EXPECT_EQ(Answered("visibleSatellites").size(), 1u);
    // So does each new place.
    navigator_->Observer()->CurrentLocation(std::make_shared<const Location>(tokyo_));
    // The new Location has the same coordinates, so the second request comes from the place being
    // announced, not from its having moved.
    ASSERT_TRUE(FramesUntil([&] { return Answered("visibleSatellites").size() == 2; }));
    // Answered counts what the service has sent; the loader and the layer still need frames to
    // take it in.
    Frames(2);
    EXPECT_EQ(Ids(*layer), NoradOf({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Nodes(*layer), 7);
    for (auto* drawing : layer->GmOnScreen())
        EXPECT_EQ(drawing->sceneObject()->name(), std::to_string(drawing->satellite()->id()));
    // A picked satellite of neither list is added once, and stays while selected.
    auto picked = Sky::Satellite::Create(Record(4242, "PICKED", sets_[8].line1, sets_[8].line2), earth_);
    ASSERT_TRUE(picked);
    // Selected before it is added, because a satellite of neither list is kept only while it is
    // the selection.
    selection_.selected = picked;
    layer->AddSatellite(picked);
    layer->AddSatellite(picked);
    Frames(1);
    EXPECT_EQ(Nodes(*layer), 8);
    // Another visible answer makes the layer work out its wanted set again while the pick is still
    // selected, so the eighth satellite has to survive it.
    loader_->UpdateLocation(&tokyo_);
    ASSERT_TRUE(FramesUntil([&] { return Answered("visibleSatellites").size() == 3; }));
    Frames(2);
    EXPECT_EQ(layer->OnScreen().size(), 8u);
    // Another category's news changes nothing; the next wanted set after the selection moved on drops it.
    selection_.selected = nullptr;
    // The pick is no longer selected, yet eight remain: neither the lost selection nor a category
    // other than the main one makes the layer sort out its satellites.
    loader_->CategoryUpdated.Raise(std::make_shared<Sky::Satellites::Category>("amateur"));
    Frames(1);
    EXPECT_EQ(layer->OnScreen().size(), 8u);
    loader_->UpdateLocation(&tokyo_);
    ASSERT_TRUE(FramesUntil([&] { return layer->OnScreen().size() == 7; }));
    Frames(1);
    EXPECT_EQ(Nodes(*layer), 7);
}

TEST_F(SatelliteLayer, WithoutAPlaceOnlyTheMainCategoryAndACachedOneFromTheFirstFrame) {
    Serve();
    // A first run leaves the main category in the cache...
    {
        auto first = MakeLoader();
        first->InitialLoad();
        ASSERT_TRUE(FramesUntil([&] { return first->MainCategory()->IsLoaded(); }));
        // The first run fetches the visible satellites as well. That the second one still draws
        // only five shows that they are not used without a place.
        first->UpdateLocation(&tokyo_);
        ASSERT_TRUE(FramesUntil([&] { return Answered("visibleSatellites").size() == 1; }));
        Frames(2);
    }
    // ...which the next one draws before the server, now failing, has said a word.
    Control({{"set", {{"cacheControl", "no-store"}, {"satellites", {{"errors", {{"satelliteCategory", "down"}}}}}}}});
    // Lets go of the first run's satellites, so the second loader cannot find them in live_ and
    // has to build its own from the cache.
    live_.clear();
    loader_ = MakeLoader();
    loader_->InitialLoad();
    withPlace_ = false;
    auto* layer = MakeLayer();
    // A single frame has to be enough, as the cached category needs no answer from the service.
    Frames(1);
    EXPECT_EQ(Ids(*layer), NoradOf({0, 1, 2, 3, 4}));
    // Further frames give the service's error time to arrive; it must not empty the list drawn
    // from the cache.
    Frames(10);
    EXPECT_EQ(Ids(*layer), NoradOf({0, 1, 2, 3, 4}));
}

TEST_F(SatelliteLayer, OfflineTheSearchFindsTheIssOfTheCachedMainCategory) {
    Serve();
    {
        auto first = MakeLoader();
        first->InitialLoad();
        ASSERT_TRUE(FramesUntil([&] { return first->MainCategory()->IsLoaded(); }));
        ASSERT_TRUE(first->MainCategory()->Contains(25544));
    }
    // No server now: the next start answers from the cache alone.
    Control({{"set", {{"cacheControl", "no-store"}, {"satellites", {{"errors", {{"satelliteCategory", "down"}}}}}}}});
    live_.clear();
    loader_ = MakeLoader();
    loader_->InitialLoad();
    // Asked directly after InitialLoad with no frame in between, so the cached category has to be
    // there when that call returns.
    ASSERT_TRUE(loader_->Category("main-v-5")->Contains(25544));
    auto objects = std::make_shared<SkyTestSupport::FakeObjects>();
    // A bare pointer: loader_ has to stay alive while the registered objects are in use.
    objects->loader = loader_.get();
    Morvane::ServiceInitializer::RegisterInstance<Sky::IObjects>(objects);
    // The catalogue's information service titles the items, as the sky core registers it.
    Morvane::ServiceInitializer::RegisterInstance<Sky::ISkyObjectsInfoProvider>(
        std::make_shared<Sky::SkyObjectsInfoProvider>(*provider_));
    // Made after both registrations, since the object set and the information service reach it
    // through the registry and not as arguments.
    auto provider =
        std::make_unique<Morvane::Noctilo::NoctiloSearchProvider>(std::make_shared<Morvane::Interface::SearchIndex>());
    Morvane::Interface::SearchItemList found;
    Morvane::Interface::FoundedTextMap texts;
    // Typed in lower case, so the match with the satellite's upper-case name must ignore case.
    provider->FilterItems(u"iss", found, texts);
    ASSERT_FALSE(found.empty());
    // The first hit must be the ISS itself. The cast gives null for another kind of item, which
    // the assert below catches before the key is read.
    auto first = std::dynamic_pointer_cast<Morvane::Noctilo::NoctiloSearchItem>(found[0]);
    ASSERT_TRUE(first && first->OptionalParam());
    EXPECT_EQ(first->OptionalParam()->type(), Sky::SkyObjectType::Satellite);
    EXPECT_EQ(first->OptionalParam()->id(), 25544);
    provider.reset();
    // The registry is shared by the process, and its information service refers to provider_. It
    // is emptied after the search provider is gone and before the fixture's members are.
    Morvane::ServiceInitializer::ClearAll();
}

} // namespace
