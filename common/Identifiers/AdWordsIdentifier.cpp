/*
 * Reads three settings from the "AdWordsIDs" group through the build constants' cache, each with
 * its own default text.
 */
#include "common/Identifiers/AdWordsIdentifier.h"

#include "common/Identifiers/BuildConstants.h"

namespace Morvane {
namespace {

std::string Read(const char* cacheName, const char* field, const char* fallback) {
    return BuildConstants::Cached(cacheName, [&] {
        std::string value = BuildConstants::Find("AdWordsIDs", field).value_or("");
        // A setting that is absent and one that is present but empty are treated alike: both end
        // as the fallback.
        return value.empty() ? std::string(fallback) : value;
    });
}

} // namespace

std::string AdWordsIdentifier::InstallConversionID() {
    return Read("installConversionID", "installConversionID", "defaultInstallConversionID");
}

std::string AdWordsIdentifier::InstallLabel() { return Read("installLabel", "installLabel", "defaultInstallLabel"); }

std::string AdWordsIdentifier::InstallValue() { return Read("installValue", "installValue", "defaultInstallValue"); }

} // namespace Morvane
