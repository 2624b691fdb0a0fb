// Links that open the app: the "from" removal, the link grammar, the numbers
// a select link carries and the line a later start hands over.
#include "FuzzSupport.h"

#include <string>

#include "app/Interface/ExternalLaunchManager.h"
#include "app/Launch/DesktopLaunch.h"
#include "common/Network/LogRedaction.h"
#include "common/OpenURLManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    using Morvane::OpenURLManager;
    using Morvane::Noctilo::ExternalLaunchManager;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto [link, from] = OpenURLManager::ExtractFromParameter(text);
    // Shortened, never longer: bytes that are no UTF-8 come back as one replacement character each.
    if (from && link.size() > 3 * text.size()) __builtin_trap();
    auto parsed = OpenURLManager::ParseURL(link);
    if (parsed.command && parsed.parameters) {
        (void)ExternalLaunchManager::ParseObjectId(*parsed.parameters);
        (void)ExternalLaunchManager::ParseJulianDate(*parsed.parameters);
        (void)ExternalLaunchManager::ParseObjectType(*parsed.command);
    }
    (void)Morvane::Network::LogRedaction::Link(text);
    (void)Morvane::Noctilo::DesktopLaunch::ParseHandOverLine(text);
    return 0;
}
