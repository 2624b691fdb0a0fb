/*
 * Animates light direction, light intensity and specular intensity on the renderer's shared
 * material. Enabling the component or changing the setting restarts a routine that waits, sweeps
 * the light once and then starts its successor. Beside it, LateUpdate keeps the reflection
 * direction in step with the node's position and fades the specular part, whether or not a sweep
 * is running.
 */
#include "app/Objects/Constellations/ConstellationBlink.h"

#include "app/Objects/Sky/BlockableState.h"
#include "app/Objects/Sky/States.h"
#include "math/MathEx.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

namespace {
const Engine::Vector3 kForward(0, 0, 1), kBack(0, 0, -1), kUp(0, 1, 0);
} // namespace

void ConstellationBlink::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ConstellationBlink>("Morvane.Noctilo.ConstellationBlink")
        .Field("pause", &ConstellationBlink::pause)
        .Field("length", &ConstellationBlink::length)
        .Field("angle", &ConstellationBlink::angle);
}

bool ConstellationBlink::SwitchOn() { return States::ConstellationBlink && States::ConstellationBlink->IsUserOn(); }

void ConstellationBlink::SetVector(const char* name, const Engine::Vector3& v) {
    if (!blinkRenderer || !blinkRenderer->sharedMaterial()) return;
    blinkRenderer->sharedMaterial()->SetVector(name, Engine::Vector4(v.x, v.y, v.z, 0.0f));
}

void ConstellationBlink::OnEnable() {
    // The renderer is not one of the registered fields, so the one on this node is taken unless
    // code has set another.
    if (!blinkRenderer) blinkRenderer = GetComponent<Engine::Renderer>();
    // The direction held during the first wait. A sweep starts at 360 degrees and ends at 0, which
    // are this same direction, so the light does not jump when the sweep begins.
    SetVector("_LightDir",
              transform()->InverseTransformDirection(Engine::Quaternion::AngleAxis(angle, kBack) * kForward));
    if (States::ConstellationBlink) subscription_ = States::ConstellationBlink->Changed.Add([this] { Apply(); });
    Apply();
}

void ConstellationBlink::OnDisable() {
    StopRoutine("Blink");
    blinking_ = false;
    if (States::ConstellationBlink) States::ConstellationBlink->Changed.Remove(subscription_);
}

void ConstellationBlink::Apply() {
    // Stopping first keeps two sweeps from running together when the setting changes in mid-sweep;
    // the new one begins with a full pause.
    StopRoutine("Blink");
    blinking_ = SwitchOn();
    if (blinking_) StartRoutine("Blink", Blink(pause));
}

Engine::Routine ConstellationBlink::Blink(float wait) {
    co_await Engine::WaitForSeconds(wait);
    const float start = Engine::Time::time();
    const Engine::Quaternion b = Engine::Quaternion::AngleAxis(angle, kBack);
    for (;;) {
        const float elapsed = Engine::Time::time() - start;
        const float t = elapsed / length;
        const float s = std::clamp(t, 0.0f, 1.0f);
        // Smoothstep easing: a quarter of the way through, f is 3/16 - 2/64 = 0.156, so about 304
        // of the 360 degrees remain.
        const float f = 3 * s * s - 2 * s * s * s;
        SetVector("_LightDir", transform()->InverseTransformDirection(
                                   b * Engine::Quaternion::AngleAxis((1 - f) * 360.0f, kUp) * kForward));
        // A triangle wave over the sweep: t = 0.25 gives r = 0.5 and intensity 2, t = 0.5 gives r
        // = 1 and the peak of 4, and t = 1 gives r = 0 and darkness.
        const float r = std::fmod(2 * t, 2.0f);
        if (blinkRenderer && blinkRenderer->sharedMaterial())
            blinkRenderer->sharedMaterial()->SetFloat("_LightIntensity", 4 * (1 - std::abs(r - 1)));
        if (elapsed > length) {
            if (SwitchOn()) StartRoutine("Blink", Blink(pause));
            else blinking_ = false;
            co_return;
        }
        co_await Engine::NextFrame;
    }
}

void ConstellationBlink::LateUpdate() {
    Engine::Vector3 n = transform()->position();
    n = n.magnitude() > 0.00001f ? n.normalized() : Engine::Vector3();
    // The sum of two unit vectors halves the angle between them. For a node straight ahead, m lies
    // 45 degrees above forward; four times that turns forward to back, and the minus sign makes
    // _Forward (0, 0, 1).
    Engine::Vector3 m = n + kUp;
    m = m.magnitude() > 0.00001f ? m.normalized() : Engine::Vector3();
    float turn = 0;
    Engine::Vector3 axis;
    Engine::Quaternion::FromToRotation(m, kForward).ToAngleAxis(turn, axis);
    SetVector("_Forward", -(Engine::Quaternion::AngleAxis(4 * turn, axis) * kForward));
    const float target = SwitchOn() ? 1.0f : 0.0f;
    if (glint_ == target) return;
    MathLib::MathEx::go_to(glint_, target, Engine::Time::deltaTime());
    if (blinkRenderer && blinkRenderer->sharedMaterial())
        blinkRenderer->sharedMaterial()->SetFloat("_SpecIntensity", glint_);
}

} // namespace Morvane::Noctilo
