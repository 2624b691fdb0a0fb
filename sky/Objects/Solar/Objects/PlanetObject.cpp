/*
 * Formats a planet row as one line of text, with ids and single-precision values going through the
 * same number formatter.
 */
#include "sky/Objects/Solar/Objects/PlanetObject.h"

#include "platform/Text/DotNetFormat.h"

namespace Morvane::Sky {

std::string PlanetObject::ToString() const {
    using Engine::DotNetFormat;
    return DotNetFormat::ToString(id) + ":" + DotNetFormat::ToString(parentID) + ":" + name +
           " radius:" + DotNetFormat::ToString(radius) + " fakeRadiusScale:" + DotNetFormat::ToString(fakeRadiusScale);
}

} // namespace Morvane::Sky
