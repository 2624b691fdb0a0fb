#include "app/Interface/SearchView/SatellitesSearchSource.h"
#include "app/Interface/SearchView/SatellitesSearchTab.h"
#include "common/Initializer/ServiceInitializer.h"
#include "tests/common/MainLoop.h"
#include "tests/sky/SkyCalculator/FakeObjects.h"

#include <gtest/gtest.h>

namespace {

// A satellite search that never answers, as a server that does not reply.
class SilentLoader : public SkyTestSupport::HeldSatellitesLoader {
public:
    int searches = 0, cancels = 0;
    void Search(const std::string&, SearchCallback) override { ++searches; }
    void CancelSearch() override { ++cancels; }
    bool IsSearchEnded() const override { return cancels > 0; }
};

TEST(SatellitesSearchSource, ASearchThatNeverAnswersEndsEmptyAfterItsTimeOut) {
    TestSupport::MainLoop loop;
    Morvane::ServiceInitializer::ClearAll();
    SilentLoader loader;
    auto objects = std::make_shared<SkyTestSupport::FakeObjects>();
    objects->loader = &loader;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects);
    Morvane::Noctilo::SatellitesSearchSource source(nullptr);
    source.Timeout = 0.1;
    int pages = 0;
    size_t items = 99;
    source.Found.Add([&](Morvane::Interface::IExternalSearchSource*, const Morvane::Interface::SearchItemList& page) {
        ++pages;
        items = page.size();
    });
    source.StartSearching(u"starlink");
    // A second tap while the first waits asks the server nothing more.
    source.StartSearching(u"starlink");
    EXPECT_EQ(loader.searches, 1);
    EXPECT_TRUE(source.IsSearching());
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_EQ(pages, 0) << "answered before the time-out";
    EXPECT_TRUE(loop.FramesUntil([&] { return pages > 0; }));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(items, 0u);
    EXPECT_FALSE(source.IsSearching());
    EXPECT_TRUE(source.IsSearchEnded());
    EXPECT_EQ(loader.cancels, 1);
    // A new text starts a fresh search.
    source.StopSearching();
    source.StartSearching(u"iss");
    EXPECT_EQ(loader.searches, 2);
    Morvane::ServiceInitializer::ClearAll();
}

// The satellites tab listens to the loader of the sky's objects. Gone first, it
// stops listening (a later update reaches no freed tab); gone last, after the
// objects and their loader, it touches neither. The sanitizer build reads both.
TEST(SatellitesSearchTab, LetsGoOfTheLoaderOnlyWhileTheSkysObjectsAreStillThere) {
    Morvane::ServiceInitializer::ClearAll();
    auto loader = std::make_unique<SilentLoader>();
    auto objects = std::make_shared<SkyTestSupport::FakeObjects>();
    objects->loader = loader.get();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects);
    auto first = std::make_unique<Morvane::Noctilo::SatellitesSearchTab>(nullptr);
    first.reset();
    loader->CategoriesUpdated.Raise({});
    loader->CategoryUpdated.Raise(nullptr);

    auto last = std::make_unique<Morvane::Noctilo::SatellitesSearchTab>(nullptr);
    Morvane::ServiceInitializer::ClearAll();
    objects.reset();
    loader.reset();
    last.reset();
}

} // namespace
