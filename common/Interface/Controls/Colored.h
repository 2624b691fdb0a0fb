#pragma once
#include <functional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface {

// A control drawn in a colour that may come from a style key.
class Colored : public Control {
public:
    using ColorByKey = std::function<Engine::Color(const std::string&)>;

    Engine::Color color = Engine::Color::white();
    Engine::Color finalColor = Engine::Color::white();
    std::string colorTag;

    bool BlockColor() const { return blockColor_; }
    void BlockColor(bool value) { blockColor_ = value; }

    // Takes the colour of colorTag from the look-up unless untagged or blocked.
    virtual void ColorizeByTag(const ColorByKey& colorByKey);

private:
    bool blockColor_ = false;
};

} // namespace Morvane::Interface
