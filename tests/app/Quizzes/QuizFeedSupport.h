#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/GraphQL/Query.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Utils.h"
#include "common/Versions.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace QuizFeedSupport {

using Morvane::Json;

// The service states of a test: the loopback server and a language it may change.
class TestStates : public Morvane::Service::Core::BaseServiceStates {
public:
    std::string url;
    std::string language = "en";
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string Language() override { return language; }
};

// A list quiz of the sky, the i-th newest: day 28 - i of December 2026.
inline Json QuizNode(int i) {
    char date[32];
    std::snprintf(date, sizeof date, "2026-12-%02dT10:00:00Z", 28 - (i % 28));
    return {{"id", "quiz-" + std::to_string(i)},
            {"usersCount", 1000 + i},
            {"questionsNumber", 5},
            {"avgScore", 3.4},
            {"content", {{"title", "Sky quiz " + std::to_string(i)}}},
            {"date", date}};
}

inline std::vector<Json> QuizNodes(int count) {
    std::vector<Json> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(QuizNode(i));
    return nodes;
}

// A page as the server sends it under "quizzes" or "infographicsFeed".
inline Json Page(const std::vector<Json>& nodes, std::optional<int> totalCount, int offset = 0) {
    Json edges = Json::array();
    for (const auto& n : nodes) edges.push_back({{"cursor", n.value("id", std::string())}, {"node", n}});
    Json page = {{"offset", offset}, {"edges", edges}};
    if (totalCount) page["totalCount"] = *totalCount;
    return page;
}

// A fresh cache folder, frame loop and loopback server per test.
class ServerFixture : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Morvane::Service::Core::ViewerState::ResetForTests();
        Morvane::Versions::Version(*Morvane::VersionNumber::TryParse("3.2.1"));
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        Control({{"reset", true}, {"set", {{"cacheControl", nullptr}}}});
    }
    void TearDown() override { Morvane::Service::Core::ViewerState::ResetForTests(); }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    void ServeQuizzes(const Json& quizzes) { Control({{"set", {{"quizzes", quizzes}}}}); }
    void ServeInfographics(const Json& list) { Control({{"set", {{"infographics", list}}}}); }
    Json Answered() { return Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))); }
    // The answered operations of one name, oldest first.
    std::vector<Json> Answered(const std::string& operation) {
        std::vector<Json> out;
        for (const auto& a : Answered())
            if (a.value("operationName", std::string()) == operation) out.push_back(a);
        return out;
    }
    // Later requests find nobody listening.
    void StopServer() { server_.reset(); }
    std::filesystem::path CacheFile(const std::string& name) const { return cache_ / name; }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    TestStates states_;
};

} // namespace QuizFeedSupport
