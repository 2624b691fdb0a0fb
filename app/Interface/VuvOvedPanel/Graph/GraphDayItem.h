#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

#include <string>
#include <utility>

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Noctilo {

// A background band of the altitude graph where the Sun is up or in twilight.
// Its sprite's own material blends "_ColorLeft" (twilight) into "_ColorRight"
// (day) by the "_EdgeValues" the provider sets. Main thread only.
class GraphDayItem : public Interface::Control {
public:
    static constexpr const char* kColorLeft = "_ColorLeft";
    static constexpr const char* kColorRight = "_ColorRight";
    static constexpr const char* kEdgeValues = "_EdgeValues";

    Engine::Ref<Interface::Sprite> _sprite;
    std::string _dayColor, _twilightColor;
    // (UTC Julian date, the Sun's corrected altitude in degrees) at the left and right end.
    std::pair<double, double> Point0{0, 0}, Point1{0, 0};

    Interface::Sprite* Sprite() const { return _sprite.get(); }
    void OnLayout() override;

    static void RegisterComponentType();
};

} // namespace Morvane::Noctilo
