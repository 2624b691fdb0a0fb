/*
 * Stands in for a real analytics component and stores events in memory in the order they arrive. A
 * test hands it to the code under test, then picks events by category with Named and reads single
 * parameters with Get. Errors, screens and application state changes are accepted and dropped.
 */
#pragma once
#include <string>
#include <vector>

#include "common/Analytics/AnalyticsParameters.h"
#include "common/Analytics/IAnalyticsComponent.h"

namespace TestSupport {

// Keeps every analytics event with its parameters.
class AnalyticsRecorder : public Morvane::Metrics::IAnalyticsComponent {
public:
    struct Event {
        std::string category, action;
        Morvane::Metrics::AnalyticsParameters parameters;
        // The first parameter with the name wins. The marker text keeps a missing parameter apart
        // from one that is present but empty.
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
    // Returns copies in arrival order, so the result stays valid when later events make the list
    // grow.
    std::vector<Event> Named(const std::string& category) const {
        std::vector<Event> out;
        for (auto& e : events)
            if (e.category == category) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

} // namespace TestSupport
