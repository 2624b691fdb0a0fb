#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {

// The full-window picture of a stand-in ad while one is on screen: marked as
// a stand-in, with its unit id and a close button; back closes it too. Built
// under the main screen, nearest the camera. Main thread.
class StandInAdScreen : public Interface::Control {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Ads/StandInAd";
    // Adds the screen under the given interface root.
    static StandInAdScreen* Create(Engine::SceneObject* interfaceRoot);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool HitTest(Engine::Vector2) const override { return true; }

private:
    void Build();

    Engine::SceneObject* content_ = nullptr;
    Interface::SpriteText* unitLabel_ = nullptr;
    std::string shownUnit_;
    int backListener_ = 0;
};

} // namespace Morvane::Noctilo
