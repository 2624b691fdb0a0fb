// The sky search drawn by the GPU on the real catalogue: typed results in
// English and Russian and the stars by distance, each row with its altitude,
// rise and set line. The pictures are written beside the tests for a look by
// eye; the checks read what only a right layout shows.
#include "app/Interface/SearchView/ListItemSearch.h"
#include "app/Interface/SearchView/ListItemSearchInfo.h"
#include "app/Interface/SearchView/ListItemSearchInfoControl.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/SearchView/SatellitesCategorySearchTab.h"
#include "app/Interface/SearchView/SearchPanelState.h"
#include "app/Interface/SearchView/StarsSearchTab.h"
#include "app/Objects/Sky/DezOdir.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Object.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Base/BaseObjects.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Category.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/common/Interface/Search/SearchViewFixture.h"
#include "tests/platform/Text/TextTestUtil.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace Morvane::Interface;
using namespace SearchViewSupport;
using Morvane::Noctilo::ListItemSearch;
using Morvane::Noctilo::ListItemSearchInfo;
using Morvane::Noctilo::ListItemSearchInfoControl;

// Builds a whole search screen in memory, drives it frame by frame and checks the rows and tabs
// that result. A test sets its options, calls Start, which fills the process-wide services and
// opens the view, then types a text or opens a tab and steps the player until the rows are ready.
// Rows come from BuildRow through a registered template, and their contents come from the
// provider, which takes the time from a replaceable function. TearDown undoes the shared state in
// an order that lets the screen go before the data it shows. The panel tests run on the same base
// with the sky view in place of the plain one.
constexpr int W = 360, H = 480;
constexpr const char* kSkyRow = "Tests/Search/SkyRow";
// Julian days turn over at noon, so a fraction of .5 is midnight UTC. Taking off 2/24 of a day
// gives 22:00 on the evening before.
constexpr double kJd = 2461056.5 - 2.0 / 24;

// A master category with one category of the January 2018 element sets,
// partly loaded: the category tab shows its satellites and a load-more row.
class FixtureSatellites : public Morvane::Sky::ISatellitesLoader {
public:
    // As the satellite loader does, each record joins the catalogue's, where the titles come from.
    void Fill(const std::shared_ptr<Morvane::Sky::SolarObject>& earth, Morvane::Sky::SkyObjectsDataProvider& data) {
        // The category holds four satellites but declares a total of twelve. That gap is what
        // makes it partly loaded and brings up the load-more row.
        amateur_ = std::make_shared<Morvane::Sky::Satellites::Category>("amateur", "Amateur radio", kTotal, 0);
        for (const auto& set : SatelliteTestSupport::FixtureSets()) {
            // The limit counts what the category holds, not the sets read, so a set whose
            // satellite could not be created does not use up one of the four places.
            if (amateur_->Count() == kShown) break;
            // Columns 3 to 7 of a set's first line hold the satellite's catalogue number.
            // substr(2, 5) cuts out those five characters, so "1 25544U" gives 25544, and stoi
            // drops leading zeros.
            auto record =
                SatelliteTestSupport::Record(std::stoi(set.line1.substr(2, 5)), set.name, set.line1, set.line2);
            data.Merge(record);
            if (auto satellite = Morvane::Sky::Satellite::Create(record, earth)) amateur_->AddOrReplace(satellite);
        }
        // The amateur category sits inside a master category, and Categories() returns the master
        // alone. The type is spelled out in full because inside this class the plain name Category
        // means the method.
        categories_ = {std::make_shared<Morvane::Sky::Satellites::Category>(
            "gpredict", std::nullopt, 0, 0, std::nullopt, std::vector<CategoryPtr>{amateur_})};
    }
    static constexpr int kShown = 4, kTotal = 12;
    const CategoryPtr& Amateur() const { return amateur_; }

    const std::vector<CategoryPtr>& Categories() const override { return categories_; }
    // Finds the inner category directly. Any other id, the master's own included, gives null.
    CategoryPtr Category(const std::string& id) const override { return id == "amateur" ? amateur_ : nullptr; }
    std::vector<SatellitePtr> VisibleSatellites(const Morvane::LocationService::Location*) const override { return {}; }
    void InitialLoad() override {}
    void LoadCategories() override {}
    // Counts the request and never calls the callback, so nothing arrives later to change the
    // rows. The category test reads the count to see that opening the tab asked for nothing.
    void LoadCategory(const CategoryPtr&, CategoryCallback) override { ++loads; }
    void LoadSatellite(std::int32_t, SatelliteCallback) override {}
    void LoadVisible(const Morvane::LocationService::Location*, std::int32_t, std::int32_t,
                     SatellitesCallback) override {}
    void Search(const std::string&, SearchCallback) override {}
    void CancelSearch() override {}
    bool IsSearchEnded() const override { return true; }
    int loads = 0;

private:
    CategoryPtr amateur_;
    std::vector<CategoryPtr> categories_;
};

// The catalogue's objects with a satellite loader the test hands in.
class ObjectsWithSatellites : public Morvane::Sky::BaseObjects {
public:
    using SimpleObjects::SetSatellitesLoader;
};

// Fixture that owns the data, the provider and the scene of one test. sky_ and satellites_ are
// inputs and must be set before Start, which reads them once while it builds everything else.
class SkySearchRender : public TestSupport::InterfaceScreenScene {
protected:
    SkySearchRender() : InterfaceScreenScene(W, H) {}

    // The screen as the fixture builds it, with the sky panel's component in place of the plain one.
    Morvane::Noctilo::NoctiloSearchView* MakeSkyView() {
        auto* node = Engine::SceneObject::Create("SkySearch", root_->sceneObject());
        // The node is switched off before its parts are added, so the view is not running while
        // its page, tab bar and clipping fields are still null. Start calls Open once all is
        // wired.
        node->SetActive(false);
        auto* a = MakePage(*node, "PageA");
        auto* b = MakePage(*node, "PageB");
        auto* tabBar = Add<TabControl>(*node, "TabBar", {240, 30});
        tabBar->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        auto* nav = Add<Control>(*node, "NavClip", {0, 30});
        nav->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        auto* view = node->AddComponent<Morvane::Noctilo::NoctiloSearchView>();
        view->forcedScale = 1;
        view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        view->_currentTab = a;
        view->_nextTab = b;
        view->_tabBar = tabBar;
        view->_navClippingPanel = nav;
        // At 1/60 s a frame, 0.05 s is three frames, well within the eight that Start steps after
        // Open.
        view->_openingTime = 0.05f;
        view->animationCurve = Morvane::MathLib::Curve::Linear;
        view->SearchProvider(provider_.get());
        return view;
    }

    // Must be the first call of a test. A skip returns from this method and not from the test
    // body, so callers look at IsSkipped() before they touch view_ or provider_, which are still
    // null then.
    void Start(const std::string& language) {
        const std::filesystem::path catalogue = NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite";
        if (!std::filesystem::exists(catalogue) || !SystemFont("DejaVuSans.ttf"))
            GTEST_SKIP() << "no catalogue or fonts";
        // Made right after the skip check, so a null tables_ tells TearDown that nothing was set
        // up.
        tables_ = std::make_unique<InfoTestSupport::Tables>("", NOCTILO_GENERATED_RESOURCES);
        if (language != "en") {
            // The list of supported languages is put in place before the language is chosen, so
            // that "ru" is among those on offer. English needs neither step.
            Morvane::Localization::SetSupportedLanguagesProvider([] {
                return std::optional<std::vector<std::string>>({"en", "ru"});
            });
            Morvane::Localization::activeLanguage(language);
        }
        Panel::ResetDefaultSizeForTests();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        SearchList::ClearCacheForTests();
        Morvane::ServiceInitializer::ClearAll();
        // The data provider is built on a reference to the database. The members are declared in
        // the same order, so the provider is destroyed first.
        db_ = Morvane::Sky::SQLiteSkyObjectsDB::Create(catalogue.string());
        data_ = std::make_unique<Morvane::Sky::SkyObjectsDataProvider>(*db_);
        // The registry and the solar constructor get a raw pointer while data_ keeps the
        // ownership. TearDown therefore clears both before the fixture's members are destroyed.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::SkyObjectsDataProvider>(data_.get());
        Morvane::Sky::SolarConstructor::SetDataProvider(data_.get());
        auto objects = std::make_shared<ObjectsWithSatellites>();
        // The loader is handed over still empty. Fill runs later, once the clock and the Earth its
        // satellites need are ready, and works on the same shared object.
        if (satellites_) objects->SetSatellitesLoader(satellites_);
        objects_ = objects;
        objects_->Initialize();
        if (satellites_) {
            // Made in the element sets' month, as the loader makes them at the time they are fetched.
            Engine::Clock::SetUtcNowMs(SatelliteTestSupport::kNowMs);
            earth_ = SatelliteTestSupport::CatalogueEarth();
            ASSERT_TRUE(earth_);
            satellites_->Fill(earth_, *data_);
        }
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects_);
        info_ = std::make_shared<Morvane::Sky::SkyObjectsInfoProvider>(*data_);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ISkyObjectsInfoProvider>(info_);
        // Satellites are created against earth_, so when there are any the observer stands on that
        // same Earth object; otherwise the objects' own Earth serves. The longitude is almost
        // zero: 0.0005 degrees is about 0.12 s of time, so 22:00 UTC is also 22:00 mean solar time
        // for this observer.
        Morvane::Noctilo::DezOdir::navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(
            earth_ ? earth_ : objects_->Earth(),
            std::make_shared<const Morvane::LocationService::Location>(51.4769, -0.0005, 0.0));
        // Fixes the 24-hour form so that the times and their spacing do not depend on the
        // machine's settings. TearDown clears the override again.
        ListItemSearchInfo::Is12HourOverride = false;
        // The screen drains the shared index: a fresh one per test, forgotten after.
        Morvane::Interface::SearchIndex::Clear();
        provider_ = std::make_unique<Morvane::Noctilo::NoctiloSearchProvider>();
        // The time is a function and not a value, so AtTokyoIn2018 can move a provider that
        // already exists to another moment.
        provider_->NowJd = [] { return kJd; };

        std::ifstream styles(NOCTILO_SOURCE_DIR "/resources/StreamingAssets/styles.json");
        std::stringstream text;
        text << styles.rdbuf();
        Morvane::Interface::Styles::Instance().LoadText(text.str());
        Morvane::Interface::Styles::Instance().CurrentModeTag("normal");
        material_ = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        font_ = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*SystemFont("DejaVuSans.ttf")}, 16,
                                               "DejaVu Sans");
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.1f, 0.18f, 1));
        root_ = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        root_->forcedScale = 1;
        root_->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        templates_.Register();
        // The builder runs later, whenever a list needs a row, and reads font_ through the
        // captured fixture. The font must therefore be loaded before the first row is made.
        Engine::Template::RegisterBuilder(kSkyRow, [this](Engine::SceneObject& r) { BuildRow(r); });
        view_ = sky_ ? MakeSkyView() : MakeSearchView(root_->sceneObject(), provider_.get());
        // Both pages get the new row template before Open, so no row is built from the default
        // one. Passing true also finds lists on inactive objects, which matters because the sky
        // view's node is still switched off here.
        for (auto* page : {view_->_currentTab, view_->_nextTab})
            for (auto* list : page->sceneObject()->GetComponentsInDescendants<SearchList>(true))
                list->_itemTemplate = kSkyRow;
        view_->Open();
        // Eight frames are about 0.13 s, enough for the short opening to end before a test acts on
        // the view.
        for (int i = 0; i < 8; ++i) player.Step(1.0 / 60.0);
    }
    // Runs after skipped tests too and returns at once for them. Otherwise it takes things down
    // from the screen inwards, then resets the process-wide state so that the next test does not
    // inherit it.
    void TearDown() override {
        if (!tables_) return;
        // The screen goes before the provider it shows.
        if (root_) Engine::Object::Destroy(root_->sceneObject());
        // Destroy takes effect when a frame is stepped. A step of zero seconds finishes the
        // removal without advancing any animation, and only then is the provider released.
        player.Step(0);
        provider_.reset();
        Morvane::Interface::SearchIndex::Clear();
        Morvane::Noctilo::DezOdir::navigator.reset();
        ListItemSearchInfo::Is12HourOverride.reset();
        SearchList::ClearCacheForTests();
        Templates::Unregister();
        // Both this pointer and the registry's point into data_, which is still alive at this
        // moment and goes with the fixture.
        Morvane::Sky::SolarConstructor::SetDataProvider(nullptr);
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Dispatcher::ResetForTests();
        Panel::ResetDefaultSizeForTests();
        // Fill's test clock stays set for the whole test, so it is given back here.
        Engine::Clock::Reset();
    }
    SpriteText* Text(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 design, float size) {
        auto* t = Add<SpriteText>(parent, name, design);
        t->font.font = font_;
        t->BaseCharacterSize(size);
        return t;
    }
    // Makes one cell of the information line, with a label stretched over all of it. Its
    // horizontal place is not set here: the owning ListItemSearchInfo arranges the cells.
    ListItemSearchInfoControl* InfoControl(Engine::SceneObject& parent, const std::string& name) {
        auto* c = Add<ListItemSearchInfoControl>(parent, name, {70, 14});
        c->Anchor = {Control::MIN_SIDE, Control::CENTER};
        c->_label = Text(*c->sceneObject(), "Label", {70, 14}, 10);
        c->_label->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        return c;
    }
    // Puts together by hand the row that a list would otherwise get from a stored template. The
    // parts are made first and then tied to the row component's fields, including the height of 72
    // that it reports in place of a default.
    void BuildRow(Engine::SceneObject& r) {
        auto* title = Text(r, "Title", {300, 20}, 14);
        auto* comment = Text(r, "Comment", {300, 14}, 10);
        title->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        comment->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        auto* info = Add<ListItemSearchInfo>(r, "Info", {0, 14});
        info->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        // Two spacings, because a 12-hour time carries a suffix and needs more room. With the
        // override in Start, the 24-hour one applies.
        info->_spacing24Hour = 64;
        info->_spacing12Hour = 80;
        info->_altitude = InfoControl(*info->sceneObject(), "Altitude");
        info->_rise = InfoControl(*info->sceneObject(), "Rise");
        info->_set = InfoControl(*info->sceneObject(), "Set");
        auto* row = r.AddComponent<ListItemSearch>();
        row->forcedScale = 1;
        row->Anchor = {Control::BOTH_SIDE, Control::CENTER};
        row->_title = title;
        row->_comment = comment;
        row->_info = info;
        row->_defaultBorder = 10;
        row->_leftControlSpace = 8;
        row->_customHeight = 72;
    }
    // Brings the screen to a settled state before anything is read. Layout and steps alternate
    // first because new rows can appear during a step and then need a layout of their own.
    void Draw() {
        for (int i = 0; i < 4; ++i) {
            root_->Layout(nullptr);
            player.Step(1.0 / 60.0);
        }
        // The two-second refresh fills the rows' information lines.
        for (int i = 0; i < 130; ++i) player.Step(1.0 / 60.0);
        // The refresh changed the texts, so they are laid out once more, and the zero step draws
        // them without moving time on.
        root_->Layout(nullptr);
        player.Step(0);
    }
    // Writes the picture into the working directory. It is not compared with anything: this fails
    // only when the file cannot be written.
    void Shot(const std::string& name) {
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        ASSERT_TRUE(
            Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG()));
    }
    // Tokyo, 2018-01-25 00:00 UTC, while the element sets are fresh.
    void AtTokyoIn2018() {
        Morvane::Noctilo::DezOdir::navigator = std::make_shared<Morvane::Sky::PlanetNavigator>(
            earth_ ? earth_ : objects_->Earth(),
            std::make_shared<const Morvane::LocationService::Location>(SatelliteTestSupport::kTokyo.latitude,
                                                                       SatelliteTestSupport::kTokyo.longitude, 0.0));
        provider_->NowJd = [] { return SatelliteTestSupport::kNowJd; };
        Engine::Clock::SetUtcNowMs(SatelliteTestSupport::kNowMs);
    }
    // The satellites tab's one category row's own tab.
    std::shared_ptr<SearchTab> CategoryTab() const {
        const auto& tab = provider_->GetTab(4);
        // The category row is expected alone in section 1 of tab 4. Any other shape gives null, so
        // a changed layout shows up as a failed assertion in the caller and not as a read past the
        // end.
        if (tab->NumSections() < 2 || tab->Item(1)->DirectItems().size() != 1) return nullptr;
        return tab->Item(1)->DirectItems().front()->Children();
    }
    ListItemSearch* Row(int section, int index) {
        // Gives null when the list has no such row or the item is of another type, so callers
        // assert on it first.
        return dynamic_cast<ListItemSearch*>(view_->CurrentList()->GetItem(section, index));
    }

    std::unique_ptr<InfoTestSupport::Tables> tables_;
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db_;
    std::unique_ptr<Morvane::Sky::SkyObjectsDataProvider> data_;
    std::shared_ptr<Morvane::Sky::BaseObjects> objects_;
    std::shared_ptr<Morvane::Sky::SkyObjectsInfoProvider> info_;
    std::unique_ptr<Morvane::Noctilo::NoctiloSearchProvider> provider_;
    std::shared_ptr<Engine::Material> material_;
    std::shared_ptr<Engine::Font> font_;
    // Plain pointers into the scene, which owns both objects. They stop being valid when TearDown
    // destroys the root.
    Control* root_ = nullptr;
    SearchView* view_ = nullptr;
    bool sky_ = false;
    std::shared_ptr<FixtureSatellites> satellites_;
    std::shared_ptr<Morvane::Sky::SolarObject> earth_;
    Templates templates_;
};

TEST_F(SkySearchRender, TypedSiriusShowsItsRowWithAltitudeSetAndRise) {
    Start("en");
    if (IsSkipped()) return;
    view_->SearchByText("sirius");
    Draw();
    Shot("sky_search_sirius.png");
    auto* row = Row(0, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "Sirius");
    EXPECT_TRUE(row->HasInfo());
    // Up at 22:00: the set comes first, the rise of the next evening after it.
    EXPECT_GT(row->RiseJD(), row->SetJD());
    // BuildRow makes the rise cell before the set cell, so finding the set further left shows that
    // the row orders them by time and not by creation.
    EXPECT_LT(row->_info->_set->BorderMin.x, row->_info->_rise->BorderMin.x);
}

TEST_F(SkySearchRender, TypedSiriusInRussian) {
    Start("ru");
    if (IsSkipped()) return;
    // The typed word is in lower case and the title has a capital, so this also covers matching
    // Cyrillic without regard to case.
    view_->SearchByText("сириус");
    Draw();
    Shot("sky_search_sirius_ru.png");
    auto* row = Row(0, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title(), "Сириус");
}

TEST_F(SkySearchRender, StarsByDistanceShowTheirDistances) {
    Start("en");
    if (IsSkipped()) return;
    auto stars = provider_->GetTab(3);
    // The mode is a plain field. Reset follows it, before the view opens the tab, so that the list
    // is built in the new order.
    stars->currentSortingMode = 2;
    stars->Reset();
    view_->OpenTab(stars, false, false);
    Draw();
    Shot("sky_search_stars_distance.png");
    auto* row = Row(0, 0);
    ASSERT_NE(row, nullptr);
    // The text is printed on failure, because the distance's exact wording is not fixed here, only
    // its unit.
    EXPECT_NE(row->Comment().find("pc"), std::string::npos) << row->Comment();
}

class SkySearchPanel : public SkySearchRender {
protected:
    // The cast is unchecked and holds only if sky_ was set before Start. Without it view_ is the
    // plain search view.
    Morvane::Noctilo::NoctiloSearchView& Panel() { return *static_cast<Morvane::Noctilo::NoctiloSearchView*>(view_); }
    std::shared_ptr<SearchTab> ShownTab() { return view_->CurrentList() ? view_->CurrentList()->Tab : nullptr; }
};

TEST_F(SkySearchPanel, AStartTextRunsOnceAndTheSearchButtonThenReturnsToTheConstellations) {
    sky_ = true;
    Start("en");
    if (IsSkipped()) return;
    ASSERT_TRUE(Panel().Initialized());
    // The test keeps its own pointer to the state, because the panel writes its changes back into
    // this shared object.
    auto state = std::make_shared<Morvane::Noctilo::SearchPanelState>(u"sirius");
    Panel().SetState(state, nullptr);
    Panel().DidOpen();
    for (int i = 0; i < 3; ++i) player.Step(1.0 / 60.0);
    EXPECT_FALSE(state->SearchText) << "the text is used once";
    EXPECT_EQ(provider_->SearchResults()->SearchText(), u"sirius");
    // Compares pointers: the list must show the provider's own results tab, not one with equal
    // contents.
    EXPECT_EQ(ShownTab(), provider_->SearchResults());
    // The search button's new state: no text, no tab opened by hand.
    auto again = std::make_shared<Morvane::Noctilo::SearchPanelState>(state->SearchText, state->OpenedTab);
    Panel().SetState(again, nullptr);
    Panel().DidOpen();
    // Half a second of frames lets the move to the other tab finish, so that CurrentList() is the
    // arriving page's list.
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60.0);
    EXPECT_EQ(ShownTab(), provider_->GetTab(0));
}

TEST_F(SkySearchPanel, TheOpenTabIsRememberedAndRestoredOneLevelDeep) {
    sky_ = true;
    Start("en");
    if (IsSkipped()) return;
    auto state = std::make_shared<Morvane::Noctilo::SearchPanelState>();
    Panel().SetState(state, nullptr);
    // Jupiter's moons: a child tab of the solar tab.
    const auto& solar = provider_->GetTab(1);
    const auto& jupiter = solar->Item(0)->Item(5);
    ASSERT_TRUE(jupiter->HasChildren());
    Panel().OpenTab(jupiter->Children(), true, false);
    ASSERT_TRUE(state->OpenedTab);
    // The index reads as tab, section, item. Jupiter is item 5 of section 0 in tab 1, the same
    // path as solar->Item(0)->Item(5) above.
    EXPECT_EQ(*state->OpenedTab, (Morvane::Noctilo::SearchTabIndex{1, 0, 5}));
    EXPECT_EQ(Panel().IndexToTab(*state->OpenedTab), jupiter->Children());
    // Pluto's tab inside the dwarfs group is two levels deep: not remembered.
    const auto& dwarfs = solar->Item(0)->Item(10)->Children();
    const auto& pluto = dwarfs->Item(0)->DirectItems().back();
    EXPECT_FALSE(Panel().TabToIndex(pluto->Children().get()));
    // A top-level tab has no parent row, which the section -1 marks.
    EXPECT_EQ(Panel().TabToIndex(provider_->GetTab(3).get()), (Morvane::Noctilo::SearchTabIndex{3, -1, 0}));
    // A saved tab that no longer exists opens nothing.
    EXPECT_FALSE(Panel().IndexToTab({1, 0, 99}));
    // Back on the constellations, then reopened with the saved child tab.
    Panel().OpenTab(provider_->GetTab(0), false, false);
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60.0);
    Panel().SetState(
        std::make_shared<Morvane::Noctilo::SearchPanelState>(std::nullopt, Morvane::Noctilo::SearchTabIndex{1, 0, 5}),
        nullptr);
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60.0);
    EXPECT_EQ(ShownTab(), jupiter->Children());
}

TEST_F(SkySearchRender, ASatelliteCategoryShowsItsSatellitesThenALoadMoreRow) {
    satellites_ = std::make_shared<FixtureSatellites>();
    Start("en");
    if (IsSkipped()) return;
    // Done before the tab opens, so its rows are worked out for the right place and time from the
    // start.
    AtTokyoIn2018();
    const auto category = CategoryTab();
    ASSERT_TRUE(category);
    view_->OpenTab(category, true, false);
    Draw();
    Shot("sky_search_satellite_category.png");
    // Stops here if another tab is showing, since the rows read below would then belong to that
    // one.
    ASSERT_EQ(view_->CurrentList()->Tab, category);
    std::vector<std::string> names;
    for (const auto& item : category->Item(0)->DirectItems())
        names.push_back(Engine::Utf16::ToUtf8(item->displayName()));
    // Section 0 holds the four loaded satellites. The eight still to come, of twelve in all, are
    // represented by the single row of section 1.
    EXPECT_EQ(names.size(), size_t(FixtureSatellites::kShown));
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string()), 0) << "every satellite has its title";
    auto* first = Row(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(std::find(names.begin(), names.end(), first->Title()), names.end()) << first->Title();
    EXPECT_TRUE(first->HasInfo()) << "a satellite's row shows where it is";
    // The ISS, first by its number, is below Tokyo's horizon at midnight UTC, as ephem has it.
    EXPECT_EQ(first->Title(), "ISS (ZARYA)");
    // The expected position comes from an independent calculation for the same place and moment.
    // Its first number is the altitude in degrees.
    const auto iss = SatelliteTestSupport::Ephem("state", SatelliteTestSupport::kTokyo,
                                                 {SatelliteTestSupport::Num(SatelliteTestSupport::kNowJd)}, 3);
    ASSERT_EQ(iss.size(), 3u);
    // stod reads the leading number and stops at the first character that cannot belong to it, so
    // a unit after the number does no harm. The tolerance leaves room for the label's rounding and
    // small differences between the two calculations.
    EXPECT_NEAR(std::stod(first->_info->_altitude->Label()->Text()), iss[0], 0.3);
    auto* more = Row(1, 0);
    ASSERT_NE(more, nullptr) << "the category is not whole: a load-more row follows";
    // Compared through Localize because the constant is a text key, not the words on the row.
    EXPECT_EQ(more->Title(),
              Morvane::Localization::Localize(Morvane::Noctilo::SatellitesCategorySearchTab::LOAD_MORE_ITEMS));
    EXPECT_FALSE(more->HasInfo());
    EXPECT_EQ(satellites_->loads, 0) << "a category with satellites shows them without asking";
}

TEST_F(SkySearchPanel, ASatelliteCategoryLeftForAChosenSatelliteIsShownAgainWhenTheSearchReopens) {
    sky_ = true;
    satellites_ = std::make_shared<FixtureSatellites>();
    Start("en");
    if (IsSkipped()) return;
    AtTokyoIn2018();
    auto state = std::make_shared<Morvane::Noctilo::SearchPanelState>();
    Panel().SetState(state, nullptr);
    const auto category = CategoryTab();
    ASSERT_TRUE(category);
    Panel().OpenTab(category, true, false);
    ASSERT_TRUE(state->OpenedTab);
    // Tab 4, section 1, item 0: the same row that CategoryTab() reaches.
    EXPECT_EQ(*state->OpenedTab, (Morvane::Noctilo::SearchTabIndex{4, 1, 0}));
    for (int i = 0; i < 10; ++i) player.Step(1.0 / 60.0);
    // front() on an empty list is undefined, so the test stops here if the category has no rows.
    ASSERT_FALSE(category->Item(0)->DirectItems().empty());
    // Choosing a satellite must leave state->OpenedTab as it was, since the next state is built
    // from it.
    EXPECT_TRUE(provider_->SelectItem(category->Item(0)->DirectItems().front()));
    // The search button's new state carries the minimised panel's tab.
    Panel().SetState(std::make_shared<Morvane::Noctilo::SearchPanelState>(state->SearchText, state->OpenedTab),
                     nullptr);
    Panel().DidOpen();
    for (int i = 0; i < 30; ++i) player.Step(1.0 / 60.0);
    // The same tab object must come back, found again from its three saved numbers.
    EXPECT_EQ(ShownTab(), category);
}

} // namespace
