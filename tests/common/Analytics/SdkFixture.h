#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../SettingsHome.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Versions.h"
#include "platform/Sdk/AnalyticsSdk.h"
#include "platform/Sdk/CrashReportSdk.h"

namespace TestSupport {

// A fresh data folder (where the SDK files go), a frame loop with the
// Dispatcher, an empty registry and crash queues, SDK checks back to default.
class SdkFixture {
public:
    // home and loop are members, so both are already built when these resets run.
    SdkFixture() {
        Engine::Sdk::AnalyticsSdk::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Metrics::CrashReportHelper::ResetForTests();
        Morvane::Versions::Reset();
    }
    // The members are destroyed after this body, so the resets still have the settings home and
    // the loop.
    ~SdkFixture() {
        Engine::Sdk::AnalyticsSdk::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Metrics::CrashReportHelper::ResetForTests();
        Morvane::Versions::Reset();
    }

    // Reads one JSON value per non-empty line. A file that cannot be opened gives an empty vector,
    // while a malformed line throws out of parse and fails the test.
    static std::vector<nlohmann::json> ReadLines(const std::string& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static std::vector<nlohmann::json> CrashLines() { return ReadLines(Engine::Sdk::CrashReportSdk::filePath()); }
    static std::vector<nlohmann::json> AnalyticsLines() { return ReadLines(Engine::Sdk::AnalyticsSdk::filePath()); }

    // Declared before loop, so it is built first and destroyed last: the loop never outlives it.
    SettingsHome home;
    MainLoop loop;
};

} // namespace TestSupport
