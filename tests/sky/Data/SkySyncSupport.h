/*
 * Provides the groundwork for tests that sync the sky catalogue with a server. Node builders
 * produce the JSON that the server will send, and the fixture starts a local GraphQL server and
 * opens a private copy of the generated catalogue. A test passes its nodes to SetEdges, which
 * turns them into a feed and installs it through the control address; afterwards Answered and
 * FeedAfters show which requests the server handled. SetUp must have completed first, since it
 * creates both the server and the database.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Versions.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace SkySyncSupport {

using Morvane::Json;
namespace Data = Morvane::Sky::Data;

inline std::filesystem::path GeneratedCatalogue() {
    return std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
}

// Server nodes built from catalogue rows, as the changes feed sends them.
inline Json StarNode(const Data::Star& s) {
    return {{"__typename", "Star"},
            {"id", s.Id},
            {"name", s.Name},
            {"l10nTag", s.L10nTag},
            {"ra", s.Ra},
            {"dec", s.Dec},
            {"magnitude", s.Magnitude},
            {"bv", s.Bv},
            {"spectralType", s.SpectralType},
            {"starCatalogs", {{"HIP", s.Hip}, {"HR", s.Hr}, {"HD", s.Hd}, {"Tycho2", s.Tycho2}}}};
}
// The name is a separate argument, so a test can send a comet that differs from its catalogue row.
// Unset magnitudes go out as an explicit null, not as a missing field.
inline Json CometNode(const Data::Comet& c, const std::string& name) {
    return {{"__typename", "Comet"},
            {"id", c.Id},
            {"name", name},
            {"l10nTag", c.L10nTag},
            {"absoluteMagnitude", c.AbsoluteMagnitude ? Json(*c.AbsoluteMagnitude) : Json()},
            {"slopeParameter", c.Slope ? Json(*c.Slope) : Json()}};
}
// Only the id varies. The deepSpaceType has to be a known one, as the parser gives no record for a
// deep-sky object without it.
inline Json NewDeepSpaceNode(int id) {
    return {{"__typename", "DeepSpace"},
            {"id", id},
            {"name", "New nebula"},
            {"deepSpaceType", "PlanetaryNebula"},
            {"ra", 5.5},
            {"dec", -12.25},
            {"magnitude", 11.5},
            {"deepSpaceCatalogs", {{"NGC", 9999}}}};
}
// Gives a lower time bound but no upper one. The second line is made from the id, so id 7 yields
// "2 7".
inline Json TleNode(int id, const std::string& line1) {
    return {{"id", id},
            {"elements", {{"tle1", line1}, {"tle2", "2 " + std::to_string(id)}, {"min", "2025-01-01T00:00:00Z"}}}};
}
// Has to list the complete set of elements, because the parser discards a body that lacks one.
// Only the eccentricity varies, which gives tests one value to recognise.
inline Json ElementsNode(int id, double eccentricity) {
    Json e = {{"JD", 2460676.5}, {"EC", eccentricity}, {"QR", 1.2},   {"IN", 10.0},  {"OM", 80.0},
              {"W", 20.0},       {"Tp", 2460700.5},    {"N", 0.3},    {"MA", 350.0}, {"TA", 340.0},
              {"A", 1.8},        {"AD", 2.4},          {"PR", 1200.0}};
    return {{"id", id}, {"ephemerisElements", e}};
}

class TestStates : public Morvane::Service::Core::BaseServiceStates {
public:
    // Public and assigned late, as the address is known only once the server is running. The
    // request type plays no part in the answer.
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
};

// A loopback GraphQL server with sky fixtures and a writable copy of the
// generated catalogue; skipped when the catalogue has not been generated.
class SkyServerFixture : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        // Skipping returns from SetUp at once, so server_ and db_ stay null; the test body does
        // not run then.
        if (!std::filesystem::exists(GeneratedCatalogue()))
            GTEST_SKIP() << "no generated catalogue at " << GeneratedCatalogue();
        Morvane::Service::Core::ViewerState::ResetForTests();
        Morvane::Versions::Version(*Morvane::VersionNumber::TryParse("3.2.1"));
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        Control({{"reset", true}});
        dbFile_ = home_.Path() / "sky_objects_copy.sqlite";
        // Tests write to this copy, so the generated catalogue stays the same for the next test.
        std::filesystem::copy_file(GeneratedCatalogue(), dbFile_);
        db_ = std::make_unique<Morvane::Sky::SQLiteSkyObjectsDB>(dbFile_.string());
    }
    // Runs after a skipped SetUp too, and therefore must not touch the server or the database.
    void TearDown() override { Morvane::Service::Core::ViewerState::ResetForTests(); }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // Feed edges with cursors "c0", "c1", ...; a node of only a type and an id is a removal.
    void SetEdges(const Json& nodes, std::optional<std::string> failAfter = std::nullopt) {
        Json edges = Json::array();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            Json edge = {{"cursor", "c" + std::to_string(i)}, {"node", nodes[i]}};
            // The check counts fields without looking at their names: a node meant as an update
            // needs at least one field besides its type and id.
            if (nodes[i].size() == 2) edge["removed"] = true;
            edges.push_back(edge);
        }
        // Replaces the whole state, so a failAfter from an earlier call does not carry over.
        sky_ = {{"edges", edges}};
        if (failAfter) sky_["failAfter"] = *failAfter;
        // With no-store, replies are not to be kept by an HTTP cache, so repeated page requests
        // reach the server and show up in its log.
        Control({{"set", {{"cacheControl", "no-store"}, {"sky", sky_}}}});
    }
    const Json& Sky() const { return sky_; }
    std::vector<Json> Answered(const std::string& operation) {
        std::vector<Json> out;
        for (auto& op : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (op["operationName"] == operation) out.push_back(op);
        return out;
    }
    // The "after" of every page request, in order.
    std::vector<Json> FeedAfters() {
        std::vector<Json> out;
        // A request sent without a cursor appears as a JSON null, so the list still has one entry
        // per request.
        for (auto& op : Answered("GetSkyObjectsChangesFeed")) out.push_back(op["variables"]["after"]);
        return out;
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    TestStates states_;
    std::filesystem::path dbFile_;
    // Destroyed before home_, which belongs to the base class, so the file is closed before its
    // directory goes away.
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db_;
    Json sky_;
};

} // namespace SkySyncSupport
