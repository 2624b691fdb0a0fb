#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Noctilo::VuvOved {

// The picture an event shows when no media server gives one: its bodies as
// the Vuv Oved photo service draws them at the event's date, side by side on
// a night backdrop, and, until they are drawn or for objects the service does
// not draw (stars, deep sky, showers), the first object's icon. Main thread.
class EventBodiesPicture : public Interface::Control {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    static constexpr int kMaxBodies = 3;
    // Of the picture's height: a body with room for the Sun's glow.
    static constexpr float kBodyScale = 0.62f;
    static constexpr const char* kBackdropColor = "PlanetsPanelDarkBackground";

    static void RegisterComponentType();
    // One filling `parent`, its backdrop and sprites made; it shows nothing until `Show`.
    static EventBodiesPicture* Create(Engine::SceneObject* parent, float z);

    // The bodies of an event the photo service draws, in the event's order, at most kMaxBodies.
    static std::vector<PhotoBody> Bodies(const CalendarEvent& e);

    // The event's bodies at `jdUtc` (0 or less: the event's start, else now).
    void Show(const CalendarEvent& e, double jdUtc = 0);
    void Clear();

    // What is on screen: bodies drawn so far and whether the icon stands in.
    int PhotosShown() const;
    bool IconShown() const;
    bool HasPicture() const { return PhotosShown() > 0 || IconShown(); }
    const std::vector<PhotoBody>& ShownBodies() const { return bodies_; }

    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnDestroy() override;
    void OnLayout() override;

private:
    VuvOvedObjectPhoto* Photo();
    void Load();
    void Unload();
    void Capture();
    void PlaceSprites();

    Engine::Ref<Interface::Sprite> backdrop_, icon_;
    std::vector<Engine::Ref<Interface::Sprite>> photos_;
    std::vector<std::shared_ptr<Engine::Texture2D>> textures_;
    std::vector<PhotoBody> bodies_;
    std::vector<bool> drawn_;
    Engine::Ref<VuvOvedObjectPhoto> photo_;
    Engine::Vector2 appliedSize_;
    double jd_ = 0;
    bool loaded_ = false;
    bool shown_ = false;
};

} // namespace Morvane::Noctilo::VuvOved
