/*
 * Checks the card's provider against in-memory doubles and small crafted tables, from the texts
 * and sections to the ticker, object stack, camera and captions. A typical test writes its tables
 * with Resources, adjusts services, and calls Open(), which selects an object and prepares a
 * provider for it. It then raises events or runs kept callbacks and reads the provider's fields.
 * Resources comes first in a test, so it is destroyed last, after the provider. InfoCardEvents is
 * shared by the whole process, so tests that subscribe to it also unsubscribe.
 */
#include "app/Interface/InfoView/InfoProvider.h"

#include "app/InfoCamera/IInfoCamera.h"
#include "app/InfoCamera/InfoCardEvents.h"
#include "common/Initializer/ServiceInitializer.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include "platform/Core/Debug.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"
#include "tests/sky/Objects/FakeNavigator.h"
#include "tests/sky/SkyCalculator/FixedCalendar.h"

#include <gtest/gtest.h>

#include <array>

using namespace InfoFakes;
using Morvane::Noctilo::InfoView::InfoCardEvents;
using Morvane::Noctilo::InfoView::InfoFigureData;
using Morvane::Noctilo::InfoView::InfoProvider;
using Morvane::Noctilo::InfoView::QuizFeedItem;

namespace {

// Every plain log line, in order.
class Lines {
public:
    // The listener holds this object's address, so the destructor has to remove it before lines is
    // destroyed.
    Lines() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            // Warnings and errors are left out, so a test can compare the whole of lines with an
            // exact list.
            if (t == Engine::LogType::Log) lines.push_back(m);
        });
    }
    ~Lines() { Engine::Debug::RemoveListener(id_); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;

private:
    int id_;
};

const char* kInfo = R"("info_Comet" = "About comets.";
"info_copyright_Halley" = "Text: ours";
"info_Jupiter" = "About Jupiter.";
"wiki_Jupiter" = "https://example.org/Jupiter";
"interior_Jupiter" = "Inside Jupiter.";
"legend_Jupiter" = "A myth.";
"legend_link_Jupiter" = "https://example.org/myth";
)";

// Number 03 is left out of the x facts on purpose, so that 04 lies beyond a gap.
const char* kFacts = R"("fact_x_01" = "one";
"fact_x_02" = "two";
"fact_x_04" = "four";
"fact_y_01" = "";
)";

// Holds one double per service and passes their addresses through services. A test changes
// entries, tables or services before Open(), since the provider is built from them there.
class InfoProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.info = &info;
        services.selection = &selection;
        services.quiz = &quiz;
        services.media = &media;
        services.time = &time;
        services.reachable = [this] { return online; };
        // The fields follow the order of Entry: tags, title, figures kind, facts, atlas, values.
        // Io and Halley have neither a figures kind nor facts.
        info.entries[{SkyObjectType::Planet, 5}] = {{"Jupiter"}, "Jupiter", "planet", std::vector<std::string>{"x"},
                                                    false,       {}};
        info.entries[{SkyObjectType::Planet, 54}] = {{"Io"}, "Io", std::nullopt, std::nullopt, false, {}};
        info.entries[{SkyObjectType::Comet, 1}] = {{"Halley"}, "Halley", std::nullopt, std::nullopt, false, {}};
    }
    // Selects first, then builds and prepares, because the provider takes its object from the
    // selection. A null object is allowed and gives a card with nothing on it.
    std::unique_ptr<InfoProvider> Open(std::shared_ptr<Morvane::Sky::SkyObject> object) {
        selection.selected = std::move(object);
        auto p = std::make_unique<InfoProvider>(services);
        p->UpdateData(true);
        return p;
    }

    InfoService info;
    Selection selection;
    Quiz quiz;
    Media media;
    Time time;
    bool online = true;
    InfoProvider::Services services;
    // The default texts by table name. A test that changes one has to do so before it constructs
    // Resources, which writes the files at that moment.
    std::map<std::string, std::string> tables{{"info", kInfo}, {"facts", kFacts}, {"internalLinks", ""}};
};

} // namespace

TEST_F(InfoProviderTest, GeneralTextFallsBackToTheTypeButCopyrightFollowsTheTags) {
    Resources r(tables);
    Lines log;
    auto p = Open(std::make_shared<Plain>(SkyObjectType::Comet, 1));
    EXPECT_EQ(p->generalInfoBody, "About comets.");
    EXPECT_EQ(p->generalInfoCopyright, "Text: ours");
    EXPECT_TRUE(log.Has("UpdateGenInfo: info_Comet"));
    EXPECT_EQ(p->Title(), "Halley");
}

TEST_F(InfoProviderTest, AnObjectTheCatalogueDoesNotHoldIsTitledByItsOwnName) {
    Resources r(tables);
    // No entry has this key, so the service gives no title and the object's own name is the next
    // choice.
    auto loaded = std::make_shared<Plain>(SkyObjectType::Satellite, 25544);
    loaded->name = "ISS (ZARYA)";
    EXPECT_EQ(Open(loaded)->Title(), "ISS (ZARYA)");
    // The catalogue's title still comes first; without any name the card is "Info".
    auto comet = std::make_shared<Plain>(SkyObjectType::Comet, 1);
    // This object has both a name and a catalogue title, which shows which of the two wins.
    comet->name = "1P";
    EXPECT_EQ(Open(comet)->Title(), "Halley");
    EXPECT_EQ(Open(std::make_shared<Plain>(SkyObjectType::Satellite, 7))->Title(), "Info");
}

TEST_F(InfoProviderTest, FactsStopAtTheFirstGapAndEmptyTextsCount) {
    Resources r(tables);
    auto p = Open(Body(5, false));
    // Sorted before comparing, so the check does not depend on the order in which the provider
    // keeps its facts.
    std::vector<std::string> sorted = p->facts;
    std::sort(sorted.begin(), sorted.end());
    // The numbers are tried upwards from 01: 01 and 02 exist, 03 does not, so "four" under 04 is
    // never reached.
    EXPECT_EQ(sorted, (std::vector<std::string>{"one", "two"}));
    // One text from y and two from x make three.
    info.entries[{SkyObjectType::Planet, 5}].facts = std::vector<std::string>{"y", "x"};
    p->UpdateData(false);
    EXPECT_EQ(p->facts.size(), 3u); // the empty fact_y_01 is a fact too
    info.entries[{SkyObjectType::Planet, 5}].facts.reset();
    p->UpdateData(false);
    // With no identifiers the ticker gives this key as its text; none of the crafted tables
    // translates it.
    EXPECT_EQ(p->GetFact(true), std::optional<std::string>("FACTS_NOT_AVAILABLE"));
}

TEST_F(InfoProviderTest, SectionsFollowTheirRules) {
    // The entry's figures kind picks the list: "planet" reads Data/Info/planet.json, whose keys
    // are the rows to try.
    Resources r(tables, {{"Data/Info/planet.json", R"({"keys": ["RADIUS", "MASS"]})"},
                         {"Data/Info/constellation.json", R"({"keys": ["RA"]})"}});
    info.entries[{SkyObjectType::Planet, 5}].values = {{"RADIUS", "69911 km"}};
    info.entries[{SkyObjectType::Planet, 5}].atlas = true;
    info.entries[{SkyObjectType::Constellation, 7}] = {{"Ori"},      "Orion", "constellation",
                                                       std::nullopt, false,   {{"RA", "5h"}}};
    auto p = Open(Body(5, true));
    // The order matters as well as the content. Gallery and News are absent because no pictures
    // were delivered and no news service is set.
    EXPECT_EQ(p->AvailableItems(), (std::vector<std::string>{"Object", "GenInfo", "Figures", "Myth", "Missions",
                                                             "Interior", "Atlas", "Wiki"}));
    EXPECT_EQ(p->figureData.Keys(), std::vector<std::string>{"RADIUS"}); // MASS has no value
    EXPECT_EQ(p->mythLink, "https://example.org/myth");
    ASSERT_TRUE(p->missionTags);
    EXPECT_TRUE(p->missionTags->empty()); // flagged, with no entries in the catalogue
    // A constellation never offers Figures, however many rows it has.
    auto c = Open(std::make_shared<Plain>(SkyObjectType::Constellation, 7));
    EXPECT_FALSE(c->figureData.IsEmpty());
    EXPECT_FALSE(c->IsInfoItemAvailable("Figures"));
    // Without the missions flag there is no Missions section at all.
    auto q = Open(Body(5, false));
    // No value means the body is not flagged for missions; an empty list means it is flagged but
    // nothing was found. The Missions section depends on this difference.
    EXPECT_FALSE(q->missionTags.has_value());
    EXPECT_FALSE(q->IsInfoItemAvailable("Missions"));
    EXPECT_FALSE(q->IsInfoItemAvailable("Unknown"));
}

TEST_F(InfoProviderTest, WikiOnlyWhileReachableAndBackAtTheNextPreparation) {
    Resources r(tables);
    online = false;
    auto p = Open(Body(5, false));
    // The address is read even while offline; it is just the section that is held back.
    EXPECT_EQ(p->wikiUrlString, "https://example.org/Jupiter");
    EXPECT_EQ(std::count(p->AvailableItems().begin(), p->AvailableItems().end(), "Wiki"), 0);
    online = true;
    // The list of sections is fixed when the data is prepared, so a connection that comes back
    // does not show until the next UpdateData.
    EXPECT_EQ(std::count(p->AvailableItems().begin(), p->AvailableItems().end(), "Wiki"), 0);
    p->UpdateData(false);
    EXPECT_EQ(p->AvailableItems().back(), "Wiki");
}

TEST_F(InfoProviderTest, GalleryAppearsAfterAnyDeliveryEvenEmpty) {
    Resources r(tables);
    auto jupiter = Body(5, false);
    auto p = Open(jupiter);
    int runs = 0;
    // An empty delivery adds 1 and one with pictures adds 100, so a total of 1 proves a single,
    // empty delivery.
    p->MediaLoaded = [&](auto&, auto, auto& pictures) { runs += pictures.empty() ? 1 : 100; };
    EXPECT_FALSE(p->IsInfoItemAvailable("Gallery"));
    ASSERT_EQ(media.requests.size(), 1u);
    // Media keeps the callback without running it, so the test plays the answer here, with no
    // pictures.
    media.requests[0].second(jupiter, Morvane::Noctilo::InfoView::SkyMediaType::Gallery, {});
    EXPECT_TRUE(p->IsInfoItemAvailable("Gallery"));
    EXPECT_EQ(std::count(p->AvailableItems().begin(), p->AvailableItems().end(), "Gallery"), 1);
    EXPECT_EQ(runs, 1);
    // A late answer for an object that left the card changes nothing, nor one after the provider is gone.
    selection.selected = Body(54, false);
    // Preparing for the new object makes the second request, which is requests[1] further down.
    p->UpdateData(true);
    media.requests[0].second(jupiter, Morvane::Noctilo::InfoView::SkyMediaType::Gallery, {});
    EXPECT_FALSE(p->IsInfoItemAvailable("Gallery"));
    // The kept callback outlives the provider, so running it afterwards must neither touch the
    // provider nor reach MediaLoaded.
    p.reset();
    media.requests[1].second(selection.selected, Morvane::Noctilo::InfoView::SkyMediaType::Gallery, {});
    EXPECT_EQ(runs, 1);
}

TEST_F(InfoProviderTest, TickerRunsQuizThenFactsWithACachedQuiz) {
    // A key for one object joins type and id, as in quizID_Planet|5, and the key for the whole
    // type leaves the id out.
    tables["internalLinks"] = "\"quizID_Planet|5\" = \"\";\n\"quizID_Planet\" = \"q1\";\n";
    tables["facts"] = "\"fact_x_01\" = \"a\";\n\"fact_x_02\" = \"b\";\n\"fact_x_03\" = \"c\";\n";
    Resources r(tables);
    quiz.cache["q1"] = QuizFeedItem{"q1", "Quiz"};
    int raised = 0;
    // Built by hand and not through Open(), because a cached quiz is announced during the first
    // preparation and the subscription has to be there before it.
    auto p = std::make_unique<InfoProvider>(services);
    p->QuizLoaded.Subscribe([&](const QuizFeedItem& q) { raised += q.id == "q1"; });
    selection.selected = Body(5, false);
    p->UpdateData(true);
    EXPECT_EQ(p->GetAttachedQuizId(), std::optional<std::string>("q1")); // the empty typed-and-id key falls back
    EXPECT_EQ(raised, 1);
    const auto& f = p->facts;
    // An empty answer is the quiz's turn. The round is the quiz and then three facts, so steps 0
    // and 4 are empty and step 5 starts the facts again. The facts are read from the provider, so
    // their order does not matter.
    const std::vector<std::optional<std::string>> expected = {std::nullopt, f[0], f[1], f[2], std::nullopt, f[0]};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p->GetFact(true), expected[i]) << i;
    // A quiz found in the cache is not asked for again.
    EXPECT_TRUE(quiz.loads.empty());
}

TEST_F(InfoProviderTest, TickerWithoutQuizAndWithAnArrivingOne) {
    tables["internalLinks"] = "\"quizID_Planet\" = \"q2\";\n";
    tables["facts"] = "\"fact_x_01\" = \"a\";\n\"fact_x_02\" = \"b\";\n\"fact_x_03\" = \"c\";\n";
    Resources r(tables);
    auto p = Open(Body(5, false));
    EXPECT_EQ(quiz.loads, std::vector<std::string>{"q2"}); // asked for, not cached
    const auto& f = p->facts;
    // Without a quiz the round is just the facts, so the fourth step is back at f[0]. The loop
    // ends on f[1], which makes f[2] the next fact due.
    for (const auto& want : {f[0], f[1], f[2], f[0], f[1]}) EXPECT_EQ(p->GetFact(true), want);
    // The quiz arrives while the ticker runs: it takes the next step, then the facts go on.
    quiz.cache["q2"] = QuizFeedItem{"q2", "Quiz"};
    // The event carries no quiz, just a flag, so the cache has to be filled before it is raised.
    quiz.SingleItemLoaded.Raise(true);
    EXPECT_EQ(p->GetFact(true), std::nullopt);
    // The quiz takes a step of its own and does not use up a fact: f[2] was due before it and
    // comes after it.
    EXPECT_EQ(p->GetFact(true), f[2]);
}

TEST_F(InfoProviderTest, AttachedNewsFallsBackToTheTypeKey) {
    tables["internalLinks"] = "\"newsID_Planet|5\" = \"\";\n\"newsID_Planet\" = \"n7\";\n";
    Resources r(tables);
    News news;
    services.news = &news;
    auto p = Open(Body(5, false));
    // The link names n7, but the feed does not hold that article yet, and a link alone does not
    // bring up the section.
    EXPECT_FALSE(p->IsInfoItemAvailable("News"));
    int loaded = 0;
    p->NewsLoaded = [&] { ++loaded; };
    // Adding the article tells nobody; the provider looks again when the update event is raised
    // with both of its first two flags set.
    news.Add("n7", "A story", "Text");
    news.NewsFeedItemsUpdated.Raise(true, false, false, {}); // saved but not modified: nothing
    EXPECT_EQ(loaded, 0);
    news.NewsFeedItemsUpdated.Raise(true, true, false, {});
    EXPECT_EQ(loaded, 1);
    // News comes directly after Object, which has index 0.
    EXPECT_EQ(p->AvailableItems()[1], "News");
    ASSERT_NE(p->GetAttachedNews(), nullptr);
    EXPECT_EQ(p->GetAttachedNews()->Title, "A story");
}

TEST_F(InfoProviderTest, PopUpSuitabilityParsesTypeAndId) {
    Resources r(tables);
    // Planet 4 is on the card, so a link back to it is not suitable for a pop-up, however its type
    // is written.
    auto p = Open(Body(4, false));
    struct Case {
        const char* type;
        const char* id;
        bool suitable;
    };
    // The type may be a name in any letter case or a number: "1" with id 4 is suitable because it
    // is another object than planet 4. Text that is no known type, such as "moon" or "13", and ids
    // that are not whole numbers, such as "x" or "4.0", are refused.
    for (const Case& c :
         {Case{"planet", "4", false}, Case{"PLANET", "4", false}, Case{"2", "4", false}, Case{"Planet", "5", true},
          Case{"star", "4", true}, Case{"1", "4", true}, Case{"planet", "x", false}, Case{"planet", "4.0", false},
          Case{"moon", "4", false}, Case{"13", "4", false}, Case{"", "4", false}})
        EXPECT_EQ(p->IsObjectSuitableForPopUp(c.type, c.id), c.suitable) << c.type << " " << c.id;
    EXPECT_EQ(p->GetObjectName("planet", "5"), std::optional<std::string>("Jupiter"));
    // An id that cannot be read gives no name rather than some default object's.
    EXPECT_EQ(p->GetObjectName("planet", "five"), std::nullopt);
}

TEST_F(InfoProviderTest, ObjectStackStepsInAndBackWithItsLines) {
    Resources r(tables);
    auto jupiter = Body(5, false);
    auto p = Open(jupiter);
    std::vector<std::optional<std::string>> modes;
    std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> changes;
    // Both handlers write to local vectors, so they are unsubscribed before the test ends.
    const int a = InfoCardEvents::OnInfoModeChanged.Subscribe([&](const auto& m) { modes.push_back(m); });
    const int b = InfoCardEvents::OnChangeInfoObject.Subscribe([&](const auto& o) { changes.push_back(o); });
    Lines log;
    p->OnInfoItemOpen(std::string("MenuGallery"));
    // The selection is still the object on the card, so there is nothing new to step into. Once Io
    // is selected below, the button appears with its name.
    EXPECT_FALSE(p->ShowInfoButton());
    auto io = Body(54, false);
    selection.selected = io;
    EXPECT_TRUE(p->ShowInfoButton());
    EXPECT_EQ(p->InfoButtonCaption(), "Io");
    // Puts Io on top of Jupiter, which keeps its open section for the way back.
    p->AddInfoObject();
    // The announced mode drops the four letters of "Menu". "Men" is shorter than that, so it is
    // announced as an empty mode.
    p->OnInfoItemOpen(std::string("Men"));
    EXPECT_EQ(p->StackSize(), 2u);
    // True while an object remains below. Jupiter returns together with the section that was open
    // when it was left.
    EXPECT_TRUE(p->RemoveInfoObject());
    EXPECT_EQ(p->CurrentObject(), jupiter);
    EXPECT_EQ(p->InfoMode(), std::optional<std::string>("MenuGallery"));
    // Removing the last object gives false and leaves the card empty, with "Info" and "Tag" as its
    // title and tag.
    EXPECT_FALSE(p->RemoveInfoObject());
    EXPECT_EQ(p->CurrentObject(), nullptr);
    EXPECT_EQ(p->Title(), "Info");
    EXPECT_EQ(p->Tag(), "Tag");
    p->OnInfoItemOpen(std::string("MenuMyth")); // ignored: nothing on the stack
    // An exact list, so the ignored MenuMyth must leave no line either.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"InfoProvider OnInfoItemOpen MenuGallery", "Change infoObject to Io",
                                                   "InfoProvider OnInfoItemOpen Men", "Change infoObject to Jupiter",
                                                   "_IObject set to NULL"}));
    // Stepping back restores MenuGallery without announcing it, so there are two entries and not
    // three.
    EXPECT_EQ(modes, (std::vector<std::optional<std::string>>{std::string("Gallery"), std::string("")}));
    // Stepping in and stepping back are announced; emptying the stack is not.
    EXPECT_EQ(changes, (std::vector<std::shared_ptr<Morvane::Sky::SkyObject>>{io, jupiter}));
    InfoCardEvents::OnInfoModeChanged.Unsubscribe(a);
    InfoCardEvents::OnChangeInfoObject.Unsubscribe(b);
}

TEST_F(InfoProviderTest, Allowed3DByType) {
    Resources r(tables);
    using T = SkyObjectType;
    for (T type : {T::Star, T::Planet, T::Constellation, T::Satellite, T::Asteroid, T::Dwarf, T::Comet, T::Mission,
                   T::UFO, T::DeepSpace})
        EXPECT_TRUE(Open(std::make_shared<Plain>(type, 1))->Allowed3D()) << static_cast<int>(type);
    for (T type : {T::MeteorShower, T::SatelliteGroup, T::None})
        EXPECT_FALSE(Open(std::make_shared<Plain>(type, 1))->Allowed3D()) << static_cast<int>(type);
    // With nothing selected the answer is false too.
    EXPECT_FALSE(Open(nullptr)->Allowed3D());
}

TEST(InfoProviderText, TranslateFiguresHtmlKeepsShortKeysWhole) {
    // TAG_NAME keys are translated under their full name, so the table holds RADIUS_TAG_NAME and
    // not RADIUS.
    const std::map<std::string, std::string> main = {{"main", "\"RADIUS_TAG_NAME\" = \"Radius\";\n\"AB\" = \"ab\";\n"}};
    Resources r(main);
    struct Case {
        std::string html, text;
        std::vector<std::string> keys;
    };
    // The text between two %% marks is looked up and replaced, and the returned key loses a
    // trailing _TAG_NAME. So RADIUS_TAG_NAME gives the text "Radius" and the key "RADIUS", while
    // "AB", shorter than that ending, is returned as it is. Marks pair off from the left, so two
    // keys side by side do not run together.
    const Case cases[] = {
        {"<b>%%RADIUS_TAG_NAME%%</b> %%AB%%.", "<b>Radius</b> ab.", {"RADIUS", "AB"}},
        {"%%AB%%%%AB%%", "abab", {"AB", "AB"}},
        {"%%_TAG_NAME%% and %%X%%", "_TAG_NAME and X", {"", "X"}}, // unknown keys read as themselves
        {"open %%AB", "open %%AB", {}},                            // no closing delimiter
        {"tail %%", "tail %%", {}},                                // delimiter at the very end
    };
    for (Case c : cases) {
        // The function rewrites the string it is given, so it works on a copy and c.html still
        // shows the input in a failure message.
        std::string html = c.html;
        EXPECT_EQ(InfoProvider::TranslateFiguresHTML(html), c.keys) << c.html;
        EXPECT_EQ(html, c.text) << c.html;
    }
}

TEST(InfoFigureKeys, UnitVariantsFollowTheSettings) {
    Plain planet(SkyObjectType::Planet, 5), satellite(SkyObjectType::Satellite, 25544),
        mission(SkyObjectType::Mission, 1001);
    // Two settings, the object and the key go in; the key the service is asked for comes out.
    struct Case {
        const char* key;
        const Morvane::Sky::SkyObject* object;
        bool imperial, fahrenheit;
        const char* asked;
    };
    // RADIUS gains _IMP for imperial units and stays bare for metric. MISSION_SIZE and
    // MISSION_MASS get _IMPERIAL or _METRIC, but not for a planet. Temperatures end in _C or _F by
    // the Fahrenheit setting alone, so imperial units with Fahrenheit off still ask for _C. RA has
    // no variants.
    for (const Case& c :
         {Case{"RADIUS", &planet, true, false, "RADIUS_IMP"}, Case{"RADIUS", &planet, false, false, "RADIUS"},
          Case{"MISSION_SIZE", &satellite, true, false, "MISSION_SIZE_IMPERIAL"},
          Case{"MISSION_SIZE", &satellite, false, false, "MISSION_SIZE_METRIC"},
          Case{"MISSION_MASS", &mission, false, true, "MISSION_MASS_METRIC"},
          Case{"MISSION_SIZE", &planet, true, false, "MISSION_SIZE"},
          Case{"TEMPERATURE_HIGH", &planet, true, false, "TEMPERATURE_HIGH_C"},
          Case{"TEMPERATURE_HIGH", &planet, true, true, "TEMPERATURE_HIGH_F"},
          Case{"TEMPERATURE_AVG", &planet, false, false, "TEMPERATURE_AVG_C"},
          Case{"RA", &satellite, true, true, "RA"}})
        EXPECT_EQ(InfoFigureData::CompositeKey(c.key, *c.object, c.imperial, c.fahrenheit), c.asked) << c.key;
}

namespace {} // namespace

TEST_F(InfoProviderTest, TheCameraArrivalShowsThePanelAndReannouncesTheOpenSection) {
    Resources r(tables);
    InfoFakes::Camera camera;
    services.camera = &camera;
    auto p = Open(Body(5, false));
    int shown = 0;
    p->ShowPanelOnCameraAnimationDone = [&] { ++shown; };
    p->OnInfoItemOpen(std::string("MenuAtlas"));
    std::vector<std::optional<std::string>> modes;
    // Subscribed after the section was opened, so modes holds just what the camera's arrival
    // announces.
    const int a = InfoCardEvents::OnInfoModeChanged.Subscribe([&](const auto& m) { modes.push_back(m); });
    Lines log;
    // The arrival does two things: it runs the panel callback and announces the open section
    // again, without its Menu prefix.
    camera.zoomedIn.Raise();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(modes, (std::vector<std::optional<std::string>>{std::string("Atlas")}));
    EXPECT_TRUE(log.Has("UpdateCurrentObject: MenuAtlas"));
    // A second preparation does not subscribe twice.
    p->UpdateData(false);
    camera.zoomedIn.Raise();
    EXPECT_EQ(shown, 2);
    InfoCardEvents::OnInfoModeChanged.Unsubscribe(a);
    // An atlas feature turns the globe with a quarter of its draw size.
    p->AtlasItemSelected("Tycho", -11.36, -43.31, 0.4);
    ASSERT_EQ(camera.turns.size(), 1u);
    // Comparing doubles exactly is fine here: a quarter of 0.4 is the double 0.1, since dividing
    // by a power of two changes just the exponent.
    EXPECT_EQ(camera.turns[0], (std::array<double, 3>{-11.36, -43.31, 0.1}));
    EXPECT_TRUE(log.Has("Tycho -11.36 -43.31 0.4"));
}

TEST_F(InfoProviderTest, ACameraFromTheRegistryIsLetGoOnceItIsGone) {
    Resources r(tables);
    InfoFakes::Camera camera;
    // This time services.camera is left alone and the provider finds the camera in the registry.
    // The registry is given a bare pointer to a local, so it must be taken out before the test
    // ends.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::InfoView::IInfoCamera>(&camera);
    auto p = Open(Body(5, false));
    EXPECT_TRUE(camera.zoomedIn.HasListeners());
    p->AtlasItemSelected("Tycho", 1, 2, 4);
    EXPECT_EQ(camera.turns.size(), 1u);
    // The object itself still exists after this, so the test can read turns and see that no
    // further call arrived.
    Morvane::ServiceInitializer::UnregisterInstance<Morvane::Noctilo::InfoView::IInfoCamera>(&camera);
    p->AtlasItemSelected("Tycho", 1, 2, 4);
    EXPECT_EQ(camera.turns.size(), 1u) << "never asked once unregistered";
    // With no camera to ask, no animation is under way.
    EXPECT_FALSE(p->CameraAnimationProcessing());
}

TEST_F(InfoProviderTest, APickedMissionIsSelectedAndAnnouncedToTheCamera) {
    Resources r(tables);
    Craft craft;
    services.objects = &craft;
    auto p = Open(Body(4, true));
    std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> announced;
    const int a = InfoCardEvents::OnSelectObject.Subscribe([&](const auto& o) { announced.push_back(o); });
    Lines log;
    // The tag is the craft's id as text. The craft is looked up in services.objects, becomes the
    // selection and is announced, and all three checks see the same object.
    p->MissionItemSelected("12");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]->id(), 12);
    EXPECT_EQ(selection.selected, announced[0]);
    EXPECT_TRUE(log.Has("Missionitem selected: 12"));
    // Craft has no 99, so nothing is announced and the count stays at one.
    p->MissionItemSelected("99");
    EXPECT_EQ(announced.size(), 1u);
    InfoCardEvents::OnSelectObject.Unsubscribe(a);
}

namespace {

// A plain object at a fixed place.
class Placed : public Plain {
public:
    Placed(std::int32_t id, Morvane::MathLib::Vector3D at) : Plain(SkyObjectType::Star, id), at_(at) {}
    // The place is the same for any time and navigator, so expected distances can be worked out by
    // hand.
    Morvane::MathLib::Vector3D GetPosition(double, Morvane::Sky::INavigator&) override { return at_; }

private:
    Morvane::MathLib::Vector3D at_;
};

} // namespace

TEST_F(InfoProviderTest, EventNamesComeFromTheCalendarInTheFormattersWords) {
    auto withEvents = tables;
    // The formatter's word for the event type comes from this table, and the objects' names come
    // from the information service.
    withEvents["event"] = R"("Conjunction" = "Conjunction";)";
    Resources r(withEvents);
    using Morvane::Sky::SkyCalculator::CalendarEvent;
    using Obj = Morvane::Sky::SkyCalculator::CalendarEventObject;
    // One event with two objects, known to the provider by its id "ev-1".
    SkyTestSupport::FixedCalendar calendar(
        {CalendarEvent(std::string("ev-1"), Morvane::Sky::SkyCalculator::CalendarEventType::Conjunction, 2461000.5,
                       2461000.6, std::vector<Obj>{Obj::Jupiter, Obj::Saturn})});
    auto p = Open(Body(5, false));
    EXPECT_EQ(p->GetEventName("ev-1"), std::nullopt) << "no calendar, no name";
    // The first provider was built without a calendar, so a new one is opened to pick it up.
    services.calendar = &calendar;
    p = Open(Body(5, false));
    // Saturn is not known to the service, so only Jupiter is named.
    EXPECT_EQ(p->GetEventName("ev-1"), std::optional<std::string>("Conjunction: Jupiter"));
    EXPECT_EQ(p->GetEventName("ev-2"), std::nullopt);
}

TEST_F(InfoProviderTest, CaptionsAreTheShownMissionsOfABodyOrTheStarsOfAFigure) {
    Resources r(tables);
    Craft craft;
    Tags tags;
    services.objects = &craft;
    services.missions = &tags;
    // Both tags lead to a craft, but the solar scene holds just 12, so 7 drops out of the
    // captions.
    services.inSolarScene = [](const Morvane::Sky::SkyObject& o) { return o.id() == 12; };
    auto p = Open(Body(4, true));
    {
        // The scope ends the log listener before the next section is opened.
        Lines log;
        // No section has been opened yet, so there is no mode to choose captions by.
        EXPECT_FALSE(p->GetCaptionedObjects().has_value());
        EXPECT_TRUE(log.Has("InfoMode is null or empty"));
    }
    p->OnInfoItemOpen(std::string("MenuMissions"));
    auto shown = p->GetCaptionedObjects();
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(shown->size(), 1u) << "only the craft the solar scene holds";
    EXPECT_EQ((*shown)[0]->id(), 12);
    // A body without missions, and a constellation with captions off or without a figure: none.
    struct Case {
        std::shared_ptr<Morvane::Sky::SkyObject> object;
        bool captions;
    } cases[] = {{Body(5, false), true},
                 {std::make_shared<Plain>(SkyObjectType::Constellation, 1), false},
                 {std::make_shared<Plain>(SkyObjectType::Constellation, 1), true}};
    for (const Case& c : cases) {
        // The handler refers to c, which lasts for this round of the loop, and a new provider is
        // opened in every round.
        services.captionsOn = [&c] { return c.captions; };
        services.starGraph = [](const Morvane::Sky::SkyObject&) { return nullptr; };
        p = Open(c.object);
        p->OnInfoItemOpen(std::string("MenuObject"));
        Lines log;
        EXPECT_FALSE(p->GetCaptionedObjects().has_value());
        // The line is expected for the planet and for the constellation with captions off. With
        // captions on, the constellation gets as far as its star graph, which is null, and returns
        // nothing without this line.
        EXPECT_EQ(log.Has("GetCaptionedObjects returns null"),
                  c.object->type() != SkyObjectType::Constellation || !c.captions);
        EXPECT_EQ(p->GetCaptionedObjectDirection(*c.object), Morvane::MathLib::Vector3D::zero());
    }
}

TEST_F(InfoProviderTest, CloserCaptionsCompareDistancesFromTheViewerPlusTheNavigator) {
    Resources r(tables);
    SkyTestSupport::FakeNavigator navigator;
    // Differs from the viewer's place, so leaving out the navigator or using the wrong sign
    // changes the distances: measured from (4, 0, 0) instead, b would be nearer than a.
    navigator.position = {1, 0, 0};
    services.navigator = &navigator;
    services.viewerPosition = [] { return Morvane::MathLib::Vector3D{3, 0, 0}; };
    auto p = Open(Body(5, false));
    // From the viewer's place (3, 0, 0) less the navigator's (1, 0, 0): a at 2 is nearest.
    Placed a(1, {2, 0, 0}), b(2, {5, 0, 0}), c(3, {-1, 0, 0}), twin(4, {5, 0, 0});
    // The result is -1 when the first is nearer, 1 when the second is, and 0 for equal distances,
    // as a sort comparison expects.
    EXPECT_EQ(p->IsCloserCaptionedObject(a, b), -1);
    EXPECT_EQ(p->IsCloserCaptionedObject(b, a), 1);
    EXPECT_EQ(p->IsCloserCaptionedObject(b, twin), 0);
    EXPECT_EQ(p->IsCloserCaptionedObject(c, b), 0) << "both 3 away";
}
