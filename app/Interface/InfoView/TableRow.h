#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface {
class Sprite;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::InfoView {

// One row of a figures table: a label cell and a value cell side by side, each
// a background with a wrapping text. Made from "Templates/Interface/Info/TableRow".
class TableRow : public Interface::Control {
public:
    Interface::SpriteText* left = nullptr;
    Interface::SpriteText* right = nullptr;
    Interface::Sprite* leftBack = nullptr;
    Interface::Sprite* rightBack = nullptr;
    Interface::Control* leftPart = nullptr;
    Interface::Control* rightPart = nullptr;
    // The label column's share of the screen width, as authored.
    float leftRatio = 0.4f;
    float rowDistance = 0;
    float _prevRatio = 0;

    static void RegisterComponentType();

    void Awake() override;

    void SetTexts(const std::string& label, const std::string& value);
    void Colorize(Engine::Color colour);
    void SetExpectedWidth(float width, float screenWidth, float leftBorder);
    float Height();
    // Width of the label column after the last SetExpectedWidth, points.
    float LeftWidth() const { return leftWidth_; }

private:
    void FindParts();
    float leftWidth_ = 0;
    bool partsFound_ = false;
};

} // namespace Morvane::Noctilo::InfoView
