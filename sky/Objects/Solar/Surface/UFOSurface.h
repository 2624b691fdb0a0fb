#pragma once
#include <string>

#include "sky/Objects/Solar/Surface/TemplateSurface.h"

namespace Morvane::Sky {

class SolarObject;

// A UFO drawn by its model template, read from the UFO content path under the
// object's kind and name; lit and tinted as any template body. Main thread only.
class UFOSurface : public TemplateSurface {
public:
    static void RegisterComponentType();
    // The template's source path for an object under the content path `prefix`.
    static std::string SourcePathFor(const std::string& prefix, const SolarObject& object);

    void ConfigureLoader() override;
};

} // namespace Morvane::Sky
