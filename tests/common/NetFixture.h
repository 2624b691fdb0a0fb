#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MainLoop.h"
#include "SettingsHome.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/IAnalyticsComponent.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Paths.h"
#include "platform/Time/MainThread.h"

namespace TestSupport {

// Keeps every analytics event with its parameters.
class AnalyticsRecorder : public Morvane::Metrics::IAnalyticsComponent {
public:
    struct Event {
        std::string category, action;
        Morvane::Metrics::AnalyticsParameters parameters;
        std::string Get(const std::string& name) const {
            for (auto& [k, v] : parameters)
                if (k == name) return v;
            return "<absent>";
        }
    };
    void LogEvent(const std::string& c, const std::string& a, Morvane::Metrics::AnalyticsParameters p) override {
        events.push_back({c, a, std::move(p)});
    }
    void LogError(const std::exception&, bool) override {}
    void LogError(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
    Morvane::Metrics::AnalyticsComponentType ComponentType() const override {
        return Morvane::Metrics::AnalyticsComponentType::Debug;
    }
    std::vector<Event> Named(const std::string& category) const {
        std::vector<Event> out;
        for (auto& e : events)
            if (e.category == category) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

// A fresh home, cache folder, frame loop and analytics recorder per test.
class NetFixture : public ::testing::Test {
protected:
    NetFixture() {
        Engine::MainThread::SetCurrent();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Paths::ResetForTests();
        cache_ = home_.Path() / "cache";
        persistent_ = home_.Path() / "data";
        streaming_ = home_.Path() / "streaming";
        for (auto& p : {cache_, persistent_, streaming_}) std::filesystem::create_directories(p);
        Morvane::Paths::TemporaryCachePath(cache_.string());
        Morvane::Paths::PersistentDataPath(persistent_.string());
        Morvane::Paths::StreamingAssetsPath(streaming_.string());
        loop_ = std::make_unique<MainLoop>();
        Morvane::Metrics::Analytics::Instance();
        analytics_ = std::make_shared<AnalyticsRecorder>();
        Morvane::Metrics::Analytics::AddAnalytics(analytics_);
    }
    ~NetFixture() override {
        loop_.reset();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Paths::ResetForTests();
    }
    bool FramesUntil(const std::function<bool()>& condition) { return loop_->FramesUntil(condition); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop_->Frame();
    }

    SettingsHome home_;
    std::filesystem::path cache_, persistent_, streaming_;
    std::unique_ptr<MainLoop> loop_;
    std::shared_ptr<AnalyticsRecorder> analytics_;
};

} // namespace TestSupport
