/*
 * Sets up the engine's application paths as soon as it is constructed.
 */
#pragma once
#include "common/Utils/Paths.h"

namespace Morvane::Initializer {

class PathsInitializer {
public:
    PathsInitializer() { Paths::InitEngineApplicationPaths(); }
};

} // namespace Morvane::Initializer
