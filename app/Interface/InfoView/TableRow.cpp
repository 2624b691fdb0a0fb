/*
 * Lays out a label cell and a value cell and reports the height they need together. The methods
 * that touch the cells call FindParts first, so they work whether or not Awake has run.
 * SetExpectedWidth places the boundary between the cells and wraps both texts to it, and Height
 * then reads the resulting text heights. Texts and width must therefore be set before Height is
 * asked for.
 */
#include "app/Interface/InfoView/TableRow.h"

#include <algorithm>

#include "app/Interface/InfoView/InfoStyle.h"
#include "common/Device.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::InfoView {

namespace {

template <class T>
T* ChildComponent(Engine::SceneObject* parent, const char* name) {
    if (!parent) return nullptr;
    Engine::SceneObject* node = parent->Find(name);
    return node ? node->GetComponent<T>() : nullptr;
}

// The text's own side borders come off the cell: 90 wide with borders of 8 and 8 leaves 74. The
// clamp keeps a very narrow cell from giving a negative width.
float WrapWidth(const Interface::SpriteText* text, float cell) {
    return std::max(0.0f, cell - text->BorderMin.x - text->BorderMax.x);
}

} // namespace

void TableRow::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TableRow>("Morvane.Noctilo.InfoView.TableRow")
        .Inherit<Interface::Control>()
        .Field("leftRatio", &TableRow::leftRatio)
        .Field("rowDistance", &TableRow::rowDistance);
}

void TableRow::Awake() {
    Control::Awake();
    FindParts();
}

void TableRow::FindParts() {
    // Rows are made inside a hidden list and filled before they ever wake.
    if (partsFound_) return;
    // Set before the search, so a template with missing parts is searched and reported once, not
    // on each call.
    partsFound_ = true;
    // Keeps the authored ratio, because SetExpectedWidth overwrites leftRatio.
    _prevRatio = leftRatio;
    if (auto* part = ChildComponent<Interface::Control>(sceneObject(), "LeftPart")) {
        leftPart = part;
        left = ChildComponent<Interface::SpriteText>(part->sceneObject(), "Left");
        leftBack = ChildComponent<Interface::Sprite>(part->sceneObject(), "background");
    }
    if (auto* part = ChildComponent<Interface::Control>(sceneObject(), "RightPart")) {
        rightPart = part;
        right = ChildComponent<Interface::SpriteText>(part->sceneObject(), "Right");
        rightBack = ChildComponent<Interface::Sprite>(part->sceneObject(), "background");
    }
    if (!left || !right || !leftBack || !rightBack)
        Engine::Debug::LogError("TableRow.Awake: " + sceneObject()->name() + " lacks a cell, a text or a background");
}

void TableRow::SetTexts(const std::string& label, const std::string& value) {
    FindParts();
    if (left) left->Text(label);
    if (right) right->Text(value);
}

void TableRow::Colorize(Engine::Color colour) {
    FindParts();
    for (Interface::Sprite* back : {leftBack, rightBack})
        if (back) back->color = colour;
    InfoStyle::Apply(sceneObject());
}

// The label's share shrinks with the list's width relative to the screen. With an authored ratio
// of 0.4, a width of 300 points and a screen width of 400, leftRatio becomes 0.3 and the label
// column about 90 points before rounding. Starting from _prevRatio matters: scaling leftRatio
// itself would shrink it again on each call, to 0.225 the next time. Without a screen width the
// authored ratio is used unscaled.
void TableRow::SetExpectedWidth(float width, float screenWidth, float leftBorder) {
    FindParts();
    // The list's width comes in pixels; the split, the borders and the screen width are in points.
    const float ps = PixelScale() > 0 ? PixelScale() : 1;
    const float w = width / ps;
    leftRatio = screenWidth > 0 ? _prevRatio * w / screenWidth : _prevRatio;
    const float l = static_cast<float>(static_cast<int>(EvenSize(leftRatio * w)));
    const float b = Device::IsPortrait() ? leftBorder : 0;
    leftWidth_ = l;
    if (leftPart) leftPart->BorderMax.x = w - l - b;
    if (rightPart) rightPart->BorderMin.x = b + l;
    if (left) left->SetExpectedWidth(WrapWidth(left, l));
    if (right) right->SetExpectedWidth(WrapWidth(right, w - l));
}

// The taller text decides: heights of 20 and 40 with a rowDistance of 12 give 52 before
// WholePixel. A missing text counts as 0.
float TableRow::Height() {
    FindParts();
    const float l = left ? left->_realTextHeight : 0;
    const float r = right ? right->_realTextHeight : 0;
    return WholePixel(rowDistance + std::max(l, r));
}

} // namespace Morvane::Noctilo::InfoView
