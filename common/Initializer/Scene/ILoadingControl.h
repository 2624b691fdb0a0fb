#pragma once
#include <functional>

namespace Morvane {

using Completion = std::function<void()>;

// The loading screen as the runner drives it.
class ILoadingControl {
public:
    virtual ~ILoadingControl() = default;
    virtual void Show(Completion completion) = 0;
    virtual void Hide(Completion completion) = 0;
    virtual void UpdateProgress(float totalProgress) = 0;
};

} // namespace Morvane
