/*
 * Holds the creator and the single instance in one function-local state, built on first access.
 * Instance runs the creator while no instance is held, so a creator that yields none is asked
 * again next time.
 */
#include "common/Initializer/Contracts/RemoteConfigLocator.h"

namespace Morvane::Initializer {
namespace {
struct State {
    RemoteConfigLocator::Creator creator;
    std::shared_ptr<IRemoteConfig> instance;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void RemoteConfigLocator::SetCreator(Creator creator) { S().creator = std::move(creator); }

IRemoteConfig* RemoteConfigLocator::Instance() {
    State& s = S();
    if (!s.instance && s.creator) s.instance = s.creator();
    return s.instance.get();
}

IRemoteConfig* RemoteConfigLocator::Existing() { return S().instance.get(); }

void RemoteConfigLocator::Forget(const IRemoteConfig* gone) {
    State& s = S();
    // A pointer to some other instance changes nothing.
    if (gone && s.instance.get() == gone) s.instance.reset();
}

void RemoteConfigLocator::Reset() { S() = State{}; }

} // namespace Morvane::Initializer
