// The sky search while its index loads: answers come from the catalogue at
// once and the shown results gain the live set when it comes in.
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include "common/Interface/Search/SearchResultsTab.h"
#include "sky/Data/SkyObjectType.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace SkySearchSupport;
using Morvane::Sky::SkyObjectType;

class SkySearchWhileLoading : public SkySearch {
protected:
    bool WaitsForTheLiveSet() const override { return false; }
};

bool HasLiveSetRow(const SearchItemList& rows) {
    for (const auto& row : rows) {
        auto sky = std::dynamic_pointer_cast<Morvane::Noctilo::NoctiloSearchItem>(row);
        const auto object = sky ? sky->OptionalParam() : nullptr;
        if (object && Morvane::Noctilo::NoctiloSearchProvider::IsLiveSetKind(object->type())) return true;
    }
    return false;
}

TEST_F(SkySearchWhileLoading, AQueryBeforeTheLiveSetAnswersFromTheCatalogueThenTheShownRowsRefine) {
    ASSERT_FALSE(provider->StaticCatalogueIn()) << "nothing is read before the first frame";
    ASSERT_TRUE(FramesUntil([this] { return provider->StaticCatalogueIn(); }));
    ASSERT_FALSE(provider->LiveSetIn()) << "the live set comes in a later index than the catalogue";

    // Typed into the results tab as the panel does: rows at once, all of the catalogue.
    const auto& results = provider->SearchResults();
    ASSERT_TRUE(results);
    int loads = 0;
    const int listener = results->Loaded.Add([&] { ++loads; });
    results->SearchText(U("sa"));
    const SearchItemList first = results->Results();
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(HasLiveSetRow(first)) << Titles(first)[0];
    const auto top = ObjectOf(first.front());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type(), SkyObjectType::Constellation) << Titles(first, 1)[0];
    EXPECT_EQ(loads, 1);

    // Nobody types again: the rows refine as the live set comes in, ranked as always.
    ASSERT_TRUE(FramesUntil([this] { return provider->LiveSetIn(); }));
    const SearchItemList refined = results->Results();
    EXPECT_GT(loads, 1);
    EXPECT_TRUE(HasLiveSetRow(refined));
    EXPECT_EQ(Titles(refined, 1), std::vector<std::string>{"Saturn"}) << "a planet outranks a constellation";
    EXPECT_GT(refined.size(), first.size());
    for (const auto& row : first) {
        EXPECT_NE(std::find(refined.begin(), refined.end(), row), refined.end()) << U8(row->displayName());
    }
    // The same as a query typed once everything is in.
    EXPECT_EQ(Typed("sa"), refined);
    results->Loaded.Remove(listener);
}

} // namespace
