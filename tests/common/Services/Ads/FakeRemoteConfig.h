/*
 * Answers configuration reads from a map the test edits directly. An edit tells nobody by itself:
 * Fetch raises the event, so a test changes the values first and calls Fetch afterwards.
 */
#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Utils/Event.h"

namespace TestSupport::Ads {

// A remote configuration whose values a test sets; Fetch announces them.
class FakeRemoteConfig : public Morvane::Initializer::IRemoteConfig {
public:
    void Init(std::shared_ptr<Morvane::Initializer::IConfigDataProvider>) override {}
    int SubscribeFetchComplete(std::function<void()> handler) override { return fetched.Subscribe(std::move(handler)); }
    void UnsubscribeFetchComplete(int id) override { fetched.Unsubscribe(id); }
    // A missing key gives nullopt, while a key stored with a JSON null still gives a value.
    std::optional<nlohmann::json> GetValue(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void Fetch() { fetched.Raise(); }

    std::map<std::string, nlohmann::json> values;
    Morvane::Event<> fetched;
};

} // namespace TestSupport::Ads
