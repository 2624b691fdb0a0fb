/*
 * Builds the log text and a hash over name and direction, the two fields equality compares.
 */
#include "sky/Objects/Solar/Surface/SurfaceAction.h"

namespace Morvane::Sky {

std::string SurfaceAction::Description() const { return "/ " + surfaceName_ + " " + (open_ ? "True" : "False") + " /"; }

std::size_t SurfaceAction::Hash() const { return std::hash<std::string>{}(surfaceName_) + (open_ ? 1 : 0); }

} // namespace Morvane::Sky
