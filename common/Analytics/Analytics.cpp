/*
 * Fans each analytics call out to the attached back ends, passing events through the filters on
 * the way. The static entry points first ask Live() for the instance and do nothing once the
 * singleton is destroyed, so late callers need no check of their own. Awake() arranges for the SDK
 * back end to be attached through InitAnalyticsSdk(), either at once or when the initializer
 * reports its dependencies resolved.
 */
#include "common/Analytics/Analytics.h"

#include <algorithm>

#include "common/Analytics/AnalyticsSdkComponent.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "common/Initializer/ServiceInitializer.h"

namespace Morvane::Metrics {

using Initializer::AnalyticsSdkInitializer;

// IsDestroyed() is asked first, so Instance() is not called after destruction.
Analytics* Analytics::Live() { return IsDestroyed() ? nullptr : Instance(); }

void Analytics::LogEvent(const std::string& category, const std::string& action,
                         const AnalyticsParameters& parameters) {
    Analytics* self = Live();
    if (!self) return;
    // A back end added by another one's call joins from the next event.
    auto components = self->components_;
    for (auto& c : components) self->ApplyFilter(*c, category, action, parameters);
    // Raised once per logged event, after the back ends had it, however many back ends or filters
    // there are.
    self->onLogEvent_.Raise();
}

void Analytics::LogEvent(const std::string& category, const AnalyticsParameters& parameters) {
    // An event without an action travels with an empty one; AnalyticsSdkComponent sends that as
    // "Null".
    LogEvent(category, std::string(), parameters);
}

void Analytics::LogEvent(const std::string& category, const std::string& action) {
    LogEvent(category, action, AnalyticsParameters{});
}

void Analytics::LogScreen(const std::string& screenName) {
    if (Analytics* self = Live())
        for (auto c : self->components_) c->LogScreen(screenName);
}

void Analytics::LogError(const std::exception& failure, bool isFatal) {
    if (Analytics* self = Live())
        for (auto c : self->components_) c->LogError(failure, isFatal);
}

void Analytics::LogError(const std::string& message, bool isFatal) {
    if (Analytics* self = Live())
        for (auto c : self->components_) c->LogError(message, isFatal);
}

void Analytics::AddAnalytics(std::shared_ptr<IAnalyticsComponent> component) {
    Analytics* self = Live();
    if (!self || !component) return;
    auto& list = self->components_;
    // Duplicates are found by pointer, so adding the same object twice has no effect, while two
    // separate objects of one type are both kept.
    if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(std::move(component));
}

void Analytics::AddFilter(std::shared_ptr<IAnalyticsFilter> filter) {
    Analytics* self = Live();
    if (!self || !filter) return;
    auto& list = self->filters_;
    if (std::find(list.begin(), list.end(), filter) == list.end()) list.push_back(std::move(filter));
}

Event<>* Analytics::OnLogEvent() {
    Analytics* self = Live();
    return self ? &self->onLogEvent_ : nullptr;
}

void Analytics::ApplyFilter(IAnalyticsComponent& component, const std::string& category, const std::string& action,
                            AnalyticsParameters parameters) {
    if (filters_.empty()) {
        component.LogEvent(category, action, std::move(parameters));
        return;
    }
    // Each filter tunes its own copy; the back end gets one event per filter.
    for (auto& f : filters_)
        component.LogEvent(category, action,
                           f->TuneParameters(component.ComponentType(), category, action, parameters));
}

void Analytics::Awake() {
    _analyticsSdkInitializer = ServiceInitializer::Instance<AnalyticsSdkInitializer>();
    if (!_analyticsSdkInitializer) return;
    sdkSubscription_ = _analyticsSdkInitializer->DependenciesResolved().Subscribe([this] { InitAnalyticsSdk(); });
    // Covers dependencies that were resolved before the subscription. The subscription must be
    // stored first, because InitAnalyticsSdk() does nothing while it is 0.
    if (_analyticsSdkInitializer->IsDependenciesResolved()) InitAnalyticsSdk();
}

void Analytics::InitAnalyticsSdk() {
    // Zero means already attached or never subscribed. This guard keeps a second call from
    // attaching a second component, which AddAnalytics() would accept because each make_shared
    // gives a new pointer.
    if (sdkSubscription_ == 0) return;
    AddAnalytics(std::make_shared<AnalyticsSdkComponent>());
    _analyticsSdkInitializer->DependenciesResolved().Unsubscribe(sdkSubscription_);
    sdkSubscription_ = 0;
}

void Analytics::OnDestroy() {
    Singleton<Analytics>::OnDestroy();
    // The stored pointer is used only if the registry still returns the same initializer;
    // otherwise that object may be gone and must not be touched.
    if (sdkSubscription_ != 0 && ServiceInitializer::Instance<AnalyticsSdkInitializer>() == _analyticsSdkInitializer)
        _analyticsSdkInitializer->DependenciesResolved().Unsubscribe(sdkSubscription_);
    sdkSubscription_ = 0;
}

void Analytics::OnApplicationPause(bool paused) {
    for (auto& c : components_) c->OnApplicationPause(paused);
}

void Analytics::OnApplicationQuit() {
    for (auto& c : components_) c->OnApplicationQuit();
}

} // namespace Morvane::Metrics
