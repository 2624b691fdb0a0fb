#include "app/Interface/TimeSpinner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo::TimeSpinner {

namespace {

constexpr double kDaysPerStep[] = {365, 30, 1, 1.0 / 24, 1.0 / 1440};
// The strip: a column of ticks repeating every cell, with enough rows to scroll one
// cell past the shown window; beside it the fixed shading of the drum.
constexpr int kTexWidth = 64, kTexHeight = 192, kColumn = 32, kWindow = 160;

} // namespace

double StepDays(int mode) { return kDaysPerStep[mode >= 0 && mode < 4 ? mode : 4]; }

double JdSpeed(int mode, double sliderSpeed, double discretization) {
    if (discretization == 0) return 0;
    return StepDays(mode) * sliderSpeed / discretization;
}

double SliderSpeed(int mode, double jdSpeed, double discretization) {
    return discretization * jdSpeed / StepDays(mode);
}

Limits ClockRange(double minJd, double maxJd, Sky::SkyObject* tracked, double nowJd, double jdUtc) {
    // A satellite's elements are good only for a while around the present.
    if (auto* satellite = dynamic_cast<Sky::Satellite*>(tracked))
        return {satellite->MinInterval(nowJd), satellite->MaxInterval(nowJd)};
    Limits range{minJd, maxJd};
    // A UFO exists only along its segment; outside it there would be nothing to follow.
    if (auto* body = dynamic_cast<Sky::SolarObject*>(tracked); body && body->type() == Sky::SkyObjectType::UFO)
        if (auto orbit = body->OrbitByJd(jdUtc); orbit && orbit->IsInside(jdUtc)) {
            range.minimal = std::max(range.minimal, orbit->startJD);
            range.maximal = std::min(range.maximal, orbit->finishJD);
        }
    return range;
}

Limits PositionLimits(double position, double jdUtc, double minJd, double maxJd, int mode, double discretization) {
    if (discretization == 0) return {position, position};
    const double step = StepDays(mode) / discretization;
    return {position - (jdUtc - minJd) / step, position + (maxJd - jdUtc) / step};
}

Interface::Spinner::PhysicsType Physics(int mode, std::optional<double> trackedPeriodDays) {
    if (mode == 0 && trackedPeriodDays && *trackedPeriodDays <= 3650) return Interface::Spinner::NO_INNERTION;
    return Interface::Spinner::INFINITE_INNERTION;
}

bool Shown(bool sensorOn, bool pickerOpen, bool anyOpenedOrAnimating, bool infoAnimating) {
    return !sensorOn && pickerOpen && !anyOpenedOrAnimating && !infoAnimating;
}

std::shared_ptr<Engine::Texture2D> StripTexture() {
    auto texture = std::make_shared<Engine::Texture2D>(kTexWidth, kTexHeight, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(static_cast<size_t>(kTexWidth * kTexHeight));
    const auto cell = static_cast<int>(kCell);
    for (int row = 0; row < kTexHeight; ++row) {
        // Rows from the top, as the drum's texture window counts them.
        const int y = kTexHeight - 1 - row;
        for (int x = 0; x < kTexWidth; ++x) {
            Engine::Color32 c(14, 20, 34, 190);
            if (x < kColumn) {
                const int phase = y % cell;
                // A long tick at each cell, a short one halfway.
                if ((phase == 0 || phase == 1) && x >= 6 && x < kColumn - 2) c = {200, 214, 235, 255};
                else if (phase == cell / 2 && x >= 16 && x < kColumn - 2) c = {120, 136, 160, 255};
                if (x == 0 || x == kColumn - 1) c = {70, 84, 110, 220};
            } else if (y < kWindow) {
                // The drum's curve: the ends darken, the middle is clear, with a marker at the centre.
                const double u = (y + 0.5) / kWindow * 2 - 1;
                const auto shade = static_cast<uint8_t>(std::clamp(std::pow(std::abs(u), 3) * 235, 0.0, 235.0));
                c = {6, 8, 14, shade};
                if (std::abs(y - kWindow / 2) <= 1 && x >= kColumn + 2) c = {255, 196, 90, 255};
            } else {
                c = {0, 0, 0, 0};
            }
            pixels[static_cast<size_t>(row * kTexWidth + x)] = c;
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

Interface::Spinner* Create(Interface::Control* parent) {
    if (!parent) return nullptr;
    auto* node = Engine::SceneObject::Create("TimeSpinner", parent->sceneObject());
    node->SetActive(false);
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    node->SetLayerRecursively(parent->sceneObject()->layer());
    auto* spinner = node->AddComponent<Interface::Spinner>();
    spinner->Anchor = {Interface::Control::MAX_SIDE, Interface::Control::CENTER};
    spinner->DesignSize = {kWidth, kHeight};
    spinner->BorderMax = {-kWidth, 0};
    spinner->uv_size = {static_cast<float>(kTexWidth), static_cast<float>(kTexHeight)};
    spinner->uv_left = 0, spinner->uv_top = 0, spinner->uv_width = kColumn, spinner->uv_height = kWindow;
    spinner->repeat_pos = static_cast<float>(kCell);
    spinner->back_uv_left = kColumn, spinner->back_uv_top = 0, spinner->back_uv_width = kColumn;
    spinner->back_uv_height = kWindow;
    spinner->discretization = kCell;
    spinner->physicsType = Interface::Spinner::INFINITE_INNERTION;
    // Drags reach the drum, not the sky beneath it.
    spinner->MouseControl(true);
    if (auto shared = Engine::Resources::Load<Engine::Material>("Materials/Interface/Spinner")) {
        auto material = std::make_shared<Engine::Material>(*shared);
        material->SetMainTexture(StripTexture());
        spinner->SetMaterial(material, true);
    }
    return spinner;
}

} // namespace Morvane::Noctilo::TimeSpinner
