#pragma once
#include <memory>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

// What the sky layers read and write of the view's one selection. Storing none clears it. Main thread only.
class ISelection {
public:
    virtual ~ISelection() = default;
    virtual std::shared_ptr<Sky::SkyObject> SelectedObject() const = 0;
    virtual void SelectedObject(std::shared_ptr<Sky::SkyObject> object) = 0;
};

} // namespace Morvane::Noctilo
