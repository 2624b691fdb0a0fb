/*
 * Reads the mirror state from the first source present and switches the shader keywords to match.
 * Awake applies it without a comparison, so one keyword of the pair is on from the start; later
 * passes act on a difference only.
 */
#include "app/Objects/Other/FlippedScreen.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Time/FrameDemand.h"

namespace Morvane::Noctilo {

void FlippedScreen::RegisterComponentType() {
    Engine::ComponentRegistry::Register<FlippedScreen>("Morvane.Noctilo.FlippedScreen")
        .Field("viewer", &FlippedScreen::viewer);
}

bool FlippedScreen::Active() const {
    if (mirrorModeActive) return mirrorModeActive();
    if (viewer) return viewer->IsTelescopeMirrorModeActive();
    return States::isTelescopeMirrorModeOn;
}

void FlippedScreen::Apply(bool state) {
    _lastState = state;
    // The whole sky turns over: a resting window draws it again.
    Engine::FrameDemand::KeepFullRate();
    Engine::Shader::EnableKeyword(state ? "MIRROR_ON" : "MIRROR_OFF");
    Engine::Shader::DisableKeyword(state ? "MIRROR_OFF" : "MIRROR_ON");
}

void FlippedScreen::Awake() { Apply(Active()); }

void FlippedScreen::LateUpdate() {
    // On a difference the negated old state is the new one, so no second query is needed.
    if (Active() != _lastState) Apply(!_lastState);
}

void FlippedScreen::OnDisable() { LateUpdate(); }

} // namespace Morvane::Noctilo
