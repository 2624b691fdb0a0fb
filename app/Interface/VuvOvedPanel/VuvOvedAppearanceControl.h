#pragma once
#include <memory>
#include <string>

#include "app/Interface/VuvOvedPanel/VuvOvedDayInfo.h"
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

// One event of an object's local day: its symbol (with the altitude for a
// culmination), the local time and the azimuth in the object's colour; or the
// sentence of a day without events. Main thread.
class VuvOvedAppearanceControl : public Interface::Control {
public:
    Engine::Ref<Interface::SpriteText> _title, _time, _azm;
    std::string _colorTag;     // prefix of the object colour keys
    Engine::Vector2 _width;    // card widths that map to 0 and 1
    Engine::Vector2 _textSize; // character sizes at 0 and 1

    // A day without events: its sentence alone.
    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, VuvOvedDayType dayType, IVuvOvedProvider& provider);
    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, const VuvOvedAppearance& appearance,
                  bool isShortFormat, IVuvOvedProvider& provider);
    // "<color=#rrggbbaa>symbol</color> value" with the colour's alpha; an empty value clears the text.
    void UpdateColorizedText(Interface::SpriteText& text, float alpha, char32_t symbol, const std::string& value);
    void AnimateAlpha(float alpha);
    void LayoutControl(float width);

    const std::string& AzmValue() const { return azmValue_; }

    // An event's symbol; a culmination's also names its altitude.
    static std::string EventLabel(const std::shared_ptr<Sky::SkyObject>& skyObject, const VuvOvedAppearance& appearance,
                                  IVuvOvedProvider& provider);
    // The sentence of a day without events.
    static std::string DayText(VuvOvedDayType dayType);
    // An angle in whole degrees, as the rows show it.
    static std::string WholeDegrees(double degrees);

    static void RegisterComponentType();

private:
    void Clear(const std::shared_ptr<Sky::SkyObject>& skyObject, IVuvOvedProvider& provider);
    std::string ColorKey() const { return _colorTag + objectNameValue_; }

    char32_t azimuthSymbol_ = U' ';
    std::string azmValue_;
    std::string objectNameValue_;
    float alpha_ = 1;
    // The azimuth belongs to the line (long form); a fade to 0 hides it but keeps it.
    bool showsAzimuth_ = false;
};

} // namespace Morvane::Noctilo::VuvOved
