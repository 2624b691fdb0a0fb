#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Sprite;
class SpriteRepeat;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// One line of the altitude graph's time or altitude axis: a solid line for
// labelled dates, a dotted one for the rest, and the label. Main thread only.
class GraphGridItem : public Interface::Control {
public:
    Engine::Ref<Interface::Sprite> _line;
    Engine::Ref<Interface::SpriteRepeat> _dottedLine;
    Engine::Ref<Interface::SpriteText> _label;

    Interface::Sprite* Line() const { return _line.get(); }
    Interface::SpriteRepeat* DottedLine() const { return _dottedLine.get(); }
    Interface::SpriteText* Label() const { return _label.get(); }
    // UTC Julian date of the line.
    double Jd() const { return jd_; }
    void Jd(double value) { jd_ = value; }

    static void RegisterComponentType();

private:
    double jd_ = 0;
};

} // namespace Morvane::Noctilo
