/*
 * Loads and shows interstitials by unit id and reports each event to all registered handler sets,
 * which must check the unit id themselves. Loads and shows go through StandIn, whose answers may
 * arrive on another thread, so the handler maps and the set of ready units sit behind one mutex.
 * Handlers are called from copies of those maps, with the mutex free.
 */
#include "platform/Sdk/Ads/Mediation.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Time/MainThread.h"

namespace Engine::Sdk::Ads {
namespace {

constexpr const char* kSdk = "mediation";

struct State {
    std::mutex mutex;
    bool initialized = false;
    bool succeeds = true;
    // Shared by both handler maps, so an id is never handed out twice, whichever map it belongs
    // to.
    int lastId = 0;
    std::map<int, std::function<void(bool)>> initialized_;
    std::map<int, Mediation::InterstitialHandlers> handlers;
    std::set<std::string> ready;
};
State& S() {
    static State s;
    return s;
}

// Returns a copy so that a handler may add or remove handlers, or ask for readiness, without
// locking the mutex twice. A handler removed during an event is still called in that round, and
// one added then waits for the next event.
std::map<int, Mediation::InterstitialHandlers> Handlers() {
    std::lock_guard lock(S().mutex);
    return S().handlers;
}

const char* CodeName(const UnitScript& script) {
    return script.answer == UnitScript::Answer::NoFill ? "NoFill" : "Unspecified";
}

} // namespace

bool Mediation::IsInitialized() { return S().initialized; }

void Mediation::Initialize() {
    StandIn::Record(kSdk, "initialize");
    MainThread::Post([] {
        // Success is read when the task runs, so SetInitializationSucceeds still counts if called
        // after Initialize but before this.
        S().initialized = S().succeeds;
        std::map<int, std::function<void(bool)>> handlers;
        {
            std::lock_guard lock(S().mutex);
            handlers = S().initialized_;
        }
        for (auto& [id, h] : handlers) h(S().succeeds);
    });
}

int Mediation::AddInitialized(std::function<void(bool)> handler) {
    std::lock_guard lock(S().mutex);
    S().initialized_[++S().lastId] = std::move(handler);
    return S().lastId;
}

void Mediation::RemoveInitialized(int id) {
    std::lock_guard lock(S().mutex);
    S().initialized_.erase(id);
}

void Mediation::SetInitializationSucceeds(bool succeeds) { S().succeeds = succeeds; }

int Mediation::AddInterstitialHandlers(InterstitialHandlers handlers) {
    std::lock_guard lock(S().mutex);
    S().handlers[++S().lastId] = std::move(handlers);
    return S().lastId;
}

void Mediation::RemoveInterstitialHandlers(int id) {
    std::lock_guard lock(S().mutex);
    S().handlers.erase(id);
}

void Mediation::LoadInterstitial(const std::string& unitId) {
    StandIn::Record(kSdk, "load", {{"unitId", unitId}});
    const UnitScript script = StandIn::ScriptFor(unitId);
    StandIn::Answer(script, [unitId, script] {
        if (script.answer == UnitScript::Answer::Fill) {
            {
                std::lock_guard lock(S().mutex);
                // Inserted before the loaded event, so a handler that asks IsInterstitialReady
                // gets true.
                S().ready.insert(unitId);
            }
            StandIn::Record(kSdk, "loaded", {{"unitId", unitId}});
            for (auto& [id, h] : Handlers())
                if (h.loaded) h.loaded(unitId);
        } else {
            StandIn::Record(kSdk, "loadFailed", {{"unitId", unitId}, {"code", CodeName(script)}});
            for (auto& [id, h] : Handlers())
                if (h.loadFailed) h.loadFailed(unitId, CodeName(script), script.message);
        }
    });
}

bool Mediation::IsInterstitialReady(const std::string& unitId) {
    std::lock_guard lock(S().mutex);
    return S().ready.count(unitId) > 0;
}

void Mediation::ShowInterstitial(const std::string& unitId) {
    {
        std::lock_guard lock(S().mutex);
        // The load is used up whether or not the display succeeds. The lock ends before
        // StandIn::Show, because that may raise opened or displayFailed within the call, and both
        // lock the mutex through Handlers.
        S().ready.erase(unitId);
    }
    ShowCallbacks callbacks;
    callbacks.opened = [unitId] {
        for (auto& [id, h] : Handlers())
            if (h.displayed) h.displayed(unitId);
    };
    callbacks.clicked = [unitId] {
        for (auto& [id, h] : Handlers())
            if (h.clicked) h.clicked(unitId);
    };
    callbacks.closed = [unitId] {
        for (auto& [id, h] : Handlers())
            if (h.hidden) h.hidden(unitId);
    };
    callbacks.displayFailed = [unitId](const std::string& message) {
        for (auto& [id, h] : Handlers())
            if (h.displayFailed) h.displayFailed(unitId, message);
    };
    StandIn::Show(kSdk, unitId, std::move(callbacks));
}

void Mediation::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().initialized = false;
    S().succeeds = true;
    S().initialized_.clear();
    S().handlers.clear();
    // lastId keeps counting, so an id from before the reset cannot remove a handler added after
    // it.
    S().ready.clear();
}

} // namespace Engine::Sdk::Ads
