/*
 * The constructor is empty, so creating the object starts nothing.
 */
#include "app/Initializers/AttributionSdkInitializer.h"

namespace Morvane::Noctilo::Initializer {

AttributionSdkInitializer::AttributionSdkInitializer() = default;

} // namespace Morvane::Noctilo::Initializer
