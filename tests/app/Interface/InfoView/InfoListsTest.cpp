// The atlas and mission sections' lists from their packaged templates, the
// Moon's atlas from the generated files, and the side-by-side layout.
#include "app/Interface/InfoView/AtlasView/AtlasList.h"
#include "app/Interface/InfoView/AtlasView/AtlasView.h"
#include "app/Interface/InfoView/MissionsView/MissionList.h"
#include "app/Interface/InfoView/MissionsView/MissionView.h"
#include "app/Interface/InfoView/SideBySideControl.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/PlanetAtlas.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using Morvane::Interface::Control;
using Morvane::Interface::ListItem;
using Morvane::Noctilo::InfoView::AtlasList;
using Morvane::Noctilo::InfoView::AtlasView;
using Morvane::Noctilo::InfoView::MissionList;
using Morvane::Noctilo::InfoView::MissionView;
using Morvane::Noctilo::InfoView::SideBySideControl;
using Morvane::Sky::AtlasProvider;

// Builds the mission and atlas views from their templates and works their lists by hand, in the
// role of the scrolling code: CreateItem asks for a row and WillItemDestroy hands it back for
// reuse. Control runs from the template to Prepare, which fills the list, and then to single rows.
// Clicks are triggered directly on a row or list, and the tests listen to the event that the view
// raises in turn. MoonAtlas adds generated atlas files and shared singletons, which it resets
// around a test. The last test uses neither list and lays out two plain controls in a box that
// changes shape.
class InfoLists : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Engine::Screen::SetSize(360, 640);
        root = Root();
    }
    template <class T>
    T* FromTemplate(const char* path) {
        // Null comes back both when the template gives no object and when that object lacks the
        // wanted component, so tests assert on the result before using it.
        auto* node = Engine::Instantiate(Engine::Template::Load(path), root->transform());
        if (!node) return nullptr;
        auto* view = node->GetComponent<T>();
        if (view) view->ForcedScaleRecursive(1);
        return view;
    }
    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
};

TEST_F(InfoLists, MissionTagsShowDescendingAndATapRaisesTheRowsTag) {
    auto* view = FromTemplate<MissionView>(MissionView::kTemplatePath);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->commonList, nullptr);
    MissionList& list = *view->commonList;
    // Replaced before Prepare, so the rows in this test are built without icons.
    list.iconFor = [](const std::string&) { return nullptr; };
    EXPECT_EQ(list.SectionCount(), 0) << "nothing before it is prepared";
    // Mission tags are the catalogue's mission ids (Juno, Vega 1, a Mars orbiter).
    view->Prepare({"2007", "1001", "2005"});
    ASSERT_EQ(list.SectionCount(), 1);
    // The order is descending: "2007", "2005", "1001". Row 1 is therefore the Mars orbiter and row
    // 2 the Venus lander, whatever order Prepare was given.
    EXPECT_EQ(*list.missionItems, (std::vector<std::string>{"2007", "2005", "1001"}));
    EXPECT_EQ(list.GetHeaderSpace(0), 0);
    std::vector<std::string> chosen;
    view->OnMissionItemSelected.Subscribe([&](const std::string& tag) { chosen.push_back(tag); });
    auto* row = dynamic_cast<ListItem*>(list.CreateItem(0, 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Comment(), "Mars orbiter") << "the row shows the mission's kind, not its key";
    auto* lander = dynamic_cast<ListItem*>(list.CreateItem(0, 2));
    ASSERT_NE(lander, nullptr);
    EXPECT_EQ(lander->Comment(), "Venus lander");
    // The row's own event is raised as a tap would raise it. The view has to turn the row back
    // into its tag, here "2005" for row 1.
    row->OnButtonClick.Raise(row);
    EXPECT_EQ(chosen, std::vector<std::string>{"2005"});
}

TEST_F(InfoLists, AtMostFiveRowsWaitForReuseAndAReusedRowLosesItsIcon) {
    auto* view = FromTemplate<MissionView>(MissionView::kTemplatePath);
    ASSERT_NE(view, nullptr);
    MissionList& list = *view->commonList;
    auto icon = std::make_shared<Engine::Texture2D>(4, 4);
    // The lambda holds its own shared reference to the texture and returns it for one tag, so a
    // single row of the eight has an icon.
    list.iconFor = [icon](const std::string& tag) { return tag == "a0" ? icon : nullptr; };
    std::vector<std::string> tags;
    // Tags "a0" to "a7" in descending order put "a7" in row 0, so row i shows "a" followed by 7 -
    // i.
    for (int i = 0; i < 8; ++i) tags.push_back("a" + std::to_string(i));
    view->Prepare(tags);
    // Descending: "a0" is the last row.
    auto* withIcon = dynamic_cast<ListItem*>(list.CreateItem(0, 7));
    ASSERT_NE(withIcon, nullptr);
    ASSERT_NE(withIcon->Left(), nullptr);
    // False means that the list keeps the row in its cache and the caller must not destroy it. The
    // plain row goes in first and the row with the icon second, and the reuse below follows that
    // order.
    EXPECT_FALSE(list.WillItemDestroy(list.CreateItem(0, 0), 0, 0));
    EXPECT_FALSE(list.WillItemDestroy(withIcon, 0, 7));
    EXPECT_EQ(list.itemCache.size(), 2u);
    // The first cached row comes back first; the next one is the row that had the icon.
    list.CreateItem(0, 1);
    // Row 2 stands for "a5", which has no icon. A reused row must have its old icon removed as
    // well as its title replaced, or "a5" would show the picture of "a0".
    auto* reused = dynamic_cast<ListItem*>(list.CreateItem(0, 2));
    EXPECT_EQ(reused, withIcon);
    EXPECT_EQ(reused->Left(), nullptr) << "no icon for this mission";
    EXPECT_EQ(reused->Title(), "name_a5");
    std::vector<Control*> rows;
    // Both cached rows have been taken out again, so the cache is empty when these seven are
    // requested. Handing all seven back fills the five places, and the remaining two are reported
    // for destruction.
    for (int i = 0; i < 7; ++i) rows.push_back(list.CreateItem(0, i));
    int destroyed = 0;
    for (int i = 0; i < 7; ++i)
        if (list.WillItemDestroy(rows[static_cast<size_t>(i)], 0, i)) ++destroyed;
    EXPECT_EQ(list.itemCache.size(), 5u);
    EXPECT_EQ(destroyed, 2);
}

// Extends the list fixture with the Moon's generated atlas. The path, the atlas provider and the
// dispatcher are shared by the whole process, so they are reset afterwards to keep one test's
// state out of the next.
class MoonAtlas : public InfoLists {
protected:
    void SetUp() override {
        InfoLists::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before going on.
        if (IsSkipped()) return;
        // The two parts are joined by the compiler, so the macro must expand to a string literal.
        // The path is set before the provider is reset, so a provider created afterwards finds the
        // new one.
        Morvane::Paths::StreamingAssetsPath(NOCTILO_GENERATED_RESOURCES "/../StreamingAssets");
        AtlasProvider::ResetForTests();
        // The search field reports its text through the dispatcher.
        Morvane::Dispatcher::ResetForTests();
        // Called to have a dispatcher in place before a test changes the search text; the returned
        // value is not needed.
        Morvane::Dispatcher::Instance();
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp too, so these resets must also work when
        // nothing was set up.
        Morvane::Dispatcher::ResetForTests();
        AtlasProvider::ResetForTests();
        Morvane::Paths::ResetForTests();
    }
};

// Words are separated by blanks, as the atlas search takes them.
bool HasWordStartingWith(const std::string& name, const std::string& prefix) {
    // Adding on the left avoids an unsigned subtraction that would wrap around for a name shorter
    // than the prefix. Such a name simply gets no pass through the loop.
    for (size_t i = 0; i + prefix.size() <= name.size(); ++i) {
        // A match may begin at the start of the name or right after white space. "Mare" counts for
        // "mar", while "Lamarck" does not, because an "a" stands before its "mar". The cast is
        // needed because isspace is undefined for negative char values.
        if (i > 0 && !std::isspace(static_cast<unsigned char>(name[i - 1]))) continue;
        bool same = true;
        // The name's letters are lowered but the prefix is not, so the prefix must be passed in
        // lower case.
        for (size_t k = 0; k < prefix.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[i + k])) == prefix[k];
        if (same) return true;
    }
    return false;
}

TEST_F(MoonAtlas, TypingMarListsWordStartHitsInAtlasOrderAndClearingRestoresTheCategories) {
    auto* view = FromTemplate<AtlasView>(AtlasView::kTemplatePath);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->commonList, nullptr);
    ASSERT_NE(view->editText, nullptr);
    view->SetAtlasProvider(&AtlasProvider::Instance());
    view->Prepare("Moon", 1737.4f / 6371.0f);
    AtlasList& list = *view->commonList;
    // Read after Prepare has chosen the Moon, so the expected values come from the same atlas that
    // the list shows.
    const auto atlas = AtlasProvider::Instance().CurrentAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_GT(atlas->FeatureDataCount(), 1000);
    const int categories = atlas->CategoriesCount();
    ASSERT_GT(categories, 1);
    EXPECT_EQ(list.SectionCount(), categories);
    EXPECT_EQ(list.GetHeaderSpace(0), 56);

    // The text travels through the dispatcher, so a frame has to run before the list is checked.
    // The hits then form one section without a header, in place of one section per category with a
    // header space of 56.
    view->editText->SetText("mar");
    Frame();
    ASSERT_EQ(list.SectionCount(), 1);
    EXPECT_EQ(list.GetHeaderSpace(0), 0);
    // The expected hits are worked out here independently, in the atlas's index order, so the
    // comparison covers the order of the rows as well as their number.
    std::vector<std::string> expected;
    for (int i = 0; i < atlas->FeatureDataCount(); ++i)
        if (HasWordStartingWith(atlas->GetFeatureDataByIndex(i).name, "mar"))
            expected.push_back(atlas->GetFeatureDataByIndex(i).name);
    // Guards against a match of two empty lists, and makes the indices 0, 1 and the last one valid
    // below.
    ASSERT_GT(expected.size(), 10u);
    ASSERT_EQ(list.ItemCount(0), static_cast<int>(expected.size()));
    for (int i : {0, 1, static_cast<int>(expected.size()) - 1}) {
        auto* row = dynamic_cast<ListItem*>(list.CreateItem(0, i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Title(), expected[static_cast<size_t>(i)]);
        list.WillItemDestroy(row, 0, i);
    }
    std::vector<std::string> chosen;
    view->OnAtlasItemSelected.Subscribe([&](const Morvane::Sky::FeatureData& f) { chosen.push_back(f.name); });
    // Row 1 now refers to the second search hit, not to the second feature of a category.
    list.OnItemClick(0, 1);
    EXPECT_EQ(chosen, std::vector<std::string>{expected[1]});

    // An empty search brings the categories and their header spaces back, with the list at its
    // top.
    view->editText->SetText("");
    Frame();
    EXPECT_EQ(list.SectionCount(), categories);
    EXPECT_EQ(list.GetHeaderSpace(0), 56);
    EXPECT_EQ(list.scrollPosition, 0);
}

TEST_F(MoonAtlas, AHeaderReadsItsCategorysKeysWithoutSpaces) {
    // Spaces within the category are dropped when the key is built, so "Mare Basin" becomes
    // "MareBasin".
    EXPECT_EQ(AtlasList::HeaderKey("Moon", "Mare Basin"), "Atlas_Moon_MareBasin");
    auto* view = FromTemplate<AtlasView>(AtlasView::kTemplatePath);
    ASSERT_NE(view, nullptr);
    view->SetAtlasProvider(&AtlasProvider::Instance());
    view->Prepare("Moon", 1737.4f / 6371.0f);
    const std::string category = AtlasProvider::Instance().GetAtlasSection(0).Title;
    auto* header = view->commonList->CreateHeader(0);
    ASSERT_NE(header, nullptr);
    const std::string key = AtlasList::HeaderKey("Moon", category);
    // The header's template has to keep children named "Title" and "Comment". Their texts are
    // compared with the keys themselves, the comment's key being the title's with "_exp" added.
    auto* title = header->sceneObject()->Find("Title")->GetComponent<Morvane::Interface::SpriteText>();
    auto* comment = header->sceneObject()->Find("Comment")->GetComponent<Morvane::Interface::SpriteText>();
    EXPECT_EQ(title->Text(), key);
    EXPECT_EQ(comment->Text(), key + "_exp");
}

TEST_F(InfoLists, SideBySideStacksWhenTallAndSitsSideBySideWhenWide) {
    auto* box = Make<SideBySideControl>("Box", root->sceneObject(), {300, 600});
    box->first = Make<Control>("First", box->sceneObject());
    box->second = Make<Control>("Second", box->sceneObject());
    // The tall box shares its height 1 to 2, so 600 becomes 200 and 400. The second control's
    // inset of 200 is the first one's height.
    box->portraitRatio = {1, 2};
    Frame();
    EXPECT_EQ(box->first->DesignSize, Engine::Vector2(300, 200));
    EXPECT_EQ(box->second->DesignSize, Engine::Vector2(300, 400));
    EXPECT_EQ(box->second->BorderMax, Engine::Vector2(0, 200));
    EXPECT_EQ(box->first->Anchor[1], Control::MAX_SIDE);
    // Now wider than tall, the box ignores portraitRatio and splits its width into two halves of
    // 300. The second control's inset moves to BorderMin.x, and the 200 left in BorderMax.y by the
    // tall layout must be cleared.
    box->DesignSize = {600, 300};
    Frame();
    EXPECT_EQ(box->first->DesignSize, Engine::Vector2(300, 300));
    EXPECT_EQ(box->second->DesignSize, Engine::Vector2(300, 300));
    EXPECT_EQ(box->second->BorderMin, Engine::Vector2(300, 0));
    EXPECT_EQ(box->second->BorderMax, Engine::Vector2(0, 0));
}

} // namespace
