/*
 * Reports an activation at once when the SDK is already initialized; otherwise initializes it
 * first and reports from the completion callback.
 */
#include "common/Initializer/Containers/SocialSdkInitializer.h"

#include "platform/Sdk/SocialSdk.h"

namespace Morvane::Initializer {

void SocialSdkInitializer::Activate() {
    using Engine::Sdk::SocialSdk;
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    SocialSdk::Init([] {
        SocialSdk::ActivateApp();
        SocialSdk::SetAdvertiserTrackingEnabled(true);
    });
}

} // namespace Morvane::Initializer
