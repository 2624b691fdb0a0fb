#include "app/Interface/SearchView/SatellitesSearchSource.h"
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

} // namespace
