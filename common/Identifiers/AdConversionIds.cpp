/*
 * Looks up three text settings in the "AdConversionIds" group of the build constants on each call,
 * giving empty text for one that is not found.
 */
#include "common/Identifiers/AdConversionIds.h"

#include "common/Identifiers/BuildConstants.h"

namespace Morvane {

namespace {
std::string Field(const char* name) { return BuildConstants::Find("AdConversionIds", name).value_or(""); }
} // namespace

std::string AdConversionIds::installConversionID() { return Field("installConversionID"); }
std::string AdConversionIds::installLabel() { return Field("installLabel"); }
std::string AdConversionIds::installValue() { return Field("installValue"); }

} // namespace Morvane
