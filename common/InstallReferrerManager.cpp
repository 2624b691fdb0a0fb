/*
 * Reports first launches and openings by web link to the server as GraphQL mutations. For a first
 * launch, Init asks the plug-in for the referrer, whose event leads through
 * OnInstallReferrerReceived to RegisterFirstLaunch; a web link enters at
 * RegisterAppOpenWithDeepLink. Both paths meet in RegisterUrl, which posts the query. The answer
 * goes to ParseResponse, the one place that raises InstalledByURL.
 */
#include "common/InstallReferrerManager.h"
#include "platform/Core/JsonReader.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/InstallReferrerPlugin.h"
#include "common/Network/LogRedaction.h"
#include "common/OpenURLManager.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Services/Core/IServiceStates.h"
#include "common/Utils/NativeLog.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"

namespace Morvane {

using Service::Core::GraphQL::QueryRequest;

namespace {

// Web links go to logs without their query, which may carry anything the
// link's author put there; other texts lose their fragment and token values.
std::string ForLog(const std::string& link) {
    // Searching backwards from position 0 can match only at the very start, so a link that merely
    // carries a web address in its query is handled by the second branch.
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0) return Network::LogRedaction::Address(link);
    return Network::LogRedaction::Link(link);
}

} // namespace

InstallReferrerManager::InstallReferrerManager()
    : states_(ServiceInitializer::Instance<Service::Core::IServiceStates>()),
      plugin_(std::make_unique<InstallReferrerPlugin>()) {
    // A failed referrer request ends in this log line; it sends no first-launch report.
    plugin_->Error.Subscribe([](InstallReferrerPlugin::ErrorCode code) {
        Engine::Debug::Log("InstallReferrerManager.OnError: " + InstallReferrerPlugin::ErrorName(code));
    });
    // Capturing this needs no alive check, because the plug-in object and its events belong to
    // this manager and are destroyed with it.
    plugin_->InstallReferrerReceived.Subscribe(
        [this](const std::string& link, int64_t click, int64_t install, bool experience) {
            OnInstallReferrerReceived(link, click, install, experience);
        });
}

// Defined here because destroying the unique_ptr needs the full InstallReferrerPlugin type, which
// the header only forward-declares.
InstallReferrerManager::~InstallReferrerManager() = default;

// A link "x" gives {"input": {"link": "x"}}; an empty one keeps the key and sends an explicit
// null.
Json InstallReferrerManager::Variables(const std::string& link) {
    return Json{{"input", {{"link", link.empty() ? Json(nullptr) : Json(link)}}}};
}

// Both conditions must hold: a launch that finds 1.2 as the previous version makes no request.
void InstallReferrerManager::Init() {
    // The version check stores the running version, so only the very first
    // launch of an installation sees no earlier one.
    if (Versions::IsNewVersionLaunch() && Versions::PreviousVersion() == VersionNumber(0, 0)) plugin_->Request();
}

void InstallReferrerManager::OnInstallReferrerReceived(const std::string& link, int64_t click, int64_t install,
                                                       bool experience) {
    // The two times and the experience flag go no further than this log; only the link is sent to
    // the server.
    NativeLog::Log("InstallReferrerManager.OnInstallReferrerReceived: url: " + ForLog(link) +
                   ", click: " + std::to_string(click) + ", install: " + std::to_string(install) +
                   ", experience: " + (experience ? "True" : "False"));
    RegisterFirstLaunch(link);
}

void InstallReferrerManager::RegisterFirstLaunch(const std::string& link) {
    Engine::Debug::Log("InstallReferrerManager.RegisterFirstLaunch");
    RegisterUrl(link, "registerAppFirstOpen", RegisterAppFirstOpenDetails);
}

void InstallReferrerManager::RegisterAppOpenWithDeepLink(const std::string& link) {
    Engine::Debug::Log("InstallReferrerManager.RegisterAppOpenWithDeepLink");
    RegisterUrl(link, "registerAppOpenWithDeepLink", RegisterAppOpenWithDeepLinkDetails);
}

void InstallReferrerManager::RegisterUrl(const std::string& link, const std::string& operation,
                                         const std::string& document) {
    // The registry may fill after the manager was made at start.
    if (!states_) states_ = ServiceInitializer::Instance<Service::Core::IServiceStates>();
    // The report is dropped here, neither queued nor tried again.
    if (!states_) {
        Engine::Debug::LogError("InstallReferrerManager.RegisterUrl: no Service States, " + operation + " not sent");
        return;
    }
    // The callback may run long after this method has returned, so it holds its own copy of the
    // link and only a weak reference to alive_.
    auto request = std::make_shared<QueryRequest>(
        operation, Service::Core::RequestType::Main, document,
        [this, link, alive = std::weak_ptr<bool>(alive_)](const std::string&, QueryRequest::Status status,
                                                          const Json* node) {
            // Must come before anything that uses this, since the manager may have been destroyed
            // while the request was under way.
            if (alive.expired()) return;
            Engine::Debug::Log("InstallReferrerManager.RegisterUrl: url: " + ForLog(link) +
                               ", json: " + (node ? node->dump() : std::string("null")) +
                               ", status: " + Service::Core::GraphQL::StatusName(status));
            ParseResponse(link, status == QueryRequest::Status::Complete, node);
        });
    Service::Core::GraphQL::QueryPool::Post(request, Variables(link), states_, false);
}

void InstallReferrerManager::ParseResponse(const std::string& link, bool complete, const Json* node) {
    // A failed or empty answer ends quietly; RegisterUrl has already logged its status.
    if (!complete || !node || node->is_null()) return;
    try {
        // A missing "command" makes at() throw, and a value that is not text makes get() throw;
        // both end in the catch below. A null or empty command is a normal answer meaning there is
        // nothing to open.
        const Json& command = node->at("command");
        if (command.is_null()) return;
        const std::string text = command.get<std::string>();
        if (text.empty()) return;
        // Subscribers receive the text as it is, so the scheme check has to come before the event.
        if (!OpenURLManager::IsAppLink(text)) {
            Engine::Debug::LogWarning("InstallReferrerManager.ParseResponse: url: " + ForLog(link) +
                                      ", dropped a command that is no link of this app: " + ForLog(text));
            return;
        }
        // Raised inside the try, so a std::exception coming out of the event is logged below as
        // well and does not reach the query code.
        InstalledByURL.Raise(text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("InstallReferrerManager.ParseResponse: url: " + ForLog(link) +
                                ", json: " + Engine::JsonReader::Kind(*node) + ", error: " + e.what());
    }
}

} // namespace Morvane
