#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/AdLoaderService.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Apps/AppInfo.h"
#include "common/Services/Core/ViewerState.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Time/Clock.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/AdCore/AdFixtures.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace TestSupport::AdCore {

constexpr int64_t kWinterNoon = 1800014400000; // 2027-01-15T12:00:00Z

// Base states that point every request type at one address.
class LoopbackBaseStates : public Morvane::Service::Core::IBaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string ViewerId() override { return "viewer"; }
    std::string ChannelId() override { return "org.noctilo.test"; }
    Morvane::VersionNumber AppVersion() override { return *Morvane::VersionNumber::TryParse("3.2.1"); }
    std::string Language() override { return "de"; }
};

// The loopback GraphQL server with its ads fixture, the registry's ad loader
// service and app catalogue, a states provider over the server and a fixed
// clock in Kolkata (UTC+05:30).
class AdServerFixture : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Morvane::Service::Core::ViewerState::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
        Morvane::Apps::AppInfo::ResetInstalledForTests();
        Engine::Clock::SetUtcNowMs(kWinterNoon);
        Engine::Clock::SetLocalZoneId("Asia/Kolkata");
        server_ = TestSupport::ServerProcess::GraphQL();
        Control(Json{{"reset", true}});
        base_ = std::make_shared<LoopbackBaseStates>();
        base_->url = server_->Url("");
        states_ = std::make_shared<Morvane::Service::AdCore::StatesProvider>(base_);
        states_->GetAdUnitIds = [this] { return unitIds_; };
        service_ = std::make_shared<Morvane::Service::AdCore::AdLoaderService>();
        Morvane::ServiceInitializer::RegisterInstance(service_);
        catalogue_ = std::make_shared<Morvane::Apps::AppIds>();
        Morvane::ServiceInitializer::RegisterInstance(catalogue_);
    }
    void TearDown() override {
        // The scene's ad components hold the states: they go first.
        loop_->Shutdown();
        Morvane::Service::Core::ViewerState::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
        Morvane::Apps::AppInfo::ResetInstalledForTests();
        Engine::Clock::Reset();
    }
    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    void SetUnits(const Json& units, const Json& extra = Json::object()) {
        Json ads = extra;
        ads["units"] = units;
        Control(Json{{"set", {{"ads", ads}}}});
    }
    // One of the maker's apps, installed, with its ad-core identifier.
    void InstallApp(const std::string& name, const std::string& adCore) {
        nlohmann::json record{{"name", name},
                              {"bundleId", "com.morvane." + name},
                              {"platform", "android"},
                              {"marketId", "com.morvane." + name},
                              {"adcoreId", adCore}};
        installed_.push_back(record);
        ASSERT_TRUE(catalogue_->LoadAppsInfo(installed_, false));
        packages_.push_back("com.morvane." + name);
        Morvane::Apps::AppInfo::ResetInstalledForTests();
        Engine::Android::StandInSettings::SetInstalledPackages(packages_);
    }
    Json Impressions() { return Json::parse(TestSupport::HttpFetch(server_->Url("/__impressions"))); }
    // The operations the schema answered, by name, with their variables in the order they were sent.
    std::vector<Json> Answered(const std::string& operation) {
        std::vector<Json> out;
        for (auto& r : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (r["operationName"] == operation) out.push_back(r["variables"]);
        return out;
    }
    // The variables as the client wrote them (key order kept), from the last request that carried them.
    Json SentVariables(const std::string& operation) {
        Json found;
        for (auto& r : Json::parse(TestSupport::HttpFetch(server_->Url("/__log")))) {
            if (r["method"] != "POST") continue;
            auto body = Json::parse(r["body"].get<std::string>());
            if (body["operationName"] == operation) found = body["variables"];
        }
        return found;
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    std::shared_ptr<LoopbackBaseStates> base_;
    std::shared_ptr<Morvane::Service::AdCore::StatesProvider> states_;
    std::shared_ptr<Morvane::Service::AdCore::AdLoaderService> service_;
    std::shared_ptr<Morvane::Apps::AppIds> catalogue_;
    std::vector<std::string> unitIds_{"info", "menu"};
    nlohmann::json installed_ = nlohmann::json::array();
    std::vector<std::string> packages_;
};

} // namespace TestSupport::AdCore
