#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {
class Caption;
}

namespace Morvane::Noctilo::InfoView {

class InfoProvider;

// Name labels of the objects around the shown one in the close view (a
// body's mission craft, a figure's stars), as the provider chooses them. Each
// sits under its object, fades toward its target, and hides when off screen,
// behind the camera, not visible, selected or covered by a nearer one; the
// farther ones are dimmed. None are made during a camera flight. Main thread.
class InfoCaptions : public Interface::Control {
public:
    static constexpr const char* kCaptionTemplate = "Templates/CaptionText";
    static constexpr const char* kColorTag = "infoCaption";

    // What the captions ask of the sky; the app's camera, selection and texts unless set.
    struct SkyHooks {
        // Screen point in pixels from the centre; z negative behind the camera.
        std::function<MathLib::Vector3D(const MathLib::Vector3D& direction)> project;
        // Whether a solar body is visible at the sky time.
        std::function<bool(const std::shared_ptr<Sky::SkyObject>&)> visible;
        std::function<std::shared_ptr<Sky::SkyObject>()> selected;
        std::function<bool()> flying;
        std::function<std::string(const Sky::SkyObject&)> title;
    } sky;
    // Which objects carry labels, where each lies and which of two is nearer; the provider's unless set.
    struct SourceHooks {
        std::function<std::optional<std::vector<std::shared_ptr<Sky::SkyObject>>>()> objects;
        std::function<MathLib::Vector3D(const Sky::SkyObject&)> direction;
        // Negative when a is nearer than b.
        std::function<int(const Sky::SkyObject& a, const Sky::SkyObject& b)> closer;
    } source;

    InfoProvider* infoProvider = nullptr;
    // A caption's centre below its object's point, in pixels.
    Engine::Vector3 o;
    std::vector<Engine::Ref<Caption>> sorted;
    float minAlpha = 0.1f, maxAlpha = 1;

    static void RegisterComponentType();
    void Update() override;
    void OnDestroy() override;

    void SetProvider(InfoProvider* provider);
    void RecreateCaptions();
    // The labelled object under a point in pixels from the screen centre; none when no caption takes it.
    std::shared_ptr<Sky::SkyObject> FindCaptionedObject(float x, float y);
    void Refresh(float deltaTime);

private:
    void DefaultHooks();
    void DestroyCaptions();

    int surfaceSubscription_ = 0, modeSubscription_ = 0;
};

} // namespace Morvane::Noctilo::InfoView
