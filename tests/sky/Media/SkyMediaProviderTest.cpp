/*
 * Drives SkyMediaProvider against a local GraphQL server process and a temporary SQLite store, and
 * checks which callbacks each caller hears and in what order. A request speaks in two phases: the
 * store answers inside the RequestMedia call, and the server's answer arrives over later frames,
 * is written to the store and is heard second. Heard turns both phases into one list of strings,
 * so the tests compare the first entries right after the call and the rest after pumping frames.
 * The fixture steers the server through its control address and reads back the requests it
 * answered. The last test needs no answer from the server: it checks the query texts and the fixed
 * picture ids.
 */
#include "sky/Media/SkyMediaProvider.h"

#include <gtest/gtest.h>

#include <map>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Versions.h"
#include "sky/DB/Media/SQLiteMediaDB.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/sky/DB/Media/MediaDbFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace Morvane::Sky::Media {
namespace {

using MediaTestSupport::Describe;
using MediaTestSupport::Picture;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using SkyCalculator::CalendarEventType;
using Strings = std::vector<std::string>;

// The same object appears as "Planet:5" in the served media and as typename "Planet" with id "5"
// in the request variables.
const SkyObjectKey kMars{SkyObjectType::Planet, 5};

class TestStates : public Service::Core::BaseServiceStates {
public:
    // Filled in by SetUp once the server is running, before the provider is created.
    std::string url;
    std::string ServerUrl(Service::Core::RequestType) override { return url; }
    // This is the langCode expected in the requests and the language under which the tests read
    // the store back.
    std::string Language() override { return "de"; }
};

// One picture as the media server holds it, in German and English.
Json ServerImage(const std::string& name) {
    // The language is part of the name, so "card de" in a store listing proves that the German
    // content was saved and not the English.
    const auto content = [&](const std::string& lang) {
        return Json{{"langCode", lang},
                    {"name", name + " " + lang},
                    {"sourceUrl", "http://127.0.0.1/src/"},
                    {"thumbnails", Json::array({{{"fileName", name + ".jpg"},
                                                 {"etag", "e"},
                                                 {"width", 64},
                                                 {"height", 32},
                                                 {"length", 10},
                                                 {"contentType", "image/jpeg"}}})}};
    };
    return {{"contents", {{"de", content("de")}, {"en", content("en")}}}};
}

// What reached one caller, in order: "local:<role>:<ids>", "noLocal:<role>", "noRemote:<role>", ...
struct Heard {
    // One entry per callback; the tests wait on its size, so a missing or extra callback shows up
    // as a wrong count.
    std::vector<std::string> calls;
    template <class Subject, class Type>
    auto Completion(const std::string& stage) {
        // The callback holds a pointer to this Heard and may run many frames after the request, so
        // the Heard has to live until the last answer is in. A gallery with g1 and g2 under stage
        // "got" becomes "got:1:g1,g2".
        return [this, stage](const Subject&, Type type, const MediaItems& items) {
            std::string ids;
            for (const auto& item : items) ids += (ids.empty() ? "" : ",") + item->Id();
            calls.push_back(stage + ":" + std::to_string(static_cast<int>(type)) + ":" + ids);
        };
    }
    // Type appears only inside the returned lambda and cannot be deduced, so callers have to name
    // it.
    template <class Type>
    auto NotFound(const std::string& what) {
        return [this, what](Type type) { calls.push_back(what + ":" + std::to_string(static_cast<int>(type))); };
    }
};

class SkyMediaProviderTest : public TestSupport::NetFixture {
protected:
    // The order matters: the address exists only after the server has started, the cache setting
    // follows the reset, and the provider comes last because it is handed raw pointers to states_
    // and the database.
    void SetUp() override {
        Service::Core::ViewerState::ResetForTests();
        Versions::Version(*VersionNumber::TryParse("3.2.1"));
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        Control({{"reset", true}});
        NoMaxAge();
        db_ = std::make_unique<SQLiteMediaDB>(MediaTestSupport::MakeMediaDb(temp_.Path()).string());
        provider_ = std::make_unique<SkyMediaProvider>(&states_, db_.get());
        // The order of this list can be heard: missing roles are reported as 0, 4, 1 (info card,
        // visible tonight, gallery), not by rising number.
        provider_->SkyObjectMediaTypes(
            {SkyObjectMediaType::InfoCard, SkyObjectMediaType::VisibleTonight, SkyObjectMediaType::Gallery});
        provider_->CalendarEventMediaTypes({CalendarEventMediaType::InfoCard, CalendarEventMediaType::VisibleTonight});
    }
    // The provider goes first because it was given a raw pointer to the database.
    void TearDown() override {
        provider_.reset();
        db_.reset();
        Service::Core::ViewerState::ResetForTests();
    }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // Every request reaches the server, so a changed answer is seen at once.
    void NoMaxAge() { Control({{"set", {{"cacheControl", nullptr}}}}); }
    void Serve(const Json& media) { Control({{"set", {{"media", media}}}}); }
    // The requests the server has answered, each with its operationName and variables.
    Json Answered() { return Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))); }

    void Request(Heard& heard, const SkyObjectKey& object = kMars) {
        provider_->RequestMedia(object, heard.Completion<SkyObjectKey, SkyObjectMediaType>("got"),
                                heard.NotFound<SkyObjectMediaType>("noLocal"),
                                heard.NotFound<SkyObjectMediaType>("noRemote"));
    }
    void Request(Heard& heard, const CalendarEvent& e) {
        provider_->RequestMedia(&e, heard.Completion<CalendarEvent, CalendarEventMediaType>("got"),
                                heard.NotFound<CalendarEventMediaType>("noLocal"),
                                heard.NotFound<CalendarEventMediaType>("noRemote"));
    }
    // Three roles answered for Mars: info card and gallery, no visible-tonight picture.
    void ServeMars(const Strings& gallery) {
        // The card has id "i1" but name "card", so the store lists it as "0:i1:de:card de";
        // gallery pictures use their id as name, as in "1:g1:de:g1 de".
        Json images = {{"i1", ServerImage("card")}};
        for (const auto& id : gallery) images[id] = ServerImage(id);
        Serve({{"images", images}, {"objects", {{"Planet:5", {{"infoCard", {"i1"}}, {"gallery", gallery}}}}}});
    }

    // Members are destroyed in reverse, so even without TearDown the provider would go before the
    // database, and the database before the directory that was passed in for its file.
    TestSupport::TempDir temp_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    TestStates states_;
    std::unique_ptr<SQLiteMediaDB> db_;
    std::unique_ptr<SkyMediaProvider> provider_;
};

// Each caller hears three store calls and then three server calls, which is why the wait is for
// six and the server part starts at index 3.
TEST_F(SkyMediaProviderTest, TheStoreAnswersDuringTheCallThenTheServerAndOverlappingCallersShareOneRequest) {
    SkyObjectMediaSet stored;
    stored.Get(SkyObjectMediaType::Gallery) = {Picture("old", "de", "old")};
    ASSERT_TRUE(db_->UpdateMedia(kMars, "de", &stored));
    ServeMars({"g1", "g2"});
    // The delay keeps the first request open while the second one starts; without an overlap there
    // would be nothing to share.
    Control({{"set", {{"delayMs", 200}}}});

    Heard first, second;
    Request(first);
    // No frame has run since the request, so these three calls were made inside RequestMedia
    // itself.
    EXPECT_EQ(first.calls, (Strings{"noLocal:0", "noLocal:4", "got:1:old"}));
    Request(second);
    // In the server phase the completions come first and the missing role last, unlike the store
    // phase, which mixes them in role order.
    const Strings remote{"got:0:i1", "got:1:g1,g2", "noRemote:4"};
    ASSERT_TRUE(FramesUntil([&] { return second.calls.size() == 6; }));
    // Extra frames give a surplus callback time to arrive; it would make the lists below too long.
    Frames(5);
    EXPECT_EQ(Strings(first.calls.begin() + 3, first.calls.end()), remote);
    EXPECT_EQ(Strings(second.calls.begin() + 3, second.calls.end()), remote);
    const Json answered = Answered();
    // Two callers, one answered request: this is the proof of sharing.
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0]["operationName"], "getSkyObjectMediaItems");
    EXPECT_EQ(answered[0]["variables"], (Json{{"typename", "Planet"}, {"id", "5"}, {"langCode", "de"}}));
    // Entries read role:id:language:name. The seeded "old" link is gone, because the server's
    // gallery replaces the stored one.
    EXPECT_EQ(Describe(*db_->GetMedia(kMars, "de")), (Strings{"0:i1:de:card de", "1:g1:de:g1 de", "1:g2:de:g2 de"}));

    // The same answer again: the store speaks, the server changes nothing, so no second completion.
    Heard again;
    Control({{"set", {{"delayMs", 0}}}});
    Request(again);
    EXPECT_EQ(again.calls, (Strings{"got:0:i1", "noLocal:4", "got:1:g1,g2"}));
    // Four and not six: the three store calls, then only the missing role, which is reported even
    // when nothing changed.
    ASSERT_TRUE(FramesUntil([&] { return again.calls.size() == 4; }));
    Frames(5);
    EXPECT_EQ(again.calls.back(), "noRemote:4");
    EXPECT_EQ(again.calls.size(), 4u);

    // A picture the server dropped loses its link.
    ServeMars({"g2"});
    Heard dropped;
    Request(dropped);
    ASSERT_TRUE(FramesUntil([&] { return dropped.calls.size() == 6; }));
    // The card is the same as before, yet it is heard again beside the changed gallery.
    EXPECT_EQ(Strings(dropped.calls.begin() + 3, dropped.calls.end()), (Strings{"got:0:i1", "got:1:g2", "noRemote:4"}));
    EXPECT_EQ(Describe(*db_->GetMedia(kMars, "de")), (Strings{"0:i1:de:card de", "1:g2:de:g2 de"}));
}

// Both halves start from one stored gallery picture, so the store phase is noLocal:0, noLocal:4
// and got:1:old each time, and the server phase again begins at index 3.
TEST_F(SkyMediaProviderTest, AFailedAnswerOrAnUnreadableListLeavesTheStoreAsItWas) {
    SkyObjectMediaSet stored;
    stored.Get(SkyObjectMediaType::Gallery) = {Picture("old", "de", "old")};
    ASSERT_TRUE(db_->UpdateMedia(kMars, "de", &stored));

    Control({{"set", {{"status", 500}}}});
    Heard failed;
    Request(failed);
    // A failed request reports each of the three registered roles as missing, in the registered
    // order, and writes nothing, so "old" is still there for the second half.
    ASSERT_TRUE(FramesUntil([&] { return failed.calls.size() == 6; }));
    EXPECT_EQ(Strings(failed.calls.begin() + 3, failed.calls.end()),
              (Strings{"noRemote:0", "noRemote:4", "noRemote:1"}));

    // A gallery whose entry has no id: logged, heard as missing, its stored link kept.
    const Json card = ServerImage("card");
    // The reset ends the forced status 500; the cache setting is applied again after it, as in
    // SetUp.
    Control({{"reset", true}});
    NoMaxAge();
    // "raw" hands the server a finished response text, which allows a malformed entry: the gallery
    // picture has content but no id, while the card is complete.
    Control({{"set",
              {{"raw", Json{{"data",
                             {{"skyObject",
                               {{"id", "5"},
                                {"infoCardMediaItems", {{{"id", "i1"}, {"content", card["contents"]["de"]}}}},
                                {"galleryMediaItems", {{{"content", card["contents"]["de"]}}}}}}}}}
                           .dump()}}}});
    TestSupport::LogCapture log;
    Heard partial;
    Request(partial);
    ASSERT_TRUE(FramesUntil([&] { return partial.calls.size() == 6; }));
    // One unreadable list does not spoil the answer: the card is delivered and stored, and only
    // the gallery counts as missing.
    EXPECT_EQ(Strings(partial.calls.begin() + 3, partial.calls.end()),
              (Strings{"got:0:i1", "noRemote:4", "noRemote:1"}));
    EXPECT_EQ(log.CountStartingWith("SkyMediaProvider.Parse: "), 1u);
    // In the order stored: the kept gallery link before the new card.
    EXPECT_EQ(Describe(*db_->GetMedia(kMars, "de")), (Strings{"1:old:de:old", "0:i1:de:card de"}));
}

// The server's answer also holds the card i1, but no "got:0:i1" is heard, so the count is five:
// three store calls, the gallery and one missing role.
TEST_F(SkyMediaProviderTest, AGalleryRequestHearsOnlyTheGalleryButEveryMissingRole) {
    ServeMars({"g1"});
    Heard heard;
    provider_->RequestMedia(
        kMars, SkyObjectMediaType::Gallery, heard.Completion<SkyObjectKey, SkyObjectMediaType>("got"),
        heard.NotFound<SkyObjectMediaType>("noLocal"), heard.NotFound<SkyObjectMediaType>("noRemote"));
    EXPECT_EQ(heard.calls, (Strings{"noLocal:0", "noLocal:4", "noLocal:1"}));
    ASSERT_TRUE(FramesUntil([&] { return heard.calls.size() == 5; }));
    Frames(5);
    EXPECT_EQ(Strings(heard.calls.begin() + 3, heard.calls.end()), (Strings{"got:1:g1", "noRemote:4"}));
}

// With two objects the event shows a picture shared by its type, fetched by id through imageItem;
// with three it asks for its own media through getCalendarEventMediaItems.
TEST_F(SkyMediaProviderTest, ATwoObjectMoonTransitShowsTheFixedPictureAndAThreeObjectOneItsOwn) {
    Serve({{"images", {{"event-planet-moon-transit", ServerImage("transit")}, {"own", ServerImage("own")}}},
           {"events", {{"jt3", {{"infoCard", {"own"}}}}}}});
    const CalendarEventObject io{SkyObjectType::Planet, 501};
    CalendarEvent two("jt2", CalendarEventType::PlanetMoonTransit, 2461000.5, 2461000.6,
                      std::vector<CalendarEventObject>{CalendarEventObject::Jupiter, io});
    CalendarEvent three("jt3", CalendarEventType::PlanetMoonTransit, 2461000.5, 2461000.6,
                        std::vector<CalendarEventObject>{CalendarEventObject::Jupiter, io, io});
    EXPECT_TRUE(SkyMediaProvider::NeedTypeMedia(&two));
    EXPECT_FALSE(SkyMediaProvider::NeedTypeMedia(&three));
    EXPECT_FALSE(SkyMediaProvider::NeedTypeMedia(nullptr));

    Heard fixed, own;
    Request(fixed, two);
    Request(own, three);
    // While the shared picture is not stored, the call stays silent, without even a noLocal. That
    // is why this caller ends with two entries and the other with four.
    EXPECT_EQ(fixed.calls, Strings{});
    EXPECT_EQ(own.calls, (Strings{"noLocal:0", "noLocal:5"}));
    ASSERT_TRUE(FramesUntil([&] { return fixed.calls.size() == 2 && own.calls.size() == 4; }));
    EXPECT_EQ(fixed.calls, (Strings{"got:0:event-planet-moon-transit", "noRemote:5"}));
    EXPECT_EQ(Strings(own.calls.begin() + 2, own.calls.end()), (Strings{"got:0:own", "noRemote:5"}));
    // The two requests are independent and may be answered in either order, so they are looked up
    // by operation name and not by position.
    std::map<std::string, Json> byOperation;
    for (const auto& a : Answered()) byOperation[a["operationName"]] = a["variables"];
    EXPECT_EQ(byOperation["imageItem"]["id"], "event-planet-moon-transit");
    EXPECT_EQ(byOperation["getCalendarEventMediaItems"], (Json{{"id", "jt3"}, {"langCode", "de"}}));

    // Now cached: the fixed picture answers during the call, then again from the server.
    Heard cached;
    Request(cached, two);
    EXPECT_EQ(cached.calls, (Strings{"got:0:event-planet-moon-transit", "noLocal:5"}));
    ASSERT_TRUE(FramesUntil([&] { return cached.calls.size() == 4; }));
    EXPECT_EQ(cached.calls[3], "noRemote:5");
}

TEST_F(SkyMediaProviderTest, TheQueryTextsAfterSubstitution) {
    // The blocks follow the order of the types set in SetUp, and each ends in a line break and
    // tabs so that the next one can join on. Whitespace is part of the comparison.
    EXPECT_EQ(provider_->SkyObjectTypesDetails(),
              "infoCardMediaItems {\n\t\t\t\t...mediaItemFields\n\t\t\t}\n\t\t\tvtMediaItems {\n\t\t\t\t..."
              "mediaItemFields\n\t\t\t}\n\t\t\tgalleryMediaItems {\n\t\t\t\t...mediaItemFields\n\t\t\t}\n\t\t\t");
    const std::string query = provider_->SkyObjectQuery();
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(query.rfind("query getSkyObjectMediaItems(\n\t\t\t\t$typename: SkyObjectTypename!,\n\t\t\t\t$id: "
                          "SkyObjectID!,\n\t\t\t\t$langCode: LangCode) {\n\t\t\t\t\tskyObject(typename: $typename, id: "
                          "$id) {\n\t\t\t\t\t\tid\n\t\t\t\t\t\tinfoCardMediaItems {",
                          0),
              0u);
    EXPECT_NE(query.find("fragment mediaItemFields on Image {\n\t\t\t\tid content (langCode: $langCode) { langCode "),
              std::string::npos);
    // No placeholder may survive the substitution.
    EXPECT_EQ(query.find("RT_"), std::string::npos);
    EXPECT_NE(provider_->CalendarEventQuery().find("event(id: $id) {\n\t\t\t\t\t\tid\n\t\t\t\t\t\tinfoCardMediaItems "
                                                   "{\n\t\t\t\t...mediaItemFields\n\t\t\t}\n\t\t\tvtMediaItems {"),
              std::string::npos);
    EXPECT_EQ(SkyObjectTypeTag(SkyObjectMediaType::VisibleTonight), "vtMediaItems");
    EXPECT_EQ(CalendarEventTypeTag(CalendarEventMediaType::MapOverlay), "mapOverlayMediaItems");
    // A value outside the enum throws instead of yielding a field name, whereas an event type
    // without a picture, below, gives an empty result.
    EXPECT_THROW(FieldName(static_cast<SkyObjectMediaType>(6)), std::out_of_range);
    EXPECT_EQ(SkyMediaProvider::CalendarEventTypeToMediaId(CalendarEventType::PlanetSurfaceTransit),
              "event-planet-surface-transit");
    EXPECT_EQ(SkyMediaProvider::CalendarEventTypeToMediaId(CalendarEventType::PlanetMoonShadowedEnd),
              "event-planet-moon-shadowed-end");
    EXPECT_FALSE(SkyMediaProvider::CalendarEventTypeToMediaId(static_cast<CalendarEventType>(3)));
}

} // namespace
} // namespace Morvane::Sky::Media
