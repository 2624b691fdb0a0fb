// The sky search's satellites against the loopback satellite service: the
// app's loader over the January 2018 element sets, Tokyo, 2018-01-25.
#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/SearchView/SatellitesCategorySearchTab.h"
#include "app/Objects/Satellites/NoctiloSatelliteLoader.h"
#include "app/Objects/Sky/DezOdir.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/LocationService/Location.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"
#include "tests/sky/SkyCalculator/FakeObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace SatelliteTestSupport;
using Morvane::Json;
using Morvane::Interface::SearchItemPtr;
using Morvane::Noctilo::NoctiloSatelliteLoader;
using Morvane::Noctilo::NoctiloSearchItem;
namespace Sky = Morvane::Sky;

// Drives the satellites tab of the sky search over a real loader whose answers come from a local
// server. SetUp builds the chain in order of need: server answers, loader, fake sky objects,
// registered services and, last, the provider; TearDown takes it apart from the provider down. The
// loader keeps its satellites in live_ and finds them there again, so the tests can compare
// instances. Loads finish only while frames run, so the tests wait with FramesUntil before they
// read rows.
constexpr int kMain = 5;     // fixture sets 0 to 4, the ISS first
constexpr int kAmateur = 9;  // fixture sets 5 to 13
// The nine amateur sets come as a page of 5 and a page of 4, while the five main sets fit in one
// page.
constexpr int kPageSize = 5; // the service's page, so the category takes two

class SkySearchSatellites : public SkySyncSupport::SkyServerFixture {
protected:
    void SetUp() override {
        SkyServerFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before its members are used.
        if (IsSkipped()) return;
        Engine::Clock::SetUtcNowMs(kNowMs);
        data_ = std::make_unique<Sky::SkyObjectsDataProvider>(*db_);
        // The static holder gets a raw pointer, so TearDown must clear it while data_ still lives.
        Sky::SolarConstructor::SetDataProvider(data_.get());
        earth_ = SatelliteTestSupport::CatalogueEarth();
        ASSERT_TRUE(earth_);
        sets_ = FixtureSets();
        // Edges and Norad index sets_ without a bounds check, up to 13, so fewer than 14 sets must
        // stop the test here.
        ASSERT_GE(sets_.size(), size_t(kMain + kAmateur));
        // The answers have to be in place before InitialLoad sends its first request.
        Serve();
        loader_ = std::make_shared<NoctiloSatelliteLoader>(&states_, data_.get());
        loader_->ParentObject = earth_;
        // Gives null for an unknown id and the stored instance for a known one.
        loader_->GetSatellite = [this](std::int32_t id) {
            auto it = live_.find(id);
            return it != live_.end() ? it->second : nullptr;
        };
        // emplace keeps the first satellite stored under an id; a second one with the same id is
        // dropped.
        loader_->StoreSatellite = [this](std::shared_ptr<Sky::Satellite> s) { live_.emplace(s->id(), s); };
        loader_->InitialLoad();
        // The first test reads both the main section and the category rows, so both answers must
        // have arrived.
        ASSERT_TRUE(FramesUntil([&] { return loader_->MainCategory()->IsLoaded() && !loader_->Categories().empty(); }));
        objects_ = std::make_shared<SkyTestSupport::FakeObjects>();
        // The fake gets a raw pointer and does not own the loader; loader_ keeps it alive until
        // TearDown.
        objects_->loader = loader_.get();
        Morvane::ServiceInitializer::RegisterInstance<Sky::IObjects>(objects_);
        Morvane::ServiceInitializer::RegisterInstance<Sky::ISkyObjectsInfoProvider>(
            std::make_shared<Sky::SkyObjectsInfoProvider>(*data_));
        provider_ = std::make_unique<Morvane::Noctilo::NoctiloSearchProvider>(
            std::make_shared<Morvane::Interface::SearchIndex>());
        // A fixed Julian date keeps computed rows independent of the wall clock. The last test
        // replaces it with an evening time.
        provider_->NowJd = [] { return kNowJd; };
    }
    void TearDown() override {
        // The provider's tabs listen to the loader, which goes with the objects.
        provider_.reset();
        Morvane::ServiceInitializer::ClearAll();
        loader_.reset();
        // data_ is freed only with the fixture itself, after this, so the static pointer never
        // dangles.
        Sky::SolarConstructor::SetDataProvider(nullptr);
        Engine::Clock::Reset();
        SkyServerFixture::TearDown();
    }
    // Takes the half-open range [from, to). Cursors use the index in sets_, so they stay distinct
    // across categories: the main one has c0 to c4, the amateur one c5 to c13.
    Json Edges(size_t from, size_t to) const {
        Json edges = Json::array();
        for (size_t i = from; i < to; ++i)
            edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", SatelliteNode(sets_[i])}});
        return edges;
    }
    // Sends all answers in one control message. The master list carries only the category's name
    // and its total of 9; the satellites themselves stand under the category's id, and the service
    // cuts them into pages.
    void Serve() {
        const Json amateur = {
            {"id", "amateur"}, {"content", {{"name", "Amateur radio"}}}, {"satellites", {{"totalCount", kAmateur}}}};
        Control({{"set",
                  {{"cacheControl", "no-store"},
                   {"satellites",
                    {{"pageSize", kPageSize},
                     {"masters", Json::array({{{"id", "gpredict"}, {"categories", Json::array({amateur})}}})},
                     {"categories",
                      {{"main-v-5", {{"name", "Brightest"}, {"edges", Edges(0, kMain)}}},
                       {"amateur", {{"name", "Amateur radio"}, {"edges", Edges(kMain, kMain + kAmateur)}}}}}}}}}});
    }
    // Rows of other types are left out, and a search item without an object gives -1, so such a
    // row shows up as a mismatch instead of a crash.
    static std::vector<int> Ids(const Morvane::Interface::SearchSection& section) {
        std::vector<int> ids;
        for (const auto& item : section.DirectItems())
            if (auto sky = std::dynamic_pointer_cast<NoctiloSearchItem>(item))
                ids.push_back(sky->OptionalParam() ? sky->OptionalParam()->id() : -1);
        return ids;
    }
    // Columns 3 to 7 of an element set's first line hold the catalogue number: a line that starts
    // "1 25544U" gives 25544. Leading zeros are dropped by stoi.
    int Norad(size_t set) const { return std::stoi(sets_[set].line1.substr(2, 5)); }

    // Declared before the members below, so it is destroyed after them; the loader was given its
    // raw pointer.
    std::unique_ptr<Sky::SkyObjectsDataProvider> data_;
    std::shared_ptr<Sky::SolarObject> earth_;
    std::vector<ElementSetText> sets_;
    std::shared_ptr<NoctiloSatelliteLoader> loader_;
    // Shares ownership of the satellites, keyed by the id the loader looks them up with.
    std::map<std::int32_t, std::shared_ptr<Sky::Satellite>> live_;
    std::shared_ptr<SkyTestSupport::FakeObjects> objects_;
    std::unique_ptr<Morvane::Noctilo::NoctiloSearchProvider> provider_;
};

TEST_F(SkySearchSatellites, TheTabListsTheMainSatellitesThenACategoryWhoseTabLoadsMoreUntilItIsFull) {
    if (IsSkipped()) return;
    auto& tab = *provider_->GetTab(4);
    ASSERT_GE(tab.NumSections(), 2u);
    // The main category, newest catalogue numbers first.
    std::vector<int> main;
    for (int i = 0; i < kMain; ++i) main.push_back(Norad(size_t(i)));
    // An ascending sort over reverse iterators leaves the vector descending: 1, 3, 2 becomes 3, 2,
    // 1.
    std::sort(main.rbegin(), main.rend());
    EXPECT_EQ(Ids(*tab.Item(0)), main);
    // Then one section per master category, a row per category that opens its own tab.
    ASSERT_EQ(tab.Item(1)->DirectItems().size(), 1u);
    const auto group = tab.Item(1)->DirectItems().front();
    EXPECT_EQ(group->displayName(), u"Amateur radio");
    ASSERT_TRUE(group->HasChildren());
    EXPECT_EQ(provider_->GetItemDetailType(group, &tab), Morvane::Interface::ListItemDetails::Group)
        << "the row only opens its category";
    // The cast is unchecked and holds only because this row was made for a satellite category.
    auto& category = static_cast<Morvane::Noctilo::SatellitesCategorySearchTab&>(*group->Children());

    // Opened, the category asks for its first page and shows a load-more row below it.
    category.Load();
    // Waits for rows as well as for the flag, because the next checks count rows.
    ASSERT_TRUE(FramesUntil([&] { return category.HasLoaded() && !category.Item(0)->DirectItems().empty(); }));
    EXPECT_EQ(category.Item(0)->DirectItems().size(), size_t(kPageSize));
    ASSERT_EQ(category.Item(1)->DirectItems().size(), 1u);
    EXPECT_EQ(category.Item(1)->DirectItems().front(), category.LoadMoreItem());

    // Tapping it logs the tap and brings the rest; a full category has no load-more row.
    analytics_->events.clear();
    EXPECT_TRUE(provider_->SelectItem(category.LoadMoreItem()));
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0].category, "LoadMore");
    EXPECT_EQ(analytics_->events[0].action, "Click");
    ASSERT_TRUE(FramesUntil([&] { return category.Item(0)->DirectItems().size() == size_t(kAmateur); }));
    EXPECT_TRUE(category.Item(1)->DirectItems().empty());
    // Only the set of satellites matters here, not its order. With both lists sorted, a missing,
    // extra or repeated id still makes them differ.
    std::vector<int> amateur = Ids(*category.Item(0)), expected;
    for (int i = kMain; i < kMain + kAmateur; ++i) expected.push_back(Norad(size_t(i)));
    std::sort(amateur.begin(), amateur.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(amateur, expected);
}

// A category row lives in the search index, which a build job on a worker can
// release after the sky's objects (and their loader) have gone.
TEST_F(SkySearchSatellites, ACategoryRowReleasedAfterTheLoaderLeavesTheLoaderAlone) {
    if (IsSkipped()) return;
    auto& tab = *provider_->GetTab(4);
    ASSERT_GE(tab.NumSections(), 2u);
    ASSERT_EQ(tab.Item(1)->DirectItems().size(), 1u);
    SearchItemPtr row = tab.Item(1)->DirectItems().front();
    ASSERT_TRUE(row->HasChildren());
    // Watches the tab without keeping it alive, so that expired() tells when the row lets it go.
    std::weak_ptr<Morvane::Interface::SearchTab> category = row->Children();
    // After these three steps the row is the last owner of its category's tab.
    provider_.reset();
    Morvane::ServiceInitializer::ClearAll();
    loader_.reset();
    ASSERT_FALSE(category.expired()) << "the row still holds its category's tab";
    // The move leaves the test without a reference, so the tab is destroyed on the worker thread.
    // The join makes sure that has happened before the check.
    std::thread([row = std::move(row)]() mutable { row.reset(); }).join();
    EXPECT_TRUE(category.expired());
}

TEST_F(SkySearchSatellites, TypedIssFindsTheIssAndAChosenSatelliteJoinsTheSky) {
    if (IsSkipped()) return;
    Morvane::Interface::SearchItemList found;
    Morvane::Interface::FoundedTextMap texts;
    provider_->FilterItems(u"iss", found, texts);
    ASSERT_FALSE(found.empty());
    auto first = std::dynamic_pointer_cast<NoctiloSearchItem>(found.front());
    ASSERT_TRUE(first && first->OptionalParam());
    EXPECT_EQ(first->OptionalParam()->type(), Sky::SkyObjectType::Satellite);
    EXPECT_EQ(first->OptionalParam()->id(), 25544);
    EXPECT_EQ(first->OptionalParam(), loader_->MainCategory()->Satellite(25544)) << "the loader's own instance";
    // Its row's altitude is ephem's, high in Tokyo's evening sky.
    const double evening = 2458143.5 + (9 + (29 + 38 / 60.0) / 60.0) / 24.0;
    // The navigator is static, so it is set just for this one computation and reset before the
    // assertions, which could leave the test early.
    Morvane::Noctilo::DezOdir::navigator = std::make_shared<Sky::PlanetNavigator>(
        earth_, std::make_shared<const Morvane::LocationService::Location>(kTokyo.latitude, kTokyo.longitude, 0.0));
    provider_->NowJd = [evening] { return evening; };
    const auto info = provider_->ComputeRowInfo(first, 0, 0, true);
    Morvane::Noctilo::DezOdir::navigator.reset();
    const auto reference = Ephem("state", kTokyo, {Num(evening)}, 3);
    ASSERT_EQ(reference.size(), 3u);
    // stod throws on an empty text, so that case must end the test first. It reads the leading
    // number and ignores what follows.
    ASSERT_FALSE(info.altitude.empty());
    EXPECT_NEAR(std::stod(info.altitude), reference[0], 0.3);
    std::vector<std::shared_ptr<Sky::Satellite>> added;
    provider_->AddSatellite = [&](const std::shared_ptr<Sky::Satellite>& s) { added.push_back(s); };
    EXPECT_TRUE(provider_->SelectItem(first));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->id(), 25544);
}

} // namespace
