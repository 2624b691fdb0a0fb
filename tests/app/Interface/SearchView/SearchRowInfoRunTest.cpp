// A result row of the shipped search panel in an in-process app run: its information
// line shows the altitude with its degree sign and the rise and set times, each behind
// its icon, in the colour of the row's text.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/SearchView/ListItemSearch.h"
#include "app/Interface/SearchView/ListItemSearchInfo.h"
#include "app/Interface/SearchView/ListItemSearchInfoControl.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Styles.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"

namespace {

using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::ListItemSearch;
using Morvane::Noctilo::ListItemSearchInfoControl;

// The same size goes to both runs, and the saved picture's width is checked against it at the end.
constexpr int kWidth = 640, kHeight = 360;

// The process id in the name keeps test processes running at the same time from sharing one name.
class SearchRowInfoRun : public AppTestSupport::InProcessAppTest {
protected:
    SearchRowInfoRun() : InProcessAppTest("noctilo-search-row-info-" + std::to_string(getpid())) {}
};

TEST_F(SearchRowInfoRun, TheAltitudeRiseAndSetOfARowEachShowTheirIconAndTheAltitudeItsDegreeSign) {
    using Morvane::Noctilo::Navigation::NavigationManager;
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    // The first run only brings the app up. Its screenshot path is emptied because the one picture
    // read at the end comes from the second run.
    auto o = Options(kWidth, kHeight, 10, "");
    o.screenshot.clear();
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, o));
    // The main screen fills this callback in, so it is checked before it is called.
    ASSERT_TRUE(InterfaceScript::Panels().OpenSearchFor) << "the main screen offers no search";
    InterfaceScript::Panels().OpenSearchFor("sirius");
    auto* manager = Morvane::ServiceInitializer::Instance<NavigationManager>();
    ASSERT_NE(manager, nullptr);
    // The panel slides in, then the typed text finds its rows.
    for (int i = 0; i < 60 && (manager->IsTransitInProgress() || i < 24); ++i) player.Steps(1, 1.0 / 12);
    // The loop above takes at least 24 steps of a twelfth, two seconds, even when no transition is
    // running, and at most 60, five seconds. A transition that never ends therefore fails the
    // checks from here on instead of hanging the test.
    auto* panel = dynamic_cast<Morvane::Noctilo::NoctiloSearchView*>(manager->TopPanel());
    ASSERT_NE(panel, nullptr) << "no search panel on top";
    auto* list = panel->CurrentList();
    ASSERT_NE(list, nullptr);
    auto* row = dynamic_cast<ListItemSearch*>(list->GetItem(0, 0));
    ASSERT_NE(row, nullptr) << "no result row";
    ASSERT_NE(row->_info, nullptr);
    // This second run happens with the panel already open, so the picture holds the row and the
    // positions read below belong to a row that has been through it.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 2, "search-row.png")));
    const auto& styles = Morvane::Interface::Styles::Instance();
    for (ListItemSearchInfoControl* part : {row->_info->_altitude, row->_info->_rise, row->_info->_set}) {
        ASSERT_NE(part, nullptr);
        SCOPED_TRACE(part->sceneObject()->name());
        EXPECT_TRUE(part->IsShown()) << "Sirius rises and sets at this place";
        ASSERT_NE(part->Icon(), nullptr) << "no icon";
        EXPECT_TRUE(part->Icon()->sceneObject()->activeInHierarchy());
        ASSERT_NE(part->Label(), nullptr);
        EXPECT_EQ(part->Icon()->colorTag, part->Label()->colorTag) << "the icon goes with its text";
        // The icon stands left of its text, inside the part.
        EXPECT_LE(part->Icon()->DesignSize.x, part->Label()->BorderMin.x);
        // The colour itself is not compared. The lookup's result is what counts: a tag missing
        // from the styles fails here and is printed.
        Engine::Color colour;
        EXPECT_TRUE(styles.ColorByKey(part->Icon()->colorTag, colour)) << part->Icon()->colorTag;
    }
    // Three different pictures.
    auto* a = row->_info->_altitude->Icon();
    auto* r = row->_info->_rise->Icon();
    auto* s = row->_info->_set->Icon();
    // Two icons count as different when the left or the top texture coordinate differs, so sharing
    // one of the two is allowed.
    EXPECT_NE(std::make_pair(a->uv_left, a->uv_top), std::make_pair(r->uv_left, r->uv_top));
    EXPECT_NE(std::make_pair(r->uv_left, r->uv_top), std::make_pair(s->uv_left, s->uv_top));
    // The sign is found by elimination: it is the sprite text below the altitude part that is not
    // the part's own label. With no such text the pointer stays null.
    Morvane::Interface::SpriteText* degree = nullptr;
    for (auto* text :
         row->_info->_altitude->sceneObject()->GetComponentsInChildren<Morvane::Interface::SpriteText>(true))
        if (text != row->_info->_altitude->Label()) degree = text;
    ASSERT_NE(degree, nullptr) << "no degree sign";
    EXPECT_EQ(degree->Text(), "°");
    EXPECT_EQ(degree->colorTag, row->_info->_altitude->Label()->colorTag);
    EXPECT_FALSE(row->_info->_altitude->Label()->Text().empty());
    EXPECT_EQ(row->_info->_altitude->Label()->Text().find("°"), std::string::npos) << "the sign is not doubled";

    const auto picture = AppTestSupport::ReadPicture(home_ / "search-row.png");
    // A matching width shows that the second run wrote its picture at the requested size.
    ASSERT_EQ(picture.width, kWidth);
    player.Quit();
}

} // namespace
