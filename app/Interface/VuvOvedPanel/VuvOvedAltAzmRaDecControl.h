#pragma once
#include <array>
#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class SpriteText;
}
namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::VuvOved {

class IVuvOvedProvider;

// Altitude, azimuth, right ascension and declination of one object at one
// moment, laid out in two blocks of two columns or in one line. Either layout
// shrinks all eight texts one character size at a time until they fit with
// at least `_space` between them, never below kSmallestCharacterSize, and
// shares the free width out in equal gaps. Main thread.
class VuvOvedAltAzmRaDecControl : public Interface::Control {
public:
    static constexpr float kSmallestCharacterSize = 8;

    Engine::Ref<Interface::SpriteText> _altTitle, _altValue, _azmTitle, _azmValue;
    Engine::Ref<Interface::SpriteText> _raTitle, _raValue, _decTitle, _decValue;
    Engine::Vector2 _height; // points: x the column form's height, y the line form's
    float _space = 8;        // points: the least gap between texts
    float _border = 0;       // points: bottom border of the lower row in column form

    void Awake() override;

    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, double jdUtc, IVuvOvedProvider& provider);
    void LayoutControl(float maxWidth, bool isColumns);

    // Signed degrees and truncated two-digit minutes ("-0° 30'").
    static std::string AngleText(double degrees);
    // Hours and minutes with the short units ("17h 45m").
    static std::string HoursText(double hours);

    static void RegisterComponentType();

private:
    std::array<Interface::SpriteText*, 8> Texts() const;
    void SetCharacterSize(float size);
    float CharacterSize() const;
    void LayoutColumns(float maxWidth);
    void LayoutLine(float maxWidth);
};

} // namespace Morvane::Noctilo::VuvOved
