#pragma once
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

#include <memory>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

// One sky caption: a text control laid out from the screen's bottom-left corner
// with its middle on `center` (screen pixels; z +1 in front, -1 behind). Its
// alpha as set through Alpha is remembered apart from the control's, which the
// info view's fade scales. Main thread only.
class Caption : public Interface::SpriteText {
public:
    Engine::Vector3 center;
    std::shared_ptr<Sky::SkyObject> captionedObject;
    // Target alpha from the screen position; may be 0 or below.
    float screenPosAlphaMultiplier = 0;
    float dstAlpha = 0;

    static void RegisterComponentType();

    void Awake() override;
    void Layout(Interface::Control* parent) override;
    // Screen-centred point inside the caption's box widened by 5 pixel scales
    // (left and bottom edges in, right and top out); only a fully shown caption is hit.
    bool Contains(Engine::Vector2 point);
    float Alpha() const { return dstAlpha; }
    void Alpha(float value);
    // Half extents for overlap tests, in design units.
    Engine::Vector2 HalfCaptionArea() const { return DesignSize * 0.6f; }

private:
    Engine::Vector3 placed_{INFINITY, INFINITY, INFINITY};
};

} // namespace Morvane::Noctilo
