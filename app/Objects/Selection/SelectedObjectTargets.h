#pragma once
#include "app/Objects/Sky/ICameraTargets.h"

#include <functional>
#include <memory>

namespace Morvane::Noctilo {

// The camera's targets while the layers offer none of their own: the selected
// object under its kind, so a pinch may zoom in as far as the object's own
// angular size allows and the view follows it. Main thread only.
class SelectedObjectTargets : public ICameraTargets {
public:
    explicit SelectedObjectTargets(std::function<std::shared_ptr<Sky::SkyObject>()> selected)
        : selected_(std::move(selected)) {}
    std::vector<CameraTarget> Bodies() override;
    std::vector<CameraTarget> DeepSky() override;
    std::vector<CameraTarget> Satellites() override;

private:
    std::vector<CameraTarget> Of(bool (*kind)(const Sky::SkyObject&));
    std::function<std::shared_ptr<Sky::SkyObject>()> selected_;
};

} // namespace Morvane::Noctilo
