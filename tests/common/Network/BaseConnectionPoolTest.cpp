/*
 * Runs connection pool requests against a local file server and checks the sequence of reports
 * they give. Run() hands the routine to the Dispatcher and steps frames until a final status
 * arrives, while Completion() collects the reports in a member that both share. One test follows a
 * good answer into the parser, the other follows errors that must bypass it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "../NetFixture.h"
#include "../TempDir.h"
#include "common/Network/BaseConnectionPool.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Time/MainThread.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Network::BaseConnectionPool;
using Status = BaseConnectionPool::RequestStatus;

class BaseConnectionPoolTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        fs::create_directories(home_.Path() / "served");
        TestSupport::TempDir::Write(home_.Path() / "served" / "answer.txt", "token=abc");
        server_ = TestSupport::ServerProcess::Files((home_.Path() / "served").string());
    }
    // Starts the routine as callers do and returns every report in order.
    std::vector<std::pair<Status, BaseConnectionPool::Answer>> Run(Engine::Routine routine) {
        Morvane::Dispatcher::Add(std::make_shared<Engine::Routine>(std::move(routine)));
        // Sended and Received are steps on the way, so the wait goes on until the last report is
        // some other status.
        EXPECT_TRUE(FramesUntil([&] {
            return !reports.empty() && reports.back().first != Status::Sended &&
                   reports.back().first != Status::Received;
        }));
        // Two more frames give a surplus report the chance to arrive, where the callers' size
        // checks will catch it.
        Frames(2);
        return reports;
    }
    BaseConnectionPool::CompleteDelegate Completion() {
        // Adds to the member list that Run() watches, so the fixture must outlive the request.
        return [this](Status s, const BaseConnectionPool::Answer& a) {
            EXPECT_TRUE(Engine::MainThread::IsCurrent());
            reports.emplace_back(s, a);
        };
    }
    std::vector<std::pair<Status, BaseConnectionPool::Answer>> reports;
    std::unique_ptr<TestSupport::ServerProcess> server_;
};

TEST_F(BaseConnectionPoolTest, AnswerGoesToTheParserAfterSendedAndReceived) {
    std::string parsed;
    auto parser = [&](const std::string& text, const BaseConnectionPool::CompleteDelegate& done) {
        parsed = text;
        // Skips the six characters of "token=", so "token=abc" yields "abc".
        done(Status::Parsed, std::map<std::string, std::string>{{"token", text.substr(6)}});
    };
    auto got = Run(BaseConnectionPool::SendRequest(server_->Url("/f/answer.txt"), "", Completion(), parser));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, Status::Sended);
    // The steps on the way carry no answer; that comes with the final report.
    EXPECT_FALSE(got[0].second.has_value());
    EXPECT_EQ(got[1].first, Status::Received);
    EXPECT_FALSE(got[1].second.has_value());
    EXPECT_EQ(got[2].first, Status::Parsed);
    EXPECT_EQ(got[2].second->at("token"), "abc");
    EXPECT_EQ(parsed, "token=abc");
    // An empty message is a GET with the fixed headers.
    auto log = nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log")));
    ASSERT_FALSE(log.empty());
    auto& request = log.back();
    EXPECT_EQ(request["method"], "GET");
    EXPECT_EQ(request["headers"]["Accept"], "*/*");
    EXPECT_EQ(request["headers"]["Pragma"], "no-cache");
}

TEST_F(BaseConnectionPoolTest, ErrorsAreFailedWithTheErrorTextAndNeverParsed) {
    bool parserCalled = false;
    auto parser = [&](const std::string&, const BaseConnectionPool::CompleteDelegate&) { parserCalled = true; };
    struct Case {
        std::string url;
        std::string message;
        std::string errorStart;
    } cases[] = {
        {server_->Url("/f/absent.txt"), "", "404"},
        // A message makes a POST, which this server answers with 404. It leaves
        // the body unread on the connection, so this case comes last.
        {server_->Url("/f/answer.txt"), "user=a", "404"},
    };
    for (auto& c : cases) {
        // Run() looks at the last report, so a final status left from the previous case would end
        // the next wait at once.
        reports.clear();
        auto got = Run(BaseConnectionPool::SendRequest(c.url, c.message, Completion(), parser));
        // An error gives two reports and not three, because Received is skipped.
        ASSERT_EQ(got.size(), 2u) << c.url;
        EXPECT_EQ(got[0].first, Status::Sended);
        EXPECT_EQ(got[1].first, Status::Failed);
        ASSERT_TRUE(got[1].second.has_value());
        // The text may go on after the status code, so just its start is compared.
        EXPECT_EQ(got[1].second->at("error").rfind(c.errorStart, 0), 0u) << c.url << ": " << got[1].second->at("error");
    }
    EXPECT_FALSE(parserCalled);
}

} // namespace
