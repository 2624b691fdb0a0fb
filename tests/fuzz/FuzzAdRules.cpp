// The interstitial ad rules of the remote configuration, given as JSON text.
#include "FuzzSupport.h"

#include <string>

#include "common/Services/Ads/AdCenter.h"

// Installs the input as the rules every AdCenter shares, has a new center load and apply them for
// four ids, then clears them so that no run inherits the rules of the one before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    using Morvane::Service::Ads::AdCenter;
    // The bytes become one JSON string value and are not parsed here, so malformed text reaches
    // AdCenter too.
    AdCenter::SetStandInRules(nlohmann::json(std::string(reinterpret_cast<const char*>(data), size)));
    {
        AdCenter center(100.0f);
        center.LoadRules();
        for (const char* id : {"Launch", "Main", "Info", "SelectObject"}) {
            (void)center.ShouldDelayAd(id);
            (void)center.ShouldIgnoreAd(id);
        }
        center.Destroy();
    }
    AdCenter::SetStandInRules(std::nullopt);
    return 0;
}
