/*
 * Gives each test its own folders, frame loop and analytics recorder, and resets the process-wide
 * state around it. The constructor clears that state, sets the paths, and then starts the loop and
 * analytics. Tests start work and drive it with FramesUntil() or Frames(), since nothing advances
 * the loop on its own.
 */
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
#include "tests/common/AnalyticsRecorder.h"

namespace TestSupport {

// A fresh home, cache folder, frame loop and analytics recorder per test.
class NetFixture : public ::testing::Test {
protected:
    NetFixture() {
        // Marks the test's thread as the main one, which callbacks compare against.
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
        // The loop goes first, so its objects and the singletons end while services and paths are
        // still set.
        loop_.reset();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Paths::ResetForTests();
    }
    bool FramesUntil(const std::function<bool()>& condition) { return loop_->FramesUntil(condition); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop_->Frame();
    }

    // Members are destroyed in reverse order, so the home outlives the loop and recorder declared
    // below it.
    SettingsHome home_;
    std::filesystem::path cache_, persistent_, streaming_;
    std::unique_ptr<MainLoop> loop_;
    std::shared_ptr<AnalyticsRecorder> analytics_;
};

} // namespace TestSupport
