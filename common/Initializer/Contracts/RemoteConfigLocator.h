#pragma once
#include <functional>
#include <memory>

#include "common/Initializer/Contracts/IRemoteConfig.h"

namespace Morvane::Initializer {

// Where the one remote configuration comes from: the server services install
// its creator; it is created on first use.
class RemoteConfigLocator {
public:
    using Creator = std::function<std::shared_ptr<IRemoteConfig>()>;
    static void SetCreator(Creator creator);
    // Created on first use; none without a creator.
    static IRemoteConfig* Instance();
    // None until created.
    static IRemoteConfig* Existing();
    // The instance is going away: drop it, so the next Instance asks the
    // creator again instead of handing out a dead pointer.
    static void Forget(const IRemoteConfig* gone);
    // Forgets the instance and the creator; for tests.
    static void Reset();
};

} // namespace Morvane::Initializer
