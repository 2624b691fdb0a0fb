#include "app/LoadingScreen/LoadingControl.h"

#include "app/LoadingScreen/LoadingIndicator.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

LoadingControl::LoadingControl() = default;
LoadingControl::~LoadingControl() = default;

void LoadingControl::Awake() { _loadIndicator = std::make_unique<LoadingIndicator>(); }

void LoadingControl::Update() {
    // One world unit per pixel.
    if (loadingCamera) loadingCamera->SetOrthographicSize(static_cast<float>(Engine::Screen::height()) / 2.0f);
    OnLayout();
}

void LoadingControl::OnLayout() {
    if (!_showCompletion) return;
    Completion pending = std::move(_showCompletion);
    _showCompletion = nullptr;
    pending();
}

void LoadingControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<LoadingControl>("Morvane.Noctilo.LoadingControl")
        .Field("loadingCamera", &LoadingControl::loadingCamera);
}

} // namespace Morvane::Noctilo
