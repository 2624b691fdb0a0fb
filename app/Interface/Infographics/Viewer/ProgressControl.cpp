/*
 * Builds a row of page dots from a template, spaces them and sizes the control to fit; Init
 * replaces the earlier row, and Select lights one dot of it and dims the others.
 */
#include "app/Interface/Infographics/Viewer/ProgressControl.h"

#include "common/Interface/Controls/SpriteBase.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo {

namespace {

void Show(Interface::Control* control, bool shown) {
    if (control && control->sceneObject()->activeSelf() != shown) control->sceneObject()->SetActive(shown);
}

// Sprites pick their colours from the current style only on a change, so new ones are told at once.
void Recolour(Engine::SceneObject* node) {
    for (auto* sprite : node->GetComponentsInChildren<Interface::SpriteBase>(true)) sprite->UpdateColors();
}

} // namespace

void Point::TurnOn(bool on) {
    Show(active, on);
    Show(disabled, !on);
}

void ProgressControl::Init(int count) {
    Clear();
    if (!pointTemplate) return;
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* node = Engine::Instantiate(pointTemplate, transform());
        auto* point = node ? node->GetComponent<Point>() : nullptr;
        // A copy without a `Point` is destroyed and skipped. Positions count the dots kept, not
        // `i`, so a skipped one leaves no gap.
        if (!point) {
            if (node) Engine::Object::Destroy(node);
            continue;
        }
        // With dots 10 wide and an offset of 8 they start at 0, 18 and 36, and the row ends up 46
        // wide.
        point->BorderMin.x = (point->DesignSize.x + offset) * static_cast<float>(points.size());
        points.push_back(point);
    }
    if (!points.empty()) {
        DesignSize.y = points.front()->DesignSize.y;
        DesignSize.x = points.back()->BorderMin.x + points.back()->DesignSize.x;
    }
    Recolour(sceneObject());
}

void ProgressControl::Select(int number) {
    // A number outside the row leaves every dot unlit.
    for (std::size_t i = 0; i < points.size(); ++i) points[i]->TurnOn(static_cast<int>(i) == number);
}

void ProgressControl::Clear() {
    for (Point* point : points) Engine::Object::Destroy(point->sceneObject());
    points.clear();
}

} // namespace Morvane::Noctilo
