#pragma once

namespace Engine {
class Transform;
}

namespace Morvane::Noctilo {

// The draw position an object gets from the transparent sorter: 0 is the farthest.
struct TransparentOrderInfo {
    int order = 0;
};

// A transparent object the sorter orders back to front before its camera draws.
class ISortHelperObject {
public:
    virtual ~ISortHelperObject() = default;
    virtual void OnTransparentSort(TransparentOrderInfo info) = 0;
    virtual bool isActiveAndEnabled() const = 0;
    virtual Engine::Transform* transform() const = 0;
};

} // namespace Morvane::Noctilo
