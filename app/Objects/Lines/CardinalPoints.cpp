/*
 * Creates one text node per cardinal letter on waking, then moves, scales and fades them whenever
 * Place is called. Awake fills letters_, which Place walks by index, so the order of kLetters must
 * match the quarter turns in Direction. LabelAlpha is a separate calculation whose result the
 * caller can hand to Place.
 */
#include "app/Objects/Lines/CardinalPoints.h"

#include "common/Localization/Localization.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Morvane::Noctilo {

MathLib::Vector3D CardinalPoints::Direction(int index) {
    // Each index is a quarter turn: 1 gives (1, 0, 0), east, and 2 gives (0, 0, -1), south, apart
    // from rounding.
    const double a = index * std::numbers::pi / 2.0;
    // Observer frame: x east, y zenith, z north.
    return MathLib::Vector3D(std::sin(a), 0.0, std::cos(a));
}

void CardinalPoints::Awake() {
    auto font = Engine::Font::Default();
    for (size_t i = 0; i < kLetters.size(); ++i) {
        auto* node = Engine::SceneObject::Create(kLetters[i], sceneObject());
        node->AddComponent<Engine::MeshFilter>();
        node->AddComponent<Engine::MeshRenderer>();
        auto* text = node->AddComponent<Engine::TextMesh>();
        text->SetFont(font);
        text->SetFontSize(fontSize);
        text->SetCharacterSize(10.0f);
        text->SetAnchor(Engine::TextAnchor::LowerCenter);
        text->SetColor(color);
        // The node keeps the English letter as its name; the text is the language's own.
        text->SetText(Localization::Localize(std::string("COMPASS_") + kLetters[i]));
        letters_[i] = text;
    }
}

float CardinalPoints::LabelAlpha(double scale, float infoFade) {
    // At scale 0.1 the zoom factor is 0.88, at 0.2 it is 0.04, and beyond about 0.203 the max
    // holds it at 0 instead of letting it go negative.
    return infoFade * static_cast<float>(std::max(0.0, 1.0 - 120.0 * scale * scale * scale));
}

// The view is 2 x kDistance x tan units high at the letters' distance, so dividing by the screen
// height gives one pixel: tan 0.5 and height 900 give 0.001. That becomes the node's scale.
void CardinalPoints::Place(const MathLib::QuaternionD& observer, const MathLib::QuaternionD& view, double tan,
                           double height, float alpha) {
    // Written as a negation so that NaN is turned away along with zero and negative heights; the
    // letters then stay as they were.
    if (!(height > 0.0)) return;
    // World units of one screen pixel at the letters' distance.
    const float pixel = static_cast<float>(2.0 * kDistance * tan / height);
    const Engine::Quaternion facing = static_cast<Engine::Quaternion>(view);
    const MathLib::Vector3D forward = view * MathLib::Vector3D(0, 0, 1);
    for (size_t i = 0; i < letters_.size(); ++i) {
        if (!letters_[i]) continue;
        // With unit rotations d has length 1, so the 0.05 limit below hides letters more than
        // about 87 degrees from the view axis.
        const MathLib::Vector3D d = observer * Direction(static_cast<int>(i));
        auto* node = letters_[i]->sceneObject();
        // A letter behind the viewer would be mirrored through the projection.
        const bool shown = MathLib::Vector3D::Dot(d, forward) > 0.05 && alpha > 0;
        if (node->activeSelf() != shown) node->SetActive(shown);
        if (!shown) continue;
        // The colour is rebuilt from the base colour each time, so fades do not pile up from one
        // frame to the next.
        letters_[i]->SetColor(Engine::Color(color.r, color.g, color.b, color.a * alpha));
        const MathLib::Vector3D p = d * kDistance;
        node->transform()->SetPositionAndRotation(
            Engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)), facing);
        node->transform()->SetLocalScale(Engine::Vector3(pixel, pixel, pixel));
    }
}

void CardinalPoints::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CardinalPoints>("Morvane.Noctilo.CardinalPoints")
        .Field("fontSize", &CardinalPoints::fontSize)
        .Field("color", &CardinalPoints::color);
}

} // namespace Morvane::Noctilo
