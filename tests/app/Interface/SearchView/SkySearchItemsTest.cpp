/*
 * Checks the sky search over the live catalogue objects: item identity and icons, search words,
 * row colours and times, and what choosing an item does to the selection, the view and the clock.
 * Most tests type a text through the provider that the shared fixture built, take an item from the
 * answer and then query or select it. Astronomical values and voice choices are compared with
 * Python reference scripts run as separate processes. The fixed instant kJd stands for the present
 * wherever the provider asks for the time, and the tests replace the provider's hooks before the
 * call that uses them. Choices that act over time need frames to run before their effect can be
 * read.
 */
#include "app/Interface/SearchView/ConstellationsSearchTab.h"
#include "app/Interface/SearchView/GroupSearchItem.h"
#include "app/Interface/SearchView/NoctiloGroupSearchItem.h"
#include "app/Interface/SearchView/SkyObjectIdentity.h"
#include "app/Interface/SearchView/VoiceSearch.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/SpeechRecognition.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteInterval.h"
#include "sky/Objects/Stars/Star.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"
#include "tests/app/Interface/SearchView/SkySearchFixture.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_set>

namespace {

using namespace SkySearchSupport;
using Morvane::Noctilo::GroupSearchItem;
using Morvane::Noctilo::NoctiloSearchItem;
using Morvane::Noctilo::SkyObjectIdentity;
using Morvane::Noctilo::SkyObjectIdentityHash;
using Morvane::Sky::SkyObjectType;

// Ids repeat between kinds of object, so the kind has to be part of the key.
TEST(SkyObjectIdentityKey, IdAndKindBothCount) {
    const SkyObjectIdentity star(5, SkyObjectType::Star), planet(5, SkyObjectType::Planet);
    EXPECT_NE(star, planet);
    EXPECT_EQ(star, SkyObjectIdentity(5, SkyObjectType::Star));
    std::unordered_set<SkyObjectIdentity, SkyObjectIdentityHash> keys = {star, planet, {5, SkyObjectType::Star}};
    // Three entries go in and the repeated star falls together with the first, which needs the
    // hash and the equality to agree.
    EXPECT_EQ(keys.size(), 2u);
}

TEST(GroupIcons, EachKindHasItsPathAndOnlySomeTakeTheBigSuffix) {
    struct Case {
        SkyObjectType type;
        const char* path;
        // True when the path takes the suffix at scale 2. The satellite and mission icons keep one
        // path at both scales.
        bool scaled;
    };
    for (const Case& c : {Case{SkyObjectType::None, "Textures/Interface/Search/Other/Search", true},
                          Case{SkyObjectType::MeteorShower, "Textures/Interface/Search/Other/MeteorShower", true},
                          Case{SkyObjectType::Satellite, "Textures/Interface/Search/Other/Satellites", false},
                          Case{SkyObjectType::Asteroid, "Textures/Interface/Search/Asteroids/Asteroid", true},
                          Case{SkyObjectType::Dwarf, "Textures/Interface/Search/Dwarfs/Dwarf", true},
                          Case{SkyObjectType::Comet, "Textures/Interface/Search/Other/Comet", true},
                          Case{SkyObjectType::Mission, "Textures/Interface/Search/Missions/Mission", false}}) {
        EXPECT_EQ(GroupSearchItem::IconPath(c.type, 1), c.path);
        EXPECT_EQ(GroupSearchItem::IconPath(c.type, 2), std::string(c.path) + (c.scaled ? "@2x" : ""));
    }
    // A kind without a group icon gives an empty path, not a default picture.
    EXPECT_EQ(GroupSearchItem::IconPath(SkyObjectType::Star, 2), "");
}

TEST_F(SkySearch, GroupRowsShowTheirIconsAndAreNeverIndexed) {
    const auto& results = *provider->SearchResults();
    for (const auto& row : {results.FindMoreItem, results.NoMoreItem}) {
        EXPECT_TRUE(row->itemImage()) << U8(row->name());
        EXPECT_FALSE(row->isSearchable());
    }
    GroupSearchItem satellites(SkyObjectType::Satellite, u"x", true, false);
    EXPECT_TRUE(satellites.itemImage());
    EXPECT_TRUE(Typed("load_more").empty());
    // The word may match real objects. If it finds anything, the first hit must have a sky object
    // behind it, which a group row has not.
    EXPECT_TRUE(Typed("meteors").empty() || ObjectOf(Typed("meteors").front()));
}

TEST_F(SkySearch, OneItemPerIdentityActsOnTheLatestInstanceWithTheFirstOnesTexts) {
    auto sirius = ObjectOf(Typed("sirius").front());
    ASSERT_TRUE(sirius);
    // The copy shares its id and kind with the live Sirius but carries another name, so any text
    // taken from it would show.
    auto record = std::make_shared<Morvane::Sky::Data::Star>();
    record->Id = sirius->id();
    record->Name = "Other";
    auto copy = Morvane::Sky::Star::Create(record);
    auto first = provider->GetOrCreateItem(sirius);
    auto second = provider->GetOrCreateItem(copy);
    EXPECT_EQ(first, second);
    // The item holds two references: OptionalParam follows the instance handed in last, while
    // SkyObject stays with the one the item was made from and its texts describe.
    EXPECT_EQ(second->OptionalParam().get(), copy.get());
    EXPECT_EQ(second->SkyObject().get(), sirius.get());
    EXPECT_EQ(second->displayName(), u"Sirius");
    provider->SelectionScript = &selection_;
    provider->SelectItem(second);
    // Selecting stores twice, first null and then the object, so that choosing the object already
    // selected still counts as a change.
    ASSERT_EQ(selection_.stores.size(), 2u);
    EXPECT_EQ(selection_.stores[0], nullptr);
    EXPECT_EQ(selection_.stores[1].get(), copy.get());
}

// Compares whole texts, so the caller must pass the text in the same prepared form as the item's
// own, such as lower case.
bool HasText(const NoctiloSearchItem& item, const std::u16string& text) {
    return std::any_of(item.searchTexts().begin(), item.searchTexts().end(),
                       [&](const auto& t) { return t->text == text; });
}

TEST_F(SkySearch, SearchWordsTakeNoPlanetForTheMoonAndNoShortTitleForAStar) {
    auto moon = provider->GetOrCreateItem(objects->SkyObject(SkyObjectType::Planet, 31));
    // This item comes straight from its object, not from a search, so it is initialised before its
    // texts are read.
    moon->Initialize();
    EXPECT_TRUE(HasText(*moon, u"moon"));
    EXPECT_FALSE(HasText(*moon, u"planet"));
    auto sirius = std::dynamic_pointer_cast<NoctiloSearchItem>(Typed("sirius").front());
    ASSERT_TRUE(sirius);
    // Finding the word at position 0 makes this a prefix test: it accepts the word alone or
    // followed by more text.
    EXPECT_TRUE(std::any_of(sirius->searchTexts().begin(), sirius->searchTexts().end(),
                            [](const auto& t) { return t->text.rfind(u"star", 0) == 0; }));
    const auto shortTitle = Morvane::Sky::ISkyObjectsInfoProviderExtensions::GetShortTitle(provider->InfoProvider(),
                                                                                           sirius->SkyObject().get());
    EXPECT_EQ(shortTitle.value_or(""), "Sirius");
    // Sirius's short title is its title; a star of the Bayer kind has a short one of its own.
    auto bayer = std::dynamic_pointer_cast<NoctiloSearchItem>(Typed("alpha andromedae").front());
    ASSERT_TRUE(bayer);
    bayer->Initialize();
    const auto bayerShort = Morvane::Sky::ISkyObjectsInfoProviderExtensions::GetShortTitle(provider->InfoProvider(),
                                                                                           bayer->SkyObject().get());
    std::printf("%s: short title %s\n", U8(bayer->displayName()).c_str(), bayerShort.value_or("<none>").c_str());
    for (const auto& t : bayer->searchTexts()) std::printf("  %s (%d)\n", U8(t->text).c_str(), t->priority);
    // The check applies only when a short title exists and differs from the displayed one. A short
    // title equal to the full title is rightly among the texts.
    if (bayerShort && !bayerShort->empty() && U(*bayerShort) != bayer->displayName()) {
        EXPECT_FALSE(HasText(*bayer, Morvane::Interface::SearchEngine::PrepareString(U(*bayerShort))));
    }
}

// The view turns over a number of frames, so the position is read after 120 of them. Coordinates
// count from the middle of the screen, which makes the target (0, 0).
TEST_F(SkySearch, ChoosingSiriusSelectsItAfreshAndCentresIt) {
    const auto sirius = ObjectOf(Typed("sirius").front());
    ASSERT_TRUE(sirius);
    provider->SkyViewer = viewer_;
    provider->SelectionScript = &selection_;
    provider->SelectItem(Typed("sirius").front());
    EXPECT_EQ(selection_.selected, sirius);
    Frames(120);
    const auto screen = viewer_->WorldToScreenCenteredPoint(sirius->Position.normalized());
    EXPECT_LT(std::abs(screen.x), 2.0);
    EXPECT_LT(std::abs(screen.y), 2.0);
    // A direction straight behind the camera could also project onto the middle, so the depth must
    // be positive as well.
    EXPECT_GT(screen.z, 0);
}

TEST_F(SkySearch, RowColoursFollowTheRealTimeNotTheSkyTime) {
    const auto item = Typed("sirius").front();
    // The fixture's time is 22:00 UTC, when Sirius is above the Greenwich horizon.
    EXPECT_EQ(provider->GetColorTags(item, nullptr).TitleColorTag, "SearchItemTextOn");
    // At noon the next day Sirius is down, whatever the sky shows.
    provider->NowJd = [] { return 2461056.5 + 0.5; };
    // Only the provider's clock was changed. No frame runs and the sky's own time is untouched, so
    // the new tags can come from NowJd alone.
    const auto tags = provider->GetColorTags(item, nullptr);
    EXPECT_EQ(tags.TitleColorTag, "SearchItemTextOff");
    EXPECT_EQ(tags.CommentColorTag, "SearchItemCommentOff");
    EXPECT_EQ(tags.InfoColorTag, tags.CommentColorTag);
    // A row with no sky object behind it has nothing that could set, so it keeps the bright colour
    // at noon too.
    EXPECT_EQ(provider->GetColorTags(provider->SearchResults()->FindMoreItem, nullptr).TitleColorTag,
              "SearchItemTextOn");
}

// The sky's star altitudes are geometric (stars carry no refraction
// correction), so the reference is asked for the geometric horizon too.
TEST_F(SkySearch, SiriusRiseAndSetAgreeWithEphemWithinTwoMinutes) {
    const auto item = Typed("sirius").front();
    auto star = std::dynamic_pointer_cast<Morvane::Sky::Star>(ObjectOf(item));
    ASSERT_TRUE(star);
    // The zeros are the rise and set times the row had before, and true asks for new ones
    // regardless of them.
    const auto info = provider->ComputeRowInfo(item, 0, 0, true);
    ASSERT_TRUE(info.rise && info.set);
    std::string error;
    // The script gets the star's own coordinates, then the latitude and longitude of Greenwich,
    // the instant and a horizon of 0, and must print two numbers: the rise and the set.
    const auto reference = SolarTestSupport::RunNumbers(
        "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Interface/SearchView/star_rise_set.py " +
            SolarTestSupport::Num(star->ra()) + " " + SolarTestSupport::Num(star->dec()) + " 51.4769 -0.0005 " +
            SolarTestSupport::Num(kJd) + " 0",
        error);
    ASSERT_EQ(reference.size(), 2u) << "scripts/setup installs python3-ephem: " << error;
    // Times are in days and a day has 1440 minutes, so the tolerance is about 0.0014.
    constexpr double kTwoMinutes = 2.0 / 1440;
    EXPECT_NEAR(*info.rise, reference[0], kTwoMinutes);
    EXPECT_NEAR(*info.set, reference[1], kTwoMinutes);
    // Sirius is up at 22:00: it sets first and rises again the next evening.
    EXPECT_LT(*info.set, *info.rise);
    EXPECT_FALSE(info.altitude.empty());
    // A stale row keeps its times while neither has passed.
    const auto kept = provider->ComputeRowInfo(item, *info.rise, *info.set, false);
    // Empty values mean that the row's present times still hold. This differs from 0, which says
    // that there is no such time.
    EXPECT_FALSE(kept.rise || kept.set);
}

TEST_F(SkySearch, PolarisShowsItsAltitudeOnlyAndAMissionNoInformation) {
    const auto found = Typed("polaris");
    // The search may rank other matches higher, so the star is picked by its exact name and not by
    // its place.
    const auto at =
        std::find_if(found.begin(), found.end(), [](const auto& i) { return i->displayName() == u"Polaris"; });
    ASSERT_NE(at, found.end());
    const auto item = *at;
    const auto info = provider->ComputeRowInfo(item, 0, 0, true);
    // The values must be present and zero. An empty optional would mean "unchanged" and would fail
    // this comparison.
    EXPECT_EQ(info.rise, 0.0);
    EXPECT_EQ(info.set, 0.0);
    // The altitude of the celestial pole equals the latitude, here about 51.5 degrees, and Polaris
    // circles within a degree of it. That is also why it has no rise or set.
    EXPECT_NEAR(std::stod(info.altitude), 51.5, 1.5);
    const auto none = provider->ComputeRowInfo(provider->SearchResults()->FindMoreItem, 0, 0, true);
    EXPECT_TRUE(none.altitude.empty());
}

TEST_F(SkySearch, TheRowsRefreshEveryTwoSecondsOrAtOnceAfterAMove) {
    // Time adds up over the calls: 1.5 is too little, 1.5 + 0.6 = 2.1 passes two seconds, and the
    // next 0.1 finds the count started again. The flag goes in as true and reads false after the
    // refresh.
    bool force = true;
    EXPECT_FALSE(provider->AdvanceRefresh(1.5f, force));
    EXPECT_TRUE(provider->AdvanceRefresh(0.6f, force));
    EXPECT_FALSE(force);
    EXPECT_FALSE(provider->AdvanceRefresh(0.1f, force));
}

TEST_F(SkySearch, APageOfMergedStarsRebuildsTheConstellationsOnceInTheNextFrame) {
    // The cast is unchecked and relies on the constellations being the provider's first tab.
    auto& tab = static_cast<Morvane::Noctilo::ConstellationsSearchTab&>(*provider->GetTab(0));
    auto* catalogue = Morvane::ServiceInitializer::Instance<Morvane::Sky::SkyObjectsDataProvider>();
    ASSERT_NE(catalogue, nullptr);
    // The count is compared before and after, since loading the catalogue may already have caused
    // reloads.
    const int before = tab.Reloads;
    for (const auto& record : catalogue->GetStars(std::vector<std::string>{"HIP"}, "5", 10, 0)) objects->Merge(record);
    // Merging only marks the tab for a rebuild. Rebuilding at once would repeat the work for up to
    // ten records, where the next frame does it a single time.
    EXPECT_EQ(tab.Reloads, before);
    Frames(2);
    EXPECT_EQ(tab.Reloads, before + 1);
}

} // namespace

namespace {

// Adds a dump of the indexed items, so that the reference script chooses from the same texts as
// the app.
class SkyVoice : public SkySearch {
protected:
    // Every indexed item with its prepared texts, for the reference script.
    std::string DumpIndexedTexts() {
        // One line per item, with tabs between the columns: priority, displayed name, prepared
        // name, then one column for each search text.
        const std::string path = ::testing::TempDir() + "/voice_items.tsv";
        std::ofstream out(path);
        for (const auto& item : provider->CachedItems()) {
            item->Initialize();
            out << item->Priority() << "\t" << U8(item->displayName()) << "\t"
                << U8(Morvane::Interface::SearchIndex::PrepareTrieText(item->displayName()));
            for (const auto& t : item->searchTexts())
                out << "\t" << U8(Morvane::Interface::SearchIndex::PrepareTrieText(t->text));
            out << "\n";
        }
        // The stream closes when the function returns, so the script started afterwards reads a
        // complete file.
        return path;
    }
};

TEST_F(SkyVoice, SpokenPhrasesChooseWhatTheReferenceKeyPicksThroughTheMainThread) {
    Morvane::Noctilo::VoiceSearch voice(provider.get());
    provider->SelectionScript = &selection_;
    const std::vector<std::string> phrases = {"sirius", "show me jupiter", "jupyter", "andromeda galaxy",
                                              "what time is it"};
    // Indexing must be finished before the dump, or the script and the voice search could choose
    // from different sets.
    provider->FinishIndexing();
    const std::string items = DumpIndexedTexts();
    std::string command =
        "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/app/Interface/SearchView/voice_pick.py '" + items + "'";
    // The phrases are prepared as the app prepares them and put in single quotes for the shell, so
    // a prepared phrase must not contain a single quote.
    for (const auto& p : phrases) command += " '" + U8(Morvane::Interface::SearchIndex::PrepareTrieText(U(p))) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::vector<std::string> expected;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) expected.emplace_back(line, strcspn(line, "\n"));
    // The exit status is checked before the answers are used. A script that failed halfway is
    // reported here and not as a wrong choice.
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_EQ(expected.size(), phrases.size());
    for (size_t k = 0; k < phrases.size(); ++k) {
        // Both records are cleared so that a choice left over from the previous phrase cannot pass
        // for this one.
        voice.LastChoice = nullptr;
        selection_.stores.clear();
        Morvane::SpeechRecognition::Instance().onSpeechRecognitionResult.Raise({phrases[k]});
        // Waits for the voice search's background work, so that one frame is then enough to
        // deliver its choice.
        voice.Join();
        // Nothing is chosen before the main thread's next frame.
        EXPECT_TRUE(selection_.stores.empty());
        Frames(1);
        ASSERT_TRUE(voice.LastChoice) << phrases[k];
        const std::string chosen = U8(voice.LastChoice->displayName());
        std::printf("voice '%s' -> %s (reference: %s)\n", phrases[k].c_str(), chosen.c_str(), expected[k].c_str());
        // A reference line may name several equally good items, separated by tabs. Tabs are added
        // at both ends so that only a whole name matches: with "A" and "B" allowed, the text is
        // tab A tab B tab, and a choice of "A" is found in it.
        EXPECT_NE(("\t" + expected[k] + "\t").find("\t" + chosen + "\t"), std::string::npos) << phrases[k];
        EXPECT_EQ(selection_.selected, ObjectOf(voice.LastChoice)) << phrases[k];
    }
}

// A sensor-mode switch that stays on, with no sensors behind it.
class SwitchedOn : public Morvane::StarSpotter::SpotterSwitcher {
public:
    bool On() const override { return true; }
    // Ignores requests to switch, so nothing in the selection can turn the mode off during the
    // test.
    void On(bool) override {}
};

TEST_F(SkySearch, InSensorModeTheChosenObjectIsSelectedButTheSkyIsNotTurned) {
    const auto sirius = ObjectOf(Typed("sirius").front());
    ASSERT_TRUE(sirius);
    auto* node = Engine::SceneObject::Create("Sensors");
    provider->Spotter = node->AddComponent<SwitchedOn>();
    provider->SkyViewer = viewer_;
    provider->SelectionScript = &selection_;
    Frames(2);
    const auto before = viewer_->WorldToScreenCenteredPoint(sirius->Position.normalized());
    // If Sirius began in the middle, a view that stayed still would look the same as one that had
    // been centred.
    ASSERT_GT(std::hypot(before.x, before.y), 50.0) << "Sirius must start away from the centre";
    provider->SelectItem(Typed("sirius").front());
    EXPECT_EQ(selection_.selected, sirius);
    // As many frames as the centring test allows for its turn, so a turn started by mistake would
    // have become visible.
    Frames(120);
    const auto after = viewer_->WorldToScreenCenteredPoint(sirius->Position.normalized());
    EXPECT_NEAR(after.x, before.x, 0.5);
    EXPECT_NEAR(after.y, before.y, 0.5);
    // The provider holds a plain pointer to the switch, so it is cleared before the node that owns
    // the switch is destroyed.
    provider->Spotter = nullptr;
    Engine::Object::DestroyImmediate(node);
}

// An orbit like the ISS's, its elements of 2026-01-15.
constexpr const char* kLine1 = "1 25544U 98067A   26015.50000000  .00002078  00000-0  38550-4 0  9991";
// The satellite and the reference script are given the same two lines, so their altitudes can be
// compared.
constexpr const char* kLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

TEST_F(SkySearch, ASatelliteChosenOutsideItsTimeSendsTheClockBackToNow) {
    auto* clock = provider->TimeProvider();
    ASSERT_NE(clock, nullptr);
    auto earth = objects->SkyObject(SkyObjectType::Planet, 3);
    ASSERT_TRUE(earth);
    const double now = clock->NowJd();
    struct Case {
        const char* what;
        // The time the sky shows when the satellite is chosen.
        double shown;                // days from now
        // When the elements stop being valid. Without a value only the general span limits them.
        std::optional<double> maxJd; // days from now
        bool backToNow;
    };
    const double wide = Morvane::Sky::SatelliteInterval::kHalfWidthDays;
    // In the second case the elements end three days before now and the sky stands a day after it,
    // four days too late. In the third no end is given, but the sky is two days past the half
    // width that bounds any element set.
    for (const Case& c :
         {Case{"inside its time", 1, std::nullopt, false}, Case{"after its elements ended", 1, -3, true},
          Case{"beyond the span any elements hold", wide + 2, std::nullopt, true}}) {
        auto record = std::make_shared<Morvane::Sky::Data::Satellite>();
        record->Id = 25544, record->Name = "ISS (ZARYA)", record->NoradId = "25544", record->CosparId = "98067A";
        record->Tle = Morvane::Sky::Data::Tle{kLine1, kLine2, std::nullopt,
                                              c.maxJd ? std::optional<double>(now + *c.maxJd) : std::nullopt};
        auto satellite =
            Morvane::Sky::Satellite::Create(record, std::dynamic_pointer_cast<Morvane::Sky::SolarObject>(earth));
        ASSERT_TRUE(satellite) << c.what;
        std::vector<std::shared_ptr<Morvane::Sky::Satellite>> added;
        // The hook records the satellite instead of adding it to the sky. It refers to this pass's
        // own list, so it is set anew in each pass.
        provider->AddSatellite = [&](const std::shared_ptr<Morvane::Sky::Satellite>& s) { added.push_back(s); };
        provider->SelectionScript = &selection_;
        // The clock must leave live time before it is given a date. Otherwise the later check that
        // it returned to now would prove nothing.
        clock->Now(false);
        clock->Jd(now + c.shown);
        ASSERT_FALSE(clock->Now());
        // One item for the three: it acts on the instance handed in last.
        auto item = provider->GetOrCreateItem(satellite);
        EXPECT_TRUE(provider->SelectItem(item)) << c.what;
        EXPECT_EQ(added.size(), 1u) << c.what << ": the satellite joins the sky";
        EXPECT_EQ(selection_.selected, satellite) << c.what;
        EXPECT_EQ(clock->Now(), c.backToNow) << c.what;
        // The shown date matters only where the clock was left alone, and there it may move by no
        // more than a millionth of a day, about a tenth of a second.
        if (!c.backToNow) {
            EXPECT_NEAR(clock->Jd(), now + c.shown, 1e-6) << c.what;
        }
    }
    // The row's altitude over the live Earth is ephem's.
    const auto item =
        provider->GetOrCreateItem(std::dynamic_pointer_cast<Morvane::Sky::SkyObject>(selection_.selected));
    const auto info = provider->ComputeRowInfo(item, 0, 0, true);
    // The script is asked for the same instant that the provider's NowJd returns. The first of its
    // three numbers is the altitude.
    const auto reference =
        SatelliteTestSupport::Ephem("state", {51.4769, -0.0005}, {SatelliteTestSupport::Num(kJd)}, 3, kLine1, kLine2);
    ASSERT_EQ(reference.size(), 3u);
    ASSERT_FALSE(info.altitude.empty());
    EXPECT_NEAR(std::stod(info.altitude), reference[0], 0.3);
}

} // namespace
