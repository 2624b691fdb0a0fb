#pragma once
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "sky/SkyCalculator/CalendarDataProvider.h"
#include "tests/common/NetFixture.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyCalculator/FakeObjects.h"
#include "tests/support/ServerProcess.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace SkyTestSupport {

// A loopback file server with the calendar feed at /f/events.json, the live
// objects in the registry, and the log lines (errors apart) of the test.
class ServerDataFixture : public TestSupport::NetFixture {
protected:
    using CalendarEvent = Morvane::Sky::SkyCalculator::CalendarEvent;

    void SetUp() override {
        served_ = home_.Path() / "served";
        std::filesystem::create_directories(served_);
        server_ = TestSupport::ServerProcess::Files(served_.string());
        Morvane::Sky::SkyCalculator::CalendarDataProvider::FeedUrl(server_->Url("/f/events.json"));
        objects_ = std::make_shared<FakeObjects>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::IObjects>(objects_);
        listener_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            std::lock_guard guard(logLock_);
            (t == Engine::LogType::Error ? errors_ : logs_).push_back(m);
        });
    }
    void TearDown() override {
        Engine::Debug::RemoveListener(listener_);
        Morvane::Sky::SkyCalculator::CalendarDataProvider::FeedUrl(std::nullopt);
    }
    // The feed the calendar stand-in downloads: events in their dictionary form.
    void WriteFeed(const std::vector<CalendarEvent>& events) {
        Morvane::Json array = Morvane::Json::array();
        for (const auto& e : events) array.push_back(e.ToDictionary());
        TestSupport::TempDir::Write(served_ / "events.json", array.dump());
    }
    static CalendarEvent Opposition(const char* id, double jd) {
        using Morvane::Sky::SkyCalculator::CalendarEventObject;
        return CalendarEvent(std::string(id), Morvane::Sky::SkyCalculator::CalendarEventType::Opposition, jd, jd,
                             std::vector<CalendarEventObject>{CalendarEventObject::Mars});
    }

    std::filesystem::path served_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    std::shared_ptr<FakeObjects> objects_;
    std::mutex logLock_;
    std::vector<std::string> logs_, errors_;
    int listener_ = 0;
};

} // namespace SkyTestSupport
